/*
 * Builds colour adjustments as matrices, joins them and applies them to single RGBA pixels.
 * Entries are stored row by row, five to a row: a row makes one output channel from the four
 * inputs plus an offset on the 0..255 scale. Several adjustments can be folded into one matrix
 * with after(), applied once per pixel, and key() gives a number to cache the result under.
 */
#include "stage/color_matrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace velmora::stage {
namespace {
// Luminance weights of the usual (filter-effects) saturate and hue-rotate matrices.
constexpr float kLumR = 0.213f, kLumG = 0.715f, kLumB = 0.072f;

// Sets the colour rows only; the alpha row and the alpha column keep their default-constructed
// values.
ColorMatrix fromRgb3x3(const float (&c)[9], float offset = 0) {
  ColorMatrix out;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) out.m[row * 5 + col] = c[row * 3 + col];
    out.m[row * 5 + 4] = offset;
  }
  return out;
}

float clamp100(float v) { return std::clamp(v, -100.0f, 100.0f); }
}  // namespace

ColorMatrix ColorMatrix::brightness(float amount) {
  // An amount of 20 adds 51 to each colour channel.
  const float off = clamp100(amount) * 255.0f / 100.0f;
  const float c[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  return fromRgb3x3(c, off);
}

ColorMatrix ColorMatrix::contrast(float amount) {
  // Scale the distance from mid-grey: -100 flattens to grey, +100 quadruples it.
  const float a = clamp100(amount) / 100.0f;
  // Both branches give 1 at amount 0, so the scale has no jump there; 50 gives 2.5.
  const float f = a < 0 ? 1.0f + a : 1.0f + 3.0f * a;
  const float c[9] = {f, 0, 0, 0, f, 0, 0, 0, f};
  // The offset keeps mid-grey in place: with f = 4 it is -382.5, and 127.5 * 4 - 382.5 = 127.5.
  return fromRgb3x3(c, 127.5f * (1.0f - f));
}

// Each row sums to 1 for any s, so greys keep their value.
ColorMatrix ColorMatrix::saturation(float amount) {
  const float s = 1.0f + clamp100(amount) / 100.0f;  // 0 = grey, 2 = doubled
  const float c[9] = {kLumR + (1 - kLumR) * s, kLumG - kLumG * s, kLumB - kLumB * s,
                      kLumR - kLumR * s, kLumG + (1 - kLumG) * s, kLumB - kLumB * s,
                      kLumR - kLumR * s, kLumG - kLumG * s, kLumB + (1 - kLumB) * s};
  return fromRgb3x3(c);
}

// Not clamped, as angles repeat. Rows sum to 1 here too, so greys stay put.
ColorMatrix ColorMatrix::hue(float degrees) {
  const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
  const float co = std::cos(rad), si = std::sin(rad);
  const float c[9] = {
      kLumR + co * (1 - kLumR) - si * kLumR, kLumG - co * kLumG - si * kLumG,
      kLumB - co * kLumB + si * (1 - kLumB),  //
      kLumR - co * kLumR + si * 0.143f, kLumG + co * (1 - kLumG) + si * 0.140f,
      kLumB - co * kLumB - si * 0.283f,  //
      kLumR - co * kLumR - si * (1 - kLumR), kLumG - co * kLumG + si * kLumG,
      kLumB + co * (1 - kLumB) + si * kLumB};
  return fromRgb3x3(c);
}

ColorMatrix ColorMatrix::towardsWhite(float amount) {
  // With k = 0.25 a channel of 0 becomes 63.75, while 255 stays 255.
  const float k = std::clamp(amount, 0.0f, 1.0f);
  const float c[9] = {1 - k, 0, 0, 0, 1 - k, 0, 0, 0, 1 - k};
  return fromRgb3x3(c, 255.0f * k);
}

// Read from right to left: brightness acts first, then contrast, saturation and hue. The order
// matters, since contrast also scales the brightness offset.
ColorMatrix ColorMatrix::adjust(float b, float c, float s, float h) {
  return hue(h).after(saturation(s)).after(contrast(c)).after(brightness(b));
}

ColorMatrix ColorMatrix::after(const ColorMatrix& first) const {
  // Treat both as 5x5 with an implicit last row (0 0 0 0 1).
  ColorMatrix out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 5; ++c) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[r * 5 + k] * first.m[k * 5 + c];
      // Only the offset column meets the implicit last row, which adds this matrix's own offset.
      if (c == 4) v += m[r * 5 + 4];
      out.m[r * 5 + c] = v;
    }
  }
  return out;
}

bool ColorMatrix::isIdentity() const { return *this == ColorMatrix{}; }

void ColorMatrix::apply(std::uint8_t rgba[4]) const {
  // A copy is needed because rgba is overwritten row by row while later rows still read the
  // original channels.
  const float in[4] = {float(rgba[0]), float(rgba[1]), float(rgba[2]), float(rgba[3])};
  for (int r = 0; r < 4; ++r) {
    float v = m[r * 5 + 4];
    for (int k = 0; k < 4; ++k) v += m[r * 5 + k] * in[k];
    rgba[r] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  }
}

std::uint64_t ColorMatrix::key() const {
  std::uint64_t h = 1469598103934665603ull;
  for (float v : m) {
    // Round so that matrices equal to the eye share one cached variant.
    const auto q = static_cast<std::int64_t>(std::lround(v * 4096.0f));
    // The multiplication makes the position of an entry count, not just its value. Negative
    // entries wrap to unsigned, which is well defined.
    h = (h ^ static_cast<std::uint64_t>(q)) * 1099511628211ull;
  }
  return h;
}

}  // namespace velmora::stage
