#include "stage/raster_cache.h"

#include <SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace velmora::stage {
namespace {

// "VMRASTER", the layout's version, width, height, the compressed length; then the pixels
// (RGBA rows) as one zlib stream, whose own checksum covers them.
constexpr char kMagic[8] = {'V', 'M', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr std::uint32_t kLayout = 1;
constexpr std::size_t kHeader = 8 + 4 * 4;
// Flat artwork deflates to a few percent even at the quickest level, which inflates a
// 2048 x 1536 backdrop in a few milliseconds (drawing it again takes a hundred or more).
constexpr int kLevel = 1;

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i) & 0xFF));
}
std::uint32_t get32(const char* p) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(p[i]);
  return v;
}

// FNV-1a over 64 bits: a drawing's bytes to a name, fast enough to run at every raster.
std::uint64_t fnv(std::string_view bytes, std::uint64_t h = 0xcbf29ce484222325ull) {
  for (const char c : bytes) h = (h ^ std::uint8_t(c)) * 0x100000001b3ull;
  return h;
}

}  // namespace

std::string rasterName(std::string_view svg, int width, int height) {
  // Another version of the loader may draw the same bytes otherwise; another layout of ours
  // cannot read the old files.
  SDL_version v;
  SDL_IMAGE_VERSION(&v);
  const std::string loader = "nanosvg/SDL_image " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                             std::to_string(v.patch) + "/layout " + std::to_string(kLayout);
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", static_cast<unsigned long long>(fnv(svg, fnv(loader))),
                width, height);
  return name;
}

std::string encodeRaster(const Picture& raster) {
  if (raster.released() || raster.width() <= 0 || raster.height() <= 0) return {};
  // Deflated a piece at a time into what it packs to (a few percent of the pixels), rather
  // than into a buffer as large as the pixels themselves.
  constexpr std::size_t kPiece = 64 * 1024;
  z_stream z{};
  if (deflateInit(&z, kLevel) != Z_OK) return {};
  std::string out(kHeader, '\0');
  z.next_in = const_cast<Bytef*>(raster.bytes());
  z.avail_in = uInt(raster.pixelBytes());
  int rc = Z_OK;
  while (rc == Z_OK) {
    const std::size_t at = out.size();
    out.resize(at + kPiece);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + at);
    z.avail_out = uInt(kPiece);
    rc = deflate(&z, Z_FINISH);
    out.resize(at + kPiece - z.avail_out);
  }
  deflateEnd(&z);
  if (rc != Z_STREAM_END) return {};
  std::string head(kMagic, sizeof kMagic);
  put32(head, kLayout);
  put32(head, std::uint32_t(raster.width()));
  put32(head, std::uint32_t(raster.height()));
  put32(head, std::uint32_t(out.size() - kHeader));
  out.replace(0, kHeader, head);
  out.shrink_to_fit();
  return out;
}

std::optional<Picture> decodeRaster(std::string_view bytes) {
  if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  if (get32(bytes.data() + 8) != kLayout) return std::nullopt;
  const std::uint32_t w = get32(bytes.data() + 12), h = get32(bytes.data() + 16), packed = get32(bytes.data() + 20);
  if (w == 0 || h == 0 || w > std::uint32_t(kMaxPictureSide) || h > std::uint32_t(kMaxPictureSide) ||
      std::uint64_t(w) * h > std::uint64_t(kMaxPicturePixels))
    return std::nullopt;
  // A file cut short, or with more after the stream, is not the one written.
  if (packed != bytes.size() - kHeader) return std::nullopt;
  Picture pic{int(w), int(h)};
  uLongf n = uLongf(pic.pixelBytes());
  const int rc = uncompress(pic.mutableBytes(), &n, reinterpret_cast<const Bytef*>(bytes.data() + kHeader), packed);
  if (rc != Z_OK || n != pic.pixelBytes()) return std::nullopt;
  return pic;
}

}  // namespace velmora::stage
