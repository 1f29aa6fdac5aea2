// What nanosvg takes to read and rasterise each drawing, at 1x and 2x its shown size.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "rasterisers.h"

namespace velmora::rastercheck {
namespace {

// The best of three runs, in milliseconds: the least disturbed by whatever else runs.
double bestOfThree(const std::string& svg, PixelSize size) {
  // A starting value far above any plausible run, so the first measurement replaces it.
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    // The clock covers parsing as well as rasterising, since the sized loader does both. Reading
    // the file happens in the caller and freeing the surface comes after the clock stops, so
    // neither is included.
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, size.w, size.h);
    SDL_RWclose(rw);
    const double ms = 1000.0 * double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    SDL_FreeSurface(s);
    best = std::min(best, ms);
  }
  return best;
}

// One row of the slowest list: at2 is the pixel size at 2x, ms1 and ms2 the best times at 1x and
// 2x.
struct Timed {
  std::string name;
  PixelSize at2;
  double ms1 = 0, ms2 = 0;
};

}  // namespace

// Times each drawing once per scale, adding the results to its folder and to the grand totals as
// it goes, then prints three sections from them.
void printTimes(const std::vector<DrawingFile>& files) {
  std::vector<Timed> all;
  std::map<std::string, std::pair<double, double>> byFolder;
  double total1 = 0, total2 = 0;
  for (const auto& f : files) {
    std::ifstream in(f.path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The text is already in memory, so disk speed does not affect the figures.
    Timed t{f.name, pixelSize(f.size, 2), bestOfThree(text.str(), pixelSize(f.size, 1)),
            bestOfThree(text.str(), pixelSize(f.size, 2))};
    total1 += t.ms1, total2 += t.ms2;
    // "shops/dream/bubble" is added to "shops/dream". A name without a slash makes rfind return
    // npos, so the whole name becomes its own group.
    auto& folder = byFolder[f.name.substr(0, f.name.rfind('/'))];
    folder.first += t.ms1, folder.second += t.ms2;
    all.push_back(t);
  }
  // Ordered by the 2x time, so the 1x column need not descend.
  std::sort(all.begin(), all.end(), [](const Timed& a, const Timed& b) { return a.ms2 > b.ms2; });
  std::printf("%-32s %11s %8s %8s\n", "slowest drawings", "2x pixels", "1x ms", "2x ms");
  // At most 15 rows are listed, but the folder sums and totals below cover every drawing passed
  // in.
  for (std::size_t i = 0; i < all.size() && i < 15; ++i)
    std::printf("%-32s %5dx%-5d %8.2f %8.2f\n", all[i].name.c_str(), all[i].at2.w, all[i].at2.h, all[i].ms1,
                all[i].ms2);
  std::printf("\n%-32s %11s %8s %8s\n", "by folder", "", "1x ms", "2x ms");
  // The map iterates in key order, so folders come out alphabetically rather than by cost.
  for (const auto& [name, ms] : byFolder)
    std::printf("%-32s %11s %8.1f %8.1f\n", name.c_str(), "", ms.first, ms.second);
  std::printf("\n%zu drawings: %.0f ms at 1x, %.0f ms at 2x\n", files.size(), total1, total2);
}

}  // namespace velmora::rastercheck
