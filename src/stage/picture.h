#pragma once
// A picture: straight-alpha RGBA pixels in memory, drawn by the renderer and hit-tested by
// its alpha. `unitsPerPixel` says how large a pixel is on the stage (a drawing is rasterised
// at the display's scale, so in a 1600 x 1200 window theirs is 0.5).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace velmora::stage {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
  static Rgba hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), alpha};
  }
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class Picture {
 public:
  Picture(int width, int height, Rgba fill = {}, float unitsPerPixel = 1.0f);

  int width() const { return width_; }
  int height() const { return height_; }
  float unitsPerPixel() const { return unitsPerPixel_; }
  void setUnitsPerPixel(float u) { unitsPerPixel_ = u; }
  // Identity and version let the renderer cache uploads; every write bumps the version.
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

  Rgba at(int x, int y) const;  // transparent outside; only the shape once released
  void set(int x, int y, Rgba c);
  const std::uint8_t* bytes() const { return pixels_.data(); }
  std::size_t pixelBytes() const { return pixels_.size(); }
  std::uint8_t* mutableBytes() { ++version_; return pixels_.data(); }
  int pitch() const { return width_ * 4; }

  // Pixel rectangles, clipped to the picture; rows are packed RGBA.
  std::vector<std::uint8_t> readRect(PixelRect r) const;
  void writeRect(PixelRect r, std::span<const std::uint8_t> rgba);
  // A copy with every pixel composited over an opaque background.
  Picture opaqueCopy(Rgba background) const;
  void fill(Rgba c);

  // A picture read from a file can give up its pixels once they live in a texture: it keeps
  // its shape (where alpha reaches the hit threshold) for hit tests, and reads the file again
  // when the pixels are wanted. Release only when nothing else may be reading them.
  using Reload = std::function<std::optional<Picture>()>;
  void setReload(Reload reload) { reload_ = std::move(reload); }
  bool canRelease() const { return bool(reload_) && !released_.load(); }
  bool released() const { return released_.load(); }
  // The shape: one bit a pixel, set where alpha reaches `hitAlpha` (reads only the pixels,
  // so a worker may make it); releasePixels takes it ready-made or makes it.
  std::vector<std::uint8_t> shapeOf(std::uint8_t hitAlpha) const;
  void releasePixels(std::uint8_t hitAlpha, std::vector<std::uint8_t> shape = {}) const;
  // The picture with its pixels: itself, or read again when released (null if that fails).
  static std::shared_ptr<const Picture> withPixels(const std::shared_ptr<const Picture>& picture);
  // A reader on another thread (a picture of the scene being drawn) holds the pixels: they
  // are not let go while any hold lasts. Pixels are let go only on the game thread, so a hold
  // taken there before the reader starts keeps them for as long as it lasts.
  void holdPixels() const { ++holds_; }
  void letGoOfPixels() const { --holds_; }

  // A drawing can be drawn again from its vector at another scale (pixels a stage unit): a
  // look larger than its raster (a zoom past it, a window grown since) is drawn so, sharp,
  // rather than stretched. Only the worker that makes looks asks, off the game thread.
  using Redraw = std::function<std::optional<Picture>(float pixelsPerUnit)>;
  void setRedraw(Redraw redraw) { redraw_ = std::move(redraw); }
  bool canRedraw() const { return bool(redraw_); }
  std::optional<Picture> redrawn(float pixelsPerUnit) const { return redraw_ ? redraw_(pixelsPerUnit) : std::nullopt; }

  Picture(const Picture& other);
  Picture& operator=(const Picture& other);
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;

 private:
  int width_, height_;
  float unitsPerPixel_;
  std::uint64_t id_;
  std::uint64_t version_ = 0;
  mutable std::vector<std::uint8_t> pixels_;
  mutable std::vector<std::uint8_t> shape_;  // one bit a pixel, once released
  mutable std::atomic<bool> released_{false};
  mutable std::atomic<int> holds_{0};  // a copy holds nothing of the original's
  Reload reload_;
  Redraw redraw_;
};

using PicturePtr = std::shared_ptr<const Picture>;

// Largest picture accepted from outside, per side and in all.
inline constexpr int kMaxPictureSide = 4096;
inline constexpr long kMaxPicturePixels = 4096L * 4096L;

// The sizes a picture from outside may have, in pixels, both ends included.
struct SizeRange {
  int minWidth = 1, minHeight = 1, maxWidth = kMaxPictureSide, maxHeight = kMaxPictureSide;
  static SizeRange exactly(int w, int h) { return {w, h, w, h}; }
  static SizeRange upTo(int w, int h) { return {1, 1, w, h}; }
  bool admits(long w, long h) const {
    return w >= minWidth && h >= minHeight && w <= maxWidth && h <= maxHeight;
  }
};

// The size a PNG's or JPEG's header claims, read without decoding a pixel; nullopt when the
// bytes are neither or the header is cut short.
std::optional<std::pair<long, long>> headerSize(std::span<const std::uint8_t> bytes);

// Decodes PNG or JPEG bytes (chosen by their signature, never guessed further). Reads the
// size from the header first and refuses anything over the limits, or outside `size`,
// before a pixel is decoded. Nullopt on any failure.
std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, SizeRange size = {});
std::optional<Picture> loadPictureFile(const std::string& path);
// JPEG bytes of the picture (alpha dropped) at quality 1..100; empty on failure.
std::vector<std::uint8_t> encodeJpeg(const Picture& picture, int quality);
bool savePng(const Picture& picture, const std::string& path);

}  // namespace velmora::stage
