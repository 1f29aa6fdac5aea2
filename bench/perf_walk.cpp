// One lap of the play order drawn frame by frame at the pace of a window: a frame every
// 16.7 ms of real time, the rest slept, so that pictures decoded ahead on worker threads get
// the time they would get in play. Reports the longest frame around each screen change (the
// frame of the press that leaves and the 30 after it), around the first press of a dress-up
// item and the save on the final screen, and around the instructions when the title is tapped
// at once; and the peak memory of the lap.
//   velmora_perf_walk                  the lap, as above
//   velmora_perf_walk --large-pictures the lap with 2048 x 2048 promo pictures and pop-ups
//                                      (the largest the game takes): its peak memory only
//   --screen WxH                       drawn at that size (a tablet's 2048x1536), its rows
//                                      named with it
//   --note TEXT                        words added to each row's name ("warm cache")
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/allocator.h"
#include "perf_kit.h"
#include "perf_route.h"
#include "stage/picture.h"

using namespace velmora;
using namespace velmora::perf;

namespace {

constexpr double kTargetMs = 16.0;
constexpr int kFramesAfter = 30;
constexpr const char* kSavePress = "press saveBut";

// The longest frame from a press on: its own frame, then the next ones.
struct Watch {
  std::string what;
  double longestMs = 0;
  int framesLeft = kFramesAfter + 1;
  double pressFrameMs = 0;  // the frame of the press itself
  int longestAt = 0;        // which frame was the longest: 0 the press's, 1 the next...
};

class Walk {
 public:
  // Script lines whose first run is watched like a screen change, each under a name.
  using Moments = std::vector<std::pair<std::string, std::string>>;
  Walk(int width, int height, Moments watchFor = {})
      : game_(true, width, height), target_(true, width, height), watchFor_(std::move(watchFor)) {}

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
        if (line == kSavePress) saveAsked_ = t;
        const std::string after = game_.game().screenLabel();
        if (after != before) changes_.push_back(watch(before + " -> " + after));
        for (auto it = watchFor_.begin(); it != watchFor_.end(); ++it)
          if (it->second == line) {
            moments_.push_back(watch(it->first));
            watchFor_.erase(it);
            break;
          }
        frame(kFrameMs, pressMs);
      } else {
        game_.run(line);  // expectations: they only check the walk is where it should be
      }
    } while (std::getline(in, line));
  }

  const std::vector<Watch*>& changes() const { return changes_; }
  const std::vector<Watch*>& moments() const { return moments_; }
  std::size_t peakRssKb() const { return peakRssKb_; }
  std::size_t peakTextureBytes() const { return peakTextureBytes_; }
  int frames() const { return frames_; }
  // From the press of the save button until the save reported the file written (to the
  // frame that first sees it); negative when it never did.
  double pressToSavedMs() const { return pressToSavedMs_; }

 private:
  Watch* watch(std::string what) {
    watches_.push_back(std::make_unique<Watch>(Watch{std::move(what)}));
    return watches_.back().get();
  }

  void noteSaved() {
    if (!saveAsked_ || pressToSavedMs_ >= 0) return;
    for (const app::RecordingSaveDialog::Attempt& a : game_.services().recordingSave->attempts())
      if (a.outcome && a.outcome->saved) pressToSavedMs_ = msSince(*saveAsked_);
  }

  // One frame: the stage advanced by `ms` (network and adverts polled, as the window does)
  // and drawn, plus what the press before it took; then asleep till the next frame is due.
  void frame(double ms, double pressMs) {
    const auto t = Clock::now();
    game_.run("wait " + fixed(ms, 6));
    target_.drawFrame(game_.stage().root());
    const double frameMs = msSince(t) + pressMs;
    noteSaved();
    ++frames_;
    for (auto& w : watches_) {
      if (w->framesLeft <= 0) continue;
      const int at = kFramesAfter + 1 - w->framesLeft--;
      if (at == 0) w->pressFrameMs = frameMs;
      if (frameMs > w->longestMs) w->longestMs = frameMs, w->longestAt = at;
    }
    peakRssKb_ = std::max(peakRssKb_, statusKb("VmRSS"));
    peakTextureBytes_ = std::max(peakTextureBytes_, target_.stats().textureBytes);
    next_ += std::chrono::microseconds(std::int64_t(kFrameMs * 1000));
    const auto now = Clock::now();
    if (next_ < now) next_ = now;  // a late frame is not made up by a burst of short ones
    std::this_thread::sleep_until(next_);
  }

  ScriptedGame game_;
  OffscreenTarget target_;
  Clock::time_point next_;
  Moments watchFor_;
  std::vector<std::unique_ptr<Watch>> watches_;
  std::vector<Watch*> changes_, moments_;
  std::size_t peakRssKb_ = 0, peakTextureBytes_ = 0;
  int frames_ = 0;
  std::optional<Clock::time_point> saveAsked_;
  double pressToSavedMs_ = -1;
};

std::string mb(double bytes) { return fixed(bytes / (1024.0 * 1024.0), 1) + " MB"; }

void printWatch(const std::string& what, const Watch* w, const std::string& detail) {
  const double ms = w ? w->longestMs : 0;
  printRow(what, w ? fixed(ms, 1) + " ms" : "n/a", detail, "≤ 16 ms", w && ms <= kTargetMs);
}

// A 2048 x 2048 picture of a few flat shapes, small on the wire as a publisher's is.
std::string largePicture() {
  stage::Picture p(2048, 2048, stage::Rgba::hex(0xFDE7F0));
  for (int y = 0; y < 2048; ++y)
    for (int x = 0; x < 2048; ++x) {
      const int dx = x - 1024, dy = y - 1024;
      if (dx * dx + dy * dy < 700 * 700) p.set(x, y, stage::Rgba::hex(0xFF5C9A));
      else if (y > 1700) p.set(x, y, stage::Rgba::hex(0x8A5CF6));
    }
  const std::string path = (std::filesystem::temp_directory_path() / ("velmora_perf_" + std::to_string(::getpid()) + ".png")).string();
  if (!stage::savePng(p, path)) {
    std::cerr << "perf: cannot write " << path << "\n";
    std::exit(1);
  }
  return path;
}

// The lap's header with every promo picture and pop-up the large one.
std::string withLargePictures(std::string lap, const std::string& picture) {
  for (const char* name : {"promo.png", "pop.png", "end.png", "endpop.png"}) {
    const std::string from = std::string("http ") + name + " file files/popup.png";
    const auto at = lap.find(from);
    if (at != std::string::npos) lap.replace(at, from.size(), std::string("http ") + name + " file " + picture);
  }
  return lap;
}

}  // namespace

int main(int argc, char** argv) {
  app::allocateAsTheGameDoes();
  bool large = false;
  int width = 800, height = 600;
  std::string note;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--large-pictures") {
      large = true;
    } else if (a == "--screen" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 &&
               width > 0 && height > 0) {
      ++i;
    } else if (a == "--note" && i + 1 < argc) {
      note = argv[++i];
    } else {
      std::cerr << "usage: velmora_perf_walk [--large-pictures] [--screen WxH] [--note TEXT]\n";
      return 2;
    }
  }
  // Rows of another size or state say so in their names.
  std::string named;
  if (width != 800 || height != 600) named = std::to_string(width) + " × " + std::to_string(height);
  if (!note.empty()) named += (named.empty() ? "" : ", ") + note;
  const auto name = [&](const std::string& what) { return named.empty() ? what : what + " (" + named + ")"; };
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_Init(0);
  if (large) {
    const std::string picture = largePicture();
    {
      Walk walk(width, height);
      walk.run(withLargePictures(lapText(), picture));
      printRow(name("Peak resident memory, a lap with 2048 × 2048 publisher pictures"), mb(double(statusKb("VmHWM")) * 1024),
               "VmHWM; the start and end promo pictures and pop-ups all 2048 × 2048 (" +
                   fixed(double(std::filesystem::file_size(picture)) / 1024, 0) + " kB each on the wire); VmRSS sampled each frame peaked at " +
                   mb(double(walk.peakRssKb()) * 1024),
               "< 150 MB", statusKb("VmHWM") < 150 * 1024);
    }
    std::filesystem::remove(picture);
    SDL_Quit();
    return 0;
  }
  {
    Walk walk(width, height, Walk::Moments{{"first dress-up press", "press Mcc1"}, {"save", kSavePress}});
    walk.run(lapText());
    std::vector<double> longest;
    const Watch* worst = nullptr;
    for (const Watch* c : walk.changes()) {
      longest.push_back(c->longestMs);
      if (!worst || c->longestMs > worst->longestMs) worst = c;
      std::cout << "change\t" << name(c->what) << "\t" << fixed(c->longestMs, 1) << " ms\t"
                << (c->longestMs <= kTargetMs ? "yes" : "**no**") << "\n";
    }
    const double worstMs = worst ? worst->longestMs : 0;
    printRow(name("Screen change: longest frame, worst of " + std::to_string(longest.size())), fixed(worstMs, 1) + " ms",
             worst ? worst->what : "", "≤ 16 ms", worstMs <= kTargetMs);
    printRow(name("Screen change: longest frame, median"), fixed(median(longest), 1) + " ms",
             "paced lap of " + std::to_string(walk.frames()) + " frames", "≤ 16 ms", median(longest) <= kTargetMs);
    printWatch(name("First press of a dress-up item: longest frame"), walk.moments().empty() ? nullptr : walk.moments().front(),
               "page3's first item (Mcc1) revealed on her: the press and the 30 frames after, in the paced lap");
    const Watch* save = walk.moments().size() < 2 ? nullptr : walk.moments()[1];
    printWatch(name("The save on the final screen: longest frame"), save,
               "the scene recorded at the press (its picture drawn and encoded on a worker), the flash and the flight "
               "into the album: the press and the 30 frames after" +
                   (!save                  ? std::string()
                    : save->longestAt == 0 ? std::string("; the longest is the press's own")
                                           : "; the press's own frame " + fixed(save->pressFrameMs, 1) + " ms, the longest " +
                                                 std::to_string(save->longestAt) + " frames after it"));
    printFigure(name("The save on the final screen: press to the saved file"),
                walk.pressToSavedMs() < 0 ? "n/a" : fixed(walk.pressToSavedMs(), 1) + " ms",
                "until the save said the file was written, as the frame after it sees it");
    const std::string peak = "VmHWM; VmRSS sampled each frame peaked at " + mb(double(walk.peakRssKb()) * 1024);
    // A tablet's lap is held to what a tablet may give the game.
    if (named.empty()) printFigure("Peak resident memory (paced lap)", mb(double(statusKb("VmHWM")) * 1024), peak);
    else printRow(name("Peak resident memory (paced lap)"), mb(double(statusKb("VmHWM")) * 1024), peak, "< 150 MB",
                  statusKb("VmHWM") < 150 * 1024);
    printFigure(name("Peak texture memory (paced lap)"), mb(double(walk.peakTextureBytes())),
                "Renderer::stats().textureBytes");
  }
  {
    // The title tapped as soon as it shows (before any pop-up could cover it): the
    // instructions come before their drawings are decoded ahead.
    Walk walk(width, height);
    walk.run("http settings_start_800x600.txt body \"parents=on|privacy=off|case=2|load=5|show=3|small_id=|small_img=|"
             "xml_img_id=|img_img_url=\"\nexpect screen startPage\nwait 50\npress playBut\nwait 1000\n"
             "expect screen instPage\n");
    printWatch(name("Title tapped at once: longest frame"), walk.changes().empty() ? nullptr : walk.changes().front(),
               "the play button pressed 50 ms after launch: the press and the 30 frames after");
  }
  SDL_Quit();
  return 0;
}
