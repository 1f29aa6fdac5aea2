#pragma once
// The two rasterisers: nanosvg through SDL_image's sized loader, as the game calls it, and
// librsvg through rsvg-convert, which the drawings were judged with by eye. Both fit
// the drawing into the asked pixel size keeping its proportions, from the top-left corner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "drawing_list.h"

struct SDL_Surface;

namespace velmora::rastercheck {

// The scale drawings are compared at: twice their shown size, as a 1600 x 1200 window shows them.
constexpr double kComparedScale = 2;

struct PixelSize {
  int w = 0, h = 0;
};
// The drawing's size in pixels at `scale` times its shown size, rounded up as the game does.
PixelSize pixelSize(const DrawingSize& size, double scale);

// The two rasterisers smooth edges differently (nanosvg's coverage comes in fifths of a pixel
// down the page, its curves are cut into chords up to a fifth of a pixel inside them), which
// costs a small drawing of thin outlines up to 5 % of its pixels at twice its size, whatever
// the drawing says. Where that size is under this many pixels across the shorter side,
// the drawing is compared at the size that reaches it, so that what counts is how each reads
// the drawing.
constexpr double kLeastSide = 256;
PixelSize comparedSize(const DrawingSize& size);

struct Raster {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba;  // straight (not premultiplied) alpha, rows of w * 4
};

// Takes the surface over (null: why is set from SDL_image).
std::optional<Raster> fromSurface(SDL_Surface* surface, std::string& why);

std::optional<Raster> rasteriseWithNanosvg(const std::string& path, PixelSize size, std::string& why);
std::optional<Raster> rasteriseWithRsvg(const std::string& rsvgConvert, const std::string& path, PixelSize size,
                                        std::string& why);

// What nanosvg takes for each drawing at 1x and 2x, the slowest first, and the totals.
void printTimes(const std::vector<DrawingFile>& files);

}  // namespace velmora::rastercheck
