// velmora_rastercheck --rsvg RSVG_CONVERT --drawings DIR [--shard I/N] [--at SCALE] [--report]
//                     [--pictures OUT_DIR] [--times]
// The game draws its SVG drawings itself, through SDL_image's sized loader (nanosvg), while
// they were drawn and judged by eye with librsvg. This holds the two against each other:
// every drawing below DIR is rasterised by both at twice its shown size (larger for a small
// drawing, see comparedSize) or at SCALE times its shown
// size, and compared premultiplied, so colour under a transparent pixel does not count. A
// drawing fails when more than 2 % of its pixels are off by more than 16 in some channel,
// and the failure names it. --report lists every drawing's share with the median and the
// worst; --times prints what nanosvg takes per drawing at 1x and 2x.
// --pictures writes each drawing's two rasters and where they differ, side by side.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "drawing_list.h"
#include "raster_compare.h"
#include "rasterisers.h"

namespace rc = velmora::rastercheck;

namespace {

struct Options {
  std::string rsvg, drawings, pictures;
  int shard = 0, shards = 1;
  double scale = 0;  // compare at exactly this many times the shown size (0: comparedSize)
  bool report = false, times = false;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--rsvg" && hasValue) o.rsvg = argv[++i];
    else if (a == "--drawings" && hasValue) o.drawings = argv[++i];
    else if (a == "--shard" && hasValue) {
      if (std::sscanf(argv[++i], "%d/%d", &o.shard, &o.shards) != 2 || o.shards < 1 || o.shard < 1 ||
          o.shard > o.shards)
        return false;
      --o.shard;
    } else if (a == "--report") o.report = true;
    else if (a == "--pictures" && hasValue) o.pictures = argv[++i];
    else if (a == "--at" && hasValue) {
      o.scale = std::atof(argv[++i]);
      if (!(o.scale > 0 && o.scale <= 16)) return false;
    } else if (a == "--times") o.times = true;
    else return false;
  }
  return !o.drawings.empty() && (o.times || !o.rsvg.empty());
}

int check(const Options& o, const std::vector<rc::DrawingFile>& files) {
  std::vector<std::pair<double, std::string>> shares;
  int failed = 0;
  for (const auto& f : files) {
    std::string why;
    const auto size = o.scale > 0 ? rc::pixelSize(f.size, o.scale) : rc::comparedSize(f.size);
    const auto ours = rc::rasteriseWithNanosvg(f.path, size, why);
    const auto theirs = ours ? rc::rasteriseWithRsvg(o.rsvg, f.path, size, why) : std::nullopt;
    if (!ours || !theirs) {
      std::cout << f.name << ": " << why << "\n";
      ++failed;
      continue;
    }
    const rc::Agreement a = rc::compare(*ours, *theirs);
    if (!o.pictures.empty()) rc::writeSideBySide(*ours, *theirs, o.pictures + "/" + f.name + ".png");
    shares.push_back({a.offShare, f.name});
    if (!a.sameSize || a.offShare > rc::kMostOff) {
      ++failed;
      std::cout << f.name << ": nanosvg draws it unlike librsvg: " << rc::describe(a) << "\n";
    } else if (o.report) {
      std::cout << f.name << ": " << rc::describe(a) << "\n";
    }
  }
  if (o.report && !shares.empty()) {
    std::sort(shares.begin(), shares.end(), std::greater<>());
    std::printf("%zu drawings: median %.2f %% of their pixels off, the worst:\n", shares.size(),
                100 * shares[shares.size() / 2].first);
    for (std::size_t i = 0; i < shares.size() && i < 10; ++i)
      std::printf("  %.2f %%  %s\n", 100 * shares[i].first, shares[i].second.c_str());
  }
  if (failed) std::cout << failed << " of " << files.size() << " drawings disagree\n";
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr << "usage: velmora_rastercheck --rsvg RSVG_CONVERT --drawings DIR [--shard I/N] [--at SCALE] [--report]\n"
                 "                           [--pictures OUT_DIR] [--times]\n";
    return 2;
  }
  std::string why;
  auto files = rc::listDrawings(o.drawings, why);
  if (files.empty()) {
    std::cerr << "velmora_rastercheck: " << (why.empty() ? "no drawings below " + o.drawings : why) << "\n";
    return 1;
  }
  files = rc::shardOf(files, o.shard, o.shards);
  SDL_Init(0);
  int status = 0;
  if (o.times) rc::printTimes(files);
  else status = check(o, files);
  SDL_Quit();
  return status;
}
