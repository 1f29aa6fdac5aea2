#pragma once
// A 4x5 colour matrix over 0..255 channels: out = M * (r, g, b, a, 1). Rows are r, g, b, a.
#include <array>
#include <cstdint>

namespace velmora::stage {

struct ColorMatrix {
  std::array<float, 20> m{1, 0, 0, 0, 0,  //
                          0, 1, 0, 0, 0,  //
                          0, 0, 1, 0, 0,  //
                          0, 0, 0, 1, 0};

  static ColorMatrix identity() { return {}; }
  // Brightness, contrast, saturation on -100..100; hue rotation in degrees.
  static ColorMatrix adjust(float brightness, float contrast, float saturation, float hueDeg);
  static ColorMatrix brightness(float amount);
  static ColorMatrix contrast(float amount);
  static ColorMatrix saturation(float amount);
  static ColorMatrix hue(float degrees);
  // Blends every colour channel towards white by `amount` (0 = unchanged, 1 = white).
  static ColorMatrix towardsWhite(float amount);

  // The matrix that applies `first`, then this one.
  ColorMatrix after(const ColorMatrix& first) const;
  bool isIdentity() const;
  bool operator==(const ColorMatrix& other) const = default;
  // Applies the matrix to one straight-alpha RGBA pixel (bytes r, g, b, a).
  void apply(std::uint8_t rgba[4]) const;
  // A hash of the coefficients for caching drawn variants.
  std::uint64_t key() const;
};

}  // namespace velmora::stage
