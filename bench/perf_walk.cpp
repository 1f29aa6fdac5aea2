// One lap of the play order drawn frame by frame at the pace of a window: a frame every
// 16.7 ms of real time, the rest slept, so that pictures decoded ahead on worker threads get
// the time they would get in play. Reports the longest frame around each screen change (the
// frame of the press that leaves and the 30 after it), and the peak memory of the lap.
//   velmora_perf_walk
#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "perf_kit.h"
#include "perf_route.h"

using namespace velmora;
using namespace velmora::perf;

namespace {

constexpr double kTargetMs = 16.0;
constexpr int kFramesAfterChange = 30;

struct Change {
  std::string from, to;
  double longestMs = 0;
  int framesLeft = kFramesAfterChange + 1;  // the press's own frame, then the next ones
};

class Walk {
 public:
  void run(const std::string& lap) {
    std::istringstream in(lap);
    std::string line, header;
    // The doubles' lines go in first, together, as at launch.
    while (std::getline(in, line)) {
      if (line.rfind("http ", 0) == 0 || line.rfind("ads ", 0) == 0) header += line + "\n";
      else break;
    }
    game_.run(header);
    next_ = Clock::now();
    do {
      if (line.empty() || line[0] == '#') continue;
      if (line.rfind("wait ", 0) == 0) {
        for (double left = std::stod(line.substr(5)); left > 1e-6; left -= kFrameMs) frame(std::min(left, kFrameMs), 0);
      } else if (line.rfind("press ", 0) == 0) {
        const std::string before = game_.game().screenLabel();
        const auto t = Clock::now();
        game_.run(line);
        const double pressMs = msSince(t);
        const std::string after = game_.game().screenLabel();
        if (after != before) changes_.push_back({before, after});
        frame(kFrameMs, pressMs);
      } else {
        game_.run(line);  // expectations: they only check the walk is where it should be
      }
    } while (std::getline(in, line));
  }

  const std::vector<Change>& changes() const { return changes_; }
  std::size_t peakRssKb() const { return peakRssKb_; }
  std::size_t peakTextureBytes() const { return peakTextureBytes_; }
  int frames() const { return frames_; }

 private:
  // One frame: the stage advanced by `ms` (network and adverts polled, as the window does)
  // and drawn, plus what the press before it took; then asleep till the next frame is due.
  void frame(double ms, double pressMs) {
    const auto t = Clock::now();
    game_.run("wait " + fixed(ms, 6));
    target_.drawFrame(game_.stage().root());
    const double frameMs = msSince(t) + pressMs;
    ++frames_;
    if (!changes_.empty() && changes_.back().framesLeft > 0) {
      changes_.back().longestMs = std::max(changes_.back().longestMs, frameMs);
      --changes_.back().framesLeft;
    }
    peakRssKb_ = std::max(peakRssKb_, statusKb("VmRSS"));
    peakTextureBytes_ = std::max(peakTextureBytes_, target_.stats().textureBytes);
    next_ += std::chrono::microseconds(std::int64_t(kFrameMs * 1000));
    const auto now = Clock::now();
    if (next_ < now) next_ = now;  // a late frame is not made up by a burst of short ones
    std::this_thread::sleep_until(next_);
  }

  ScriptedGame game_{true};
  OffscreenTarget target_{true};
  Clock::time_point next_;
  std::vector<Change> changes_;
  std::size_t peakRssKb_ = 0, peakTextureBytes_ = 0;
  int frames_ = 0;
};

std::string mb(double bytes) { return fixed(bytes / (1024.0 * 1024.0), 1) + " MB"; }

}  // namespace

int main() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);  // as the game itself does
#endif
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_Init(0);
  {
    Walk walk;
    walk.run(lapText());
    std::vector<double> longest;
    const Change* worst = nullptr;
    for (const Change& c : walk.changes()) {
      longest.push_back(c.longestMs);
      if (!worst || c.longestMs > worst->longestMs) worst = &c;
      std::cout << "change\t" << c.from << " -> " << c.to << "\t" << fixed(c.longestMs, 1) << " ms\t"
                << (c.longestMs <= kTargetMs ? "yes" : "**no**") << "\n";
    }
    const double worstMs = worst ? worst->longestMs : 0;
    printRow("Screen change: longest frame, worst of " + std::to_string(longest.size()), fixed(worstMs, 1) + " ms",
             worst ? worst->from + " -> " + worst->to : "", "≤ 16 ms", worstMs <= kTargetMs);
    printRow("Screen change: longest frame, median", fixed(median(longest), 1) + " ms",
             "paced lap of " + std::to_string(walk.frames()) + " frames", "≤ 16 ms", median(longest) <= kTargetMs);
    printFigure("Peak resident memory (paced lap)", mb(double(statusKb("VmHWM")) * 1024),
                "VmHWM; VmRSS sampled each frame peaked at " + mb(double(walk.peakRssKb()) * 1024));
    printFigure("Peak texture memory (paced lap)", mb(double(walk.peakTextureBytes())),
                "Renderer::stats().textureBytes");
  }
  SDL_Quit();
  return 0;
}
