#pragma once
// How closely two rasters of one drawing agree, compared premultiplied (each colour channel
// times its alpha), so that the colour of a pixel nobody sees cannot count against it.
#include <cstdint>
#include <string>

#include "rasterisers.h"

namespace velmora::rastercheck {

// A pixel is off when some premultiplied channel differs by more than this...
constexpr int kOffBy = 16;
// ...and a drawing fails when more than this share of its pixels are off.
constexpr double kMostOff = 0.02;

struct Agreement {
  bool sameSize = false;  // equal, or one row or column more where a rounding fell the other way
  long pixels = 0;        // compared: the rows and columns both have
  long off = 0;
  double offShare = 0;    // off / pixels
  double meanDiff = 0;    // the largest channel difference, averaged over the pixels
  int worstDiff = 0;
};

// One channel of an RGBA pixel, times its alpha (alpha itself as it is).
int premultiplied(const std::uint8_t* pixel, int channel);

Agreement compare(const Raster& a, const Raster& b);
std::string describe(const Agreement& a);
// nanosvg's raster, librsvg's and where they differ (red: off) side by side, on white.
void writeSideBySide(const Raster& ours, const Raster& theirs, const std::string& path);

}  // namespace velmora::rastercheck
