/*
 * Measures how far two rasters of a drawing differ, and renders that difference as a picture. Both
 * the figures and the picture go through the same per-pixel difference, the largest gap among the
 * four premultiplied channels, so a pixel shown red is one that was counted as off. Only the area
 * both rasters share is visited, which keeps indexing within bounds when their sizes differ.
 */
#include "raster_compare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace velmora::rastercheck {
namespace {

const std::uint8_t* at(const Raster& r, int x, int y) { return &r.rgba[(std::size_t(y) * r.w + x) * 4]; }

int difference(const std::uint8_t* p, const std::uint8_t* q) {
  int d = 0;
  for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(premultiplied(p, c) - premultiplied(q, c)));
  return d;
}

}  // namespace

int premultiplied(const std::uint8_t* p, int channel) {
  // Adding 127 rounds to the nearest integer: colour 3 at alpha 50 gives (150 + 127) / 255 = 1,
  // where plain division would give 0.
  return channel == 3 ? p[3] : (p[channel] * p[3] + 127) / 255;
}

Agreement compare(const Raster& a, const Raster& b) {
  Agreement out;
  // The size verdict is kept apart from the pixel figures, which are still computed over the
  // overlap when it is false; callers must test both.
  out.sameSize = std::abs(a.w - b.w) <= 1 && std::abs(a.h - b.h) <= 1;
  const int w = std::min(a.w, b.w), h = std::min(a.h, b.h);
  out.pixels = long(w) * h;
  double sum = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int d = difference(at(a, x, y), at(b, x, y));
      sum += d;
      out.worstDiff = std::max(out.worstDiff, d);
      if (d > kOffBy) ++out.off;
    }
  }
  // With no shared pixels the shares stay 0 instead of dividing by zero.
  if (out.pixels > 0) {
    out.offShare = double(out.off) / double(out.pixels);
    out.meanDiff = sum / double(out.pixels);
  }
  return out;
}

std::string describe(const Agreement& a) {
  if (!a.sameSize) return "the rasters differ in size";
  char buf[160];
  std::snprintf(buf, sizeof buf, "%.2f %% of %ld pixels off by more than %d, mean difference %.2f, worst %d",
                100 * a.offShare, a.pixels, kOffBy, a.meanDiff, a.worstDiff);
  return buf;
}

void writeSideBySide(const Raster& ours, const Raster& theirs, const std::string& path) {
  const int w = std::min(ours.w, theirs.w), h = std::min(ours.h, theirs.h);
  // Three panels of the shared size: k = 0 is ours, 1 is theirs, 2 is the difference.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w * 3, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return;
  auto* px = static_cast<std::uint8_t*>(out->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p[2] = {at(ours, x, y), at(theirs, x, y)};
      const int d = difference(p[0], p[1]);
      for (int k = 0; k < 3; ++k) {
        std::uint8_t* o = px + y * out->pitch + (k * w + x) * 4;
        // Over white, a premultiplied channel never exceeds its alpha, so the sum stays within
        // 255. In the third panel a tolerated difference darkens by 8 per step: 0 is white, 10 is
        // grey 175, and 17 turns red.
        for (int c = 0; c < 3; ++c) {
          if (k < 2) o[c] = std::uint8_t(premultiplied(p[k], c) + 255 - p[k][3]);  // over white
          else o[c] = d > kOffBy ? (c == 0 ? 255 : 0) : std::uint8_t(255 - std::min(255, d * 8));
        }
        o[3] = 255;
      }
    }
  }
  // Drawing names contain folders, so the parent directories may not exist yet; the error code
  // keeps a failure from throwing.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  IMG_SavePNG(out, path.c_str());
  SDL_FreeSurface(out);
}

}  // namespace velmora::rastercheck
