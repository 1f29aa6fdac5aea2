// Two builds' rasterised drawings side by side: every PNG below BEFORE against the one of
// the same name below AFTER, so that a change to what the generators write can be shown to
// leave librsvg's pixels as they were.
#include "same_pixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "raster_compare.h"

namespace velmora::rastercheck {
namespace {

// The null check takes the loader's message straight away; past it, fromSurface owns the surface
// and frees it.
std::optional<Raster> readPng(const std::string& path, std::string& why) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    why = IMG_GetError();
    return std::nullopt;
  }
  return fromSurface(s, why);
}

}  // namespace

// Collects relative names below the first folder, then loads each pair and compares the pixels
// exactly, with no tolerance for size or colour. Relative names with forward slashes are what
// match a file in one tree to its counterpart in the other.
int printChangedPixels(const std::string& before, const std::string& after) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(before, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".png") names.push_back(fs::relative(it->path(), before).generic_string());
  for (auto it = fs::recursive_directory_iterator(after, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string name = fs::relative(it->path(), after).generic_string();
    if (it->path().extension() == ".png" && !fs::exists(fs::path(before) / name))
      std::printf("%s: new\n", name.c_str());
  }
  // Directory iteration has no guaranteed order; sorting keeps the listing of compared drawings
  // stable between runs.
  std::sort(names.begin(), names.end());
  int changed = 0;
  for (const auto& name : names) {
    std::string why;
    const auto a = readPng((fs::path(before) / name).string(), why);
    // The second file is read only when the first succeeded, so why describes whichever failed. A
    // drawing gone from the second folder shows up here as a load error.
    const auto b = a ? readPng((fs::path(after) / name).string(), why) : std::nullopt;
    if (!a || !b) {
      std::printf("%s: %s\n", name.c_str(), why.c_str());
      ++changed;
      continue;
    }
    // Equal sizes are also what lets the loop below use one index for both buffers.
    if (a->w != b->w || a->h != b->h) {
      std::printf("%s: %dx%d, now %dx%d\n", name.c_str(), a->w, a->h, b->w, b->h);
      ++changed;
      continue;
    }
    long pixels = 0;
    int worst = 0, worstSeen = 0;
    // Each step is one pixel of four bytes. The straight difference d decides whether it changed,
    // while seen measures what is visible: red 255 against 0, both at alpha 0, gives d = 255 but
    // seen = 0. Such a pixel still counts as changed.
    for (std::size_t i = 0; i < a->rgba.size(); i += 4) {
      int d = 0, seen = 0;
      for (int c = 0; c < 4; ++c) {
        d = std::max(d, std::abs(int(a->rgba[i + c]) - int(b->rgba[i + c])));
        seen = std::max(seen, std::abs(premultiplied(&a->rgba[i], c) - premultiplied(&b->rgba[i], c)));
      }
      if (d > 0) ++pixels;
      worst = std::max(worst, d);
      worstSeen = std::max(worstSeen, seen);
    }
    if (pixels > 0) {
      // Printing both maxima lets a reader tell a change hidden under transparency (second figure
      // 0) from a visible one.
      std::printf("%s: %ld pixels changed, by at most %d (%d premultiplied)\n", name.c_str(), pixels, worst, worstSeen);
      ++changed;
    }
  }
  std::printf("%zu drawings, %d changed\n", names.size(), changed);
  return changed ? 1 : 0;
}

}  // namespace velmora::rastercheck
