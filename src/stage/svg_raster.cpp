#include "stage/svg_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "stage/data_files.h"

namespace velmora::stage {
namespace {

// A drawing's box is made whole pixels by at most this many more across (or 1 %).
constexpr int kMostExtraPixels = 4;

// Rounded up, but a product that floating point put a hair above a whole number stays it.
int roundedUp(float v) { return std::max(1, int(std::ceil(double(v) - 1e-3))); }

}  // namespace

PixelSize rasterSize(float w, float h, float pixelsPerUnit) {
  if (!(w > 0 && h > 0 && pixelsPerUnit > 0)) return {};
  const float z = std::min(pixelsPerUnit, float(kMaxPictureSide) / std::max(w, h));
  const int across = roundedUp(w * z), down = roundedUp(h * z);
  // A few pixels more, where that makes the drawing's box whole pixels both ways: a backdrop
  // or a dim then ends at a pixel's edge, with no sliver of a pixel half covered along it
  // (which at a dim's few pixels is a band of the screen).
  const int widest = std::min(kMaxPictureSide, across + std::max(kMostExtraPixels, across / 100));
  for (int pw = across; pw <= widest; ++pw) {
    const double ph = double(h) * pw / double(w);
    if (std::abs(ph - std::round(ph)) < 1e-3 && std::round(ph) >= down && std::round(ph) <= kMaxPictureSide)
      return {pw, int(std::round(ph))};
  }
  return {std::min(kMaxPictureSide, across), std::min(kMaxPictureSide, down)};
}

std::optional<Picture> rasteriseSvg(std::string_view svg, float w, float h, PixelSize size, bool opaque) {
  if (svg.empty() || svg.size() > kMostSvgBytes || size.width <= 0 || size.height <= 0 || !(w > 0 && h > 0))
    return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  if (!rw) return std::nullopt;
  SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, size.width, size.height);
  SDL_RWclose(rw);
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                          ? loaded
                          : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba != loaded) SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  const bool fits = rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxPictureSide && rgba->h <= kMaxPictureSide;
  // The loader's own scale: the drawing fitted into the size asked, keeping its proportions.
  const float scale = std::min(float(size.width) / w, float(size.height) / h);
  std::optional<Picture> pic;
  if (fits) {
    pic.emplace(rgba->w, rgba->h, Rgba{}, 1.0f / scale);
    std::uint8_t* dst = pic->mutableBytes();
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(dst + std::size_t(y) * std::size_t(pic->pitch()),
                  static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch),
                  std::size_t(pic->pitch()));
    if (opaque)
      for (std::size_t i = 3; i < pic->pixelBytes(); i += 4) dst[i] = 255;
  }
  SDL_FreeSurface(rgba);
  return pic;
}

std::optional<Picture> rasteriseDrawing(const SvgDrawing& d, PixelSize size, const RasterStore& store,
                                        RasterCounts* counts, bool keep) {
  std::string svg;
  if (readBoundedFile(d.file, kMostSvgBytes, svg)) return std::nullopt;
  const std::string name = rasterName(svg, size.width, size.height);
  if (store.load)
    if (std::optional<std::string> bytes = store.load(name))
      if (std::optional<Picture> kept = decodeRaster(*bytes)) {
        // Kept by a run of the same loader at the same size: only its scale is not in the file.
        kept->setUnitsPerPixel(1.0f / std::min(float(size.width) / d.w, float(size.height) / d.h));
        if (counts) ++counts->fromStore;
        return kept;
      }
  std::optional<Picture> pic = rasteriseSvg(svg, d.w, d.h, size, d.opaque);
  if (!pic) return std::nullopt;
  if (counts) ++counts->drawn;
  if (keep && store.save) {
    const std::string bytes = encodeRaster(*pic);
    if (!bytes.empty()) store.save(name, bytes);
  }
  return pic;
}

}  // namespace velmora::stage
