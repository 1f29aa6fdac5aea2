#pragma once
// Drawings into pixels: each SVG drawing is rasterised at the size it is shown by SDL_image's
// sized SVG loader (nanosvg), on whichever thread asks (the drawings' worker ahead of a
// screen, the looks' worker for a zoom), and the raster kept in the raster store so that the
// next run reads it back instead.
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "stage/picture.h"
#include "stage/raster_cache.h"

namespace velmora::stage {

// An SVG of ours is a few kilobytes to a few tens; one larger than this is not ours.
inline constexpr std::size_t kMostSvgBytes = 1u << 20;

struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The pixels a drawing of w x h units takes at `pixelsPerUnit`, each side rounded up (the
// loader keeps the drawing's proportions from its top-left corner, so less than a pixel stays
// clear on one side), or a few pixels more where both sides then cover the box exactly; the
// scale is lowered so that no side is over kMaxPictureSide.
PixelSize rasterSize(float w, float h, float pixelsPerUnit);

// One drawing as the data folder has it.
struct SvgDrawing {
  std::string file;
  float w = 0, h = 0;   // its viewBox's size, in stage units
  bool opaque = false;  // it covers its whole box (the build found so)
};

// What was rasterised and what was read back from the store, for tests, the bench and logs.
struct RasterCounts {
  std::atomic<std::size_t> drawn{0}, fromStore{0};
};

// The drawing rasterised at `size` (see rasterSize), its pixels a stage unit set: from the
// store when it holds that raster, else drawn and, with `keep`, stored. Nullopt when the file
// cannot be read or drawn.
std::optional<Picture> rasteriseDrawing(const SvgDrawing& drawing, PixelSize size, const RasterStore& store,
                                        RasterCounts* counts, bool keep);

// The SVG in `svg`, of w x h units, drawn at `size` (no store). An opaque drawing's last row
// and column, which its box may cover only in part, are made whole.
std::optional<Picture> rasteriseSvg(std::string_view svg, float w, float h, PixelSize size, bool opaque);

}  // namespace velmora::stage
