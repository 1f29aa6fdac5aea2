#include "stage/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace velmora::stage {
namespace {
// Atomic because pictures may be constructed on several threads. Counting starts at 1, which
// leaves 0 free for LookMaker to mean that no picture is busy.
std::atomic<std::uint64_t> gNextPictureId{1};

// The signature needs only 8 bytes, but headerSize reads the width and height up to byte 23.
bool isPng(std::span<const std::uint8_t> b) {
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= 24 && std::memcmp(b.data(), sig, 8) == 0;
}
bool isJpeg(std::span<const std::uint8_t> b) {
  return b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// Widening before the shift keeps a top byte of 0x80 or more out of an int's sign bit.
std::uint32_t be32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         p[3];
}

// The chunks of a PNG that make its pixels (the critical ones and the transparency), each
// checked to lie inside the bytes, up to the end chunk; nullopt when one runs past the end or
// there is no end chunk. The decoder is handed only these: it reads a chunk for as long as its
// length claims, whether or not the bytes are there (75 bytes claiming a gigabyte held it for
// seconds), and it inflates every compressed text or colour profile chunk it meets (one pixel
// with 200 of them, 1.5 MB, took 8 seconds); the game shows none of those.
std::optional<std::vector<std::uint8_t>> pngPixelChunks(std::span<const std::uint8_t> b) {
  std::vector<std::uint8_t> out(b.begin(), b.begin() + 8);
  std::size_t i = 8;
  while (b.size() - i >= 12) {
    const std::size_t len = be32(b.data() + i);
    if (len > b.size() - i - 12) return std::nullopt;
    const std::uint8_t* type = b.data() + i + 4;
    const bool critical = (type[0] & 0x20) == 0;  // an upper-case first letter
    if (critical || std::memcmp(type, "tRNS", 4) == 0)
      out.insert(out.end(), b.begin() + std::ptrdiff_t(i), b.begin() + std::ptrdiff_t(i + 12 + len));
    if (std::memcmp(type, "IEND", 4) == 0) return out;
    i += 12 + len;
  }
  return std::nullopt;
}

// The frame size from a JPEG's start-of-frame segment, walking the segments in order.
std::optional<std::pair<long, long>> jpegSize(std::span<const std::uint8_t> b) {
  // The first two bytes are the start-of-image marker, which isJpeg has already checked.
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xFF) return std::nullopt;
    const std::uint8_t marker = b[i + 1];
    // Extra 0xFF bytes may pad the space before a marker, so step by one; the markers on the next
    // line carry no length field and are stepped over whole.
    if (marker == 0xFF) { ++i; continue; }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { i += 2; continue; }
    // The length counts its own two bytes but not the marker, so less than 2 is malformed. With i
    // at 2 and a length of 16, the next segment starts at 20.
    const std::size_t len = (std::size_t(b[i + 2]) << 8) | b[i + 3];
    if (len < 2) return std::nullopt;
    // C4, C8 and CC lie in the frame range but are not frame headers.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                     marker != 0xCC;
    if (sof) {
      if (i + 9 > b.size()) return std::nullopt;
      // Height comes before width, after one byte of sample precision at i + 4. The bytes 0x02
      // 0x58 give 600.
      const long h = (long(b[i + 5]) << 8) | b[i + 6];
      const long w = (long(b[i + 7]) << 8) | b[i + 8];
      return std::pair{w, h};
    }
    i += 2 + len;
  }
  return std::nullopt;
}

// Each scan of a progressive JPEG is another pass over every block of the frame: 160 KB of
// repeated scans over a 4096 x 4096 frame kept the decoder busy for seconds, and a picture
// under the download cap could hold minutes of them. Encoders write about ten. Every scan
// starts with its marker, which the coded data never holds (0xFF there is followed by 0), so
// counting the markers counts at least the scans.
constexpr std::size_t kMostJpegScans = 100;

bool jpegScansAcceptable(std::span<const std::uint8_t> b) {
  std::size_t scans = 0;
  for (std::size_t i = 0; i + 1 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == 0xDA && ++scans > kMostJpegScans) return false;
  return true;
}

// The sides are tested first, which bounds the product. Where long has 32 bits, a huge PNG size
// turns negative and fails the test for being above zero.
bool sizeAcceptable(long w, long h) {
  return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide &&
         w * h <= kMaxPicturePixels;
}

// Takes ownership of the surface and frees it even when conversion fails. Rows are copied one at a
// time because SDL may pad them, so the two pitches can differ.
std::optional<Picture> fromSurface(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return std::nullopt;
  Picture pic(rgba->w, rgba->h);
  std::uint8_t* dst = pic.mutableBytes();
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(dst + y * pic.pitch(), static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                std::size_t(pic.pitch()));
  SDL_FreeSurface(rgba);
  return pic;
}
}  // namespace

// Negative sizes become 0. The buffer starts zeroed, so an all-zero colour needs no fill and
// leaves version_ untouched.
Picture::Picture(int width, int height, Rgba fillColour, float unitsPerPixel)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      unitsPerPixel_(unitsPerPixel),
      id_(gNextPictureId++),
      pixels_(std::size_t(width_) * std::size_t(height_) * 4) {
  if (fillColour.a || fillColour.r || fillColour.g || fillColour.b) fill(fillColour);
}

Picture::Picture(const Picture& o)
    : width_(o.width_), height_(o.height_), unitsPerPixel_(o.unitsPerPixel_), id_(o.id_), version_(o.version_),
      pixels_(o.pixels_), shape_(o.shape_), released_(o.released_.load()), reload_(o.reload_), redraw_(o.redraw_) {}

Picture& Picture::operator=(const Picture& o) {
  if (this == &o) return *this;
  width_ = o.width_, height_ = o.height_, unitsPerPixel_ = o.unitsPerPixel_, id_ = o.id_, version_ = o.version_;
  pixels_ = o.pixels_, shape_ = o.shape_, released_ = o.released_.load(), reload_ = o.reload_, redraw_ = o.redraw_;
  return *this;
}

Picture::Picture(Picture&& o) noexcept
    : width_(o.width_), height_(o.height_), unitsPerPixel_(o.unitsPerPixel_), id_(o.id_), version_(o.version_),
      pixels_(std::move(o.pixels_)), shape_(std::move(o.shape_)), released_(o.released_.load()),
      reload_(std::move(o.reload_)), redraw_(std::move(o.redraw_)) {}

Picture& Picture::operator=(Picture&& o) noexcept {
  width_ = o.width_, height_ = o.height_, unitsPerPixel_ = o.unitsPerPixel_, id_ = o.id_, version_ = o.version_;
  pixels_ = std::move(o.pixels_), shape_ = std::move(o.shape_), released_ = o.released_.load();
  reload_ = std::move(o.reload_), redraw_ = std::move(o.redraw_);
  return *this;
}

// Bits run row by row, lowest bit first. In a picture 10 wide, pixel (3, 2) has index 23, which is
// bit 7 of byte 2. The size is rounded up, so 30 pixels take 4 bytes.
std::vector<std::uint8_t> Picture::shapeOf(std::uint8_t hitAlpha) const {
  const std::size_t n = std::size_t(width_) * std::size_t(height_);
  std::vector<std::uint8_t> shape((n + 7) / 8);
  if (released_ || pixels_.size() < n * 4) return shape;
  for (std::size_t i = 0; i < n; ++i)
    if (pixels_[i * 4 + 3] >= hitAlpha) shape[i / 8] |= std::uint8_t(1u << (i % 8));
  return shape;
}

void Picture::releasePixels(std::uint8_t hitAlpha, std::vector<std::uint8_t> shape) const {
  if (!canRelease() || holds_.load() > 0) return;
  const std::size_t n = std::size_t(width_) * std::size_t(height_);
  shape_ = shape.size() == (n + 7) / 8 ? std::move(shape) : shapeOf(hitAlpha);
  released_ = true;
  std::vector<std::uint8_t>().swap(pixels_);
}

// Null means the reload failed or gave another size; LookMaker::work then produces an empty look.
// A picture that still has its pixels is returned as it is, without a copy.
std::shared_ptr<const Picture> Picture::withPixels(const std::shared_ptr<const Picture>& p) {
  if (!p || !p->released()) return p;
  std::optional<Picture> again = p->reload_ ? p->reload_() : std::nullopt;
  if (!again || again->width() != p->width() || again->height() != p->height()) return nullptr;
  again->unitsPerPixel_ = p->unitsPerPixel_;
  again->reload_ = nullptr;  // a copy to read from, not to release again
  return std::make_shared<const Picture>(std::move(*again));
}

Rgba Picture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  // Only the hit test survives a release: black stands for a pixel that reached the alpha
  // threshold used then, and the original colours are gone.
  if (released_) {
    const std::size_t i = std::size_t(y) * std::size_t(width_) + std::size_t(x);
    return (shape_[i / 8] >> (i % 8)) & 1u ? Rgba{0, 0, 0, 255} : Rgba{};
  }
  const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Picture::set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || released_) return;
  std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  ++version_;
}

void Picture::fill(Rgba c) {
  if (released_) return;
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r, pixels_[i + 1] = c.g, pixels_[i + 2] = c.b, pixels_[i + 3] = c.a;
  }
  ++version_;
}

// For a 10 by 10 picture, {-3, 2, 5, 4} becomes {0, 2, 2, 4}. A rectangle wholly outside gets a
// zero width or height, not a negative one.
static PixelRect clipRect(PixelRect r, int w, int h) {
  const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
  const int x1 = std::min(w, r.x + r.w), y1 = std::min(h, r.y + r.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The rows are packed to the clipped width, so a caller whose rectangle crosses an edge gets fewer
// bytes than it asked for. A released picture yields zeros of that same size.
std::vector<std::uint8_t> Picture::readRect(PixelRect r) const {
  const PixelRect c = clipRect(r, width_, height_);
  std::vector<std::uint8_t> out(std::size_t(c.w) * c.h * 4);
  if (released_) return out;
  for (int y = 0; y < c.h; ++y)
    std::memcpy(out.data() + std::size_t(y) * c.w * 4,
                &pixels_[(std::size_t(c.y + y) * width_ + c.x) * 4], std::size_t(c.w) * 4);
  return out;
}

void Picture::writeRect(PixelRect r, std::span<const std::uint8_t> rgba) {
  // Rows of the source are r.w wide; only the part inside the picture is written.
  if (r.w <= 0 || r.h <= 0 || rgba.size() < std::size_t(r.w) * r.h * 4 || released_) return;
  const PixelRect c = clipRect(r, width_, height_);
  for (int y = 0; y < c.h; ++y) {
    // Skips the source rows and columns that were clipped away. With r = {-3, 2, 5, 4}, the first
    // row starts 3 pixels in, at byte 12, and the second at byte 32.
    const std::size_t srcOff = (std::size_t(c.y - r.y + y) * r.w + (c.x - r.x)) * 4;
    std::memcpy(&pixels_[(std::size_t(c.y + y) * width_ + c.x) * 4], rgba.data() + srcOff,
                std::size_t(c.w) * 4);
  }
  ++version_;
}

// The background's own alpha is ignored. After a release only the plain background can be
// returned.
Picture Picture::opaqueCopy(Rgba bg) const {
  if (released_) return Picture(width_, height_, Rgba{bg.r, bg.g, bg.b, 255}, unitsPerPixel_);
  Picture out(width_, height_, {}, unitsPerPixel_);
  std::uint8_t* d = out.mutableBytes();
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    const unsigned a = pixels_[i + 3];
    // Adding 127 rounds to the nearest value. Colour 200 at alpha 128 over 100 gives (25600 +
    // 12700 + 127) / 255 = 150; alpha 0 and 255 return the background and the colour exactly.
    d[i] = std::uint8_t((pixels_[i] * a + bg.r * (255 - a) + 127) / 255);
    d[i + 1] = std::uint8_t((pixels_[i + 1] * a + bg.g * (255 - a) + 127) / 255);
    d[i + 2] = std::uint8_t((pixels_[i + 2] * a + bg.b * (255 - a) + 127) / 255);
    d[i + 3] = 255;
  }
  return out;
}

std::optional<std::pair<long, long>> headerSize(std::span<const std::uint8_t> bytes) {
  // In a PNG the size follows the 8-byte signature and the first chunk's 4-byte length and 4-byte
  // type.
  if (isPng(bytes)) return std::pair<long, long>{be32(bytes.data() + 16), be32(bytes.data() + 20)};
  if (isJpeg(bytes)) return jpegSize(bytes);
  return std::nullopt;
}

std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, SizeRange size) {
  if (bytes.size() > 64u * 1024u * 1024u) return std::nullopt;
  const auto claimed = headerSize(bytes);
  if (!claimed || !sizeAcceptable(claimed->first, claimed->second) || !size.admits(claimed->first, claimed->second))
    return std::nullopt;
  SDL_Surface* surface = nullptr;
  if (isPng(bytes)) {
    const auto chunks = pngPixelChunks(bytes);
    if (!chunks) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(chunks->data(), int(chunks->size()));
    surface = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
  } else {
    if (!jpegScansAcceptable(bytes)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    surface = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
  }
  std::optional<Picture> pic = fromSurface(surface);
  // The decoder read the same header; a picture of another size is not the one checked.
  if (pic && (pic->width() != claimed->first || pic->height() != claimed->second)) return std::nullopt;
  return pic;
}

std::optional<Picture> loadPictureFile(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  const Sint64 size = SDL_RWsize(rw);
  std::vector<std::uint8_t> bytes(size > 0 ? std::size_t(size) : 0);
  // An empty file, an unknown size (reported as negative) and a short read all count as failure.
  const bool ok = size > 0 && SDL_RWread(rw, bytes.data(), 1, bytes.size()) == bytes.size();
  SDL_RWclose(rw);
  if (!ok) return std::nullopt;
  return decodePicture(bytes);
}

namespace {
// The surface borrows the picture's pixels, so the picture must outlive it, and freeing the
// surface leaves them alone. Callers rule out released pictures first, as those have no buffer.
SDL_Surface* surfaceOf(const Picture& p) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.bytes()), p.width(),
                                            p.height(), 32, p.pitch(), SDL_PIXELFORMAT_RGBA32);
}

// An SDL stream that appends everything written to a byte vector.
Sint64 vecSize(SDL_RWops* ctx) {
  return Sint64(static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
}
Sint64 vecSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t vecRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// SDL expects the number of items written, not bytes; a smaller number would signal an error.
size_t vecWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
  auto* v = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
  const auto* p = static_cast<const std::uint8_t*>(ptr);
  v->insert(v->end(), p, p + size * num);
  return num;
}
// Frees only the stream object; the vector belongs to encodeJpeg.
int vecClose(SDL_RWops* ctx) {
  SDL_FreeRW(ctx);
  return 0;
}
}  // namespace

std::vector<std::uint8_t> encodeJpeg(const Picture& picture, int quality) {
  std::vector<std::uint8_t> out;
  if (picture.width() == 0 || picture.height() == 0 || picture.released()) return out;
  SDL_Surface* s = surfaceOf(picture);
  if (!s) return out;
  SDL_RWops* rw = SDL_AllocRW();
  rw->size = vecSize, rw->seek = vecSeek, rw->read = vecRead, rw->write = vecWrite,
  rw->close = vecClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  // The 1 makes the library close the stream, which runs vecClose, so rw must not be used
  // afterwards. On failure the partly written bytes are dropped, and an empty result means no
  // image.
  const int rc = IMG_SaveJPG_RW(s, rw, 1, std::clamp(quality, 1, 100));
  SDL_FreeSurface(s);
  if (rc != 0) out.clear();
  return out;
}

bool savePng(const Picture& picture, const std::string& path) {
  if (picture.released()) return false;
  SDL_Surface* s = surfaceOf(picture);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace velmora::stage
