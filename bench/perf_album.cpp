// An album of 500 saved looks opened over the title and paged through, drawn frame by frame
// at a window's pace (a frame every 16.7 ms of real time, the rest slept, so that the store's
// and the pictures' workers get the time they would get in play): for each page, the frames
// until its six small copies are all in and the longest frame's processor time on the game's
// thread; then one look full size. Memory against the same album holding a single look, open
// on its page (the least an album holds: with none it has no button to open it); each run in
// a process of its own, so that neither measures the other's memory.
//   velmora_perf_album [--looks N] [--pages N]
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>
#include <vector>

#include "app/press_point.h"
#include "app/allocator.h"
#include "perf_kit.h"
#include "platform/desktop/folder_album_store.h"
#include "stage/picture_node.h"

using namespace velmora;
using namespace velmora::perf;
namespace fs = std::filesystem;

namespace {

constexpr double kTargetMs = 16.0;
// A page's six small copies should all be in within this many frames of the press (a fifth
// of a second): the looks are read and decoded on workers, a few at a time.
constexpr int kPageFrames = 12;
constexpr double kMemoryMb = 20;

struct Memory {
  double residentMb = 0, heapMb = 0;
};

Memory memoryNow() {
  Memory m;
  m.residentMb = double(statusKb("VmRSS")) / 1024.0;
#if defined(__GLIBC__)
  m.heapMb = double(mallinfo2().uordblks + mallinfo2().hblkhd) / (1024.0 * 1024.0);
#endif
  return m;
}

// The game on its title screen over a save folder, drawn as a window draws it.
class AlbumRun {
 public:
  explicit AlbumRun(const fs::path& saves) {
    app::CommandLine cl;
    cl.saveDir = saves.string();
    cl.seed = 1;
    services_ = std::make_unique<app::ServiceSet>(app::makeScriptedServices(cl));
    game_ = std::make_unique<app::VelmoraGame>(services_->bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA,
                                               VELMORA_FONT);
    // As in a window: drawings decoded on the worker, never on the game's thread.
    game_->stage().setWindowed(true);
    game_->launch();
    next_ = Clock::now();
    // The title, its intro logo gone and its fetches settled.
    for (int i = 0; i < 300; ++i) frame();
  }

  // One frame: the clock a frame on, the services polled as the window polls them, the stage
  // drawn; then asleep until the next is due. Returns its processor time on this thread.
  double frame() {
    const double start = threadMs();
    stage::Stage& st = game_->stage();
    st.advance(kFrameMs);
    services_->http->poll();
    services_->adverts->poll(st.nowMs());
    services_->save->poll();
    services_->print->poll();
    services_->album->poll();
    target_.drawFrame(st.root());
    const double ms = threadMs() - start;
    next_ += std::chrono::microseconds(std::int64_t(kFrameMs * 1000));
    const auto now = Clock::now();
    if (next_ < now) next_ = now;
    std::this_thread::sleep_until(next_);
    return ms;
  }

  // A finger's tap on a clip, as the window hands it on (its cost counts to the next frame).
  double tap(const std::string& path) {
    // Where to tap is the bench's to find, not the game's work.
    const app::PressPoint p = app::findPressPoint(game_->stage(), path);
    if (!p.point) {
      std::cerr << "perf: tap " << path << ": " << p.whyNot << "\n";
      std::exit(1);
    }
    const double start = threadMs();
    game_->stage().pointerMove(*p.point);
    game_->stage().pointerDown(*p.point);
    game_->stage().pointerUp(*p.point);
    return threadMs() - start;
  }

  // Frames (after a tap costing `tapMs`) until `done` holds; their longest processor time.
  template <typename Done>
  std::pair<int, double> framesUntil(Done done, double tapMs, int most = 600) {
    double longest = tapMs;
    int frames = 0;
    for (; frames < most && !done(); ++frames) longest = std::max(longest, frame() + (frames == 0 ? tapMs : 0));
    return {frames, longest};
  }

  bool pageFull() const {
    const int looks = std::stoi(field("albumLooks"));
    const int page = std::stoi(field("albumPage")) - 1;
    const int onPage = std::min(6, looks - page * 6);
    for (int slot = 1; slot <= onPage; ++slot) {
      auto* pic = dynamic_cast<stage::PictureNode*>(
          game_->stage().root().findPath("albumMc.albumThumb" + std::to_string(slot) + ".pic"));
      if (!pic || !pic->visible || !pic->picture()) return false;
    }
    return true;
  }
  bool lookFull() const {
    auto* pic = dynamic_cast<stage::PictureNode*>(game_->stage().root().findPath("albumMc.albumFull.pic"));
    return pic && pic->picture() && pic->picture()->width() == 800;
  }
  std::string field(const std::string& name) const { return game_->field(name).value_or(""); }

 private:
  std::unique_ptr<app::ServiceSet> services_;
  std::unique_ptr<app::VelmoraGame> game_;
  OffscreenTarget target_{true};
  Clock::time_point next_;
};

// A folder of `n` copies of a real saved look, one saved a second after another.
fs::path folderOfLooks(int n) {
  const fs::path dir = fs::temp_directory_path() / ("velmora-perf-album-" + std::to_string(::getpid()) + "-" + std::to_string(n));
  fs::create_directories(dir);
  const fs::path look = fs::path(VELMORA_SOURCE) / "docs/screenshots/dressup/saved/Velmora.jpg";
  for (int i = 1; i <= n; ++i) {
    const fs::path to = dir / (i == 1 ? std::string("Velmora.jpg") : "Velmora (" + std::to_string(i) + ").jpg");
    fs::copy_file(look, to, fs::copy_options::overwrite_existing);
    fs::last_write_time(to, fs::file_time_type::clock::now() - std::chrono::seconds(n - i));
  }
  return dir;
}

// Runs `work` in a process of its own (so that neither run's memory is the other's) and hands
// back what it measured.
template <typename Work>
Memory inAProcessOfItsOwn(Work work) {
  int pipe_[2];
  if (::pipe(pipe_) != 0) return {};
  std::cout.flush();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_[0]);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(0);
    const Memory m = work();
    std::cout.flush();
    if (::write(pipe_[1], &m, sizeof m) != ssize_t(sizeof m)) std::_Exit(1);
    std::_Exit(0);
  }
  ::close(pipe_[1]);
  Memory m;
  const bool got = ::read(pipe_[0], &m, sizeof m) == ssize_t(sizeof m);
  ::close(pipe_[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!got) {
    std::cerr << "perf: a run of the album's bench gave no figures\n";
    std::exit(1);
  }
  return m;
}

// The memory of the title over an empty save folder: no album button, nothing open.
Memory titleAlone() {
  const fs::path dir = folderOfLooks(0);
  Memory m;
  {
    AlbumRun run(dir);
    for (int i = 0; i < 60; ++i) run.frame();
    m = memoryNow();
  }
  fs::remove_all(dir);
  return m;
}

// The memory of the game with an album of one look open over the title.
Memory oneLookAlbum() {
  const fs::path dir = folderOfLooks(1);
  Memory m;
  {
    AlbumRun run(dir);
    const double tapMs = run.tap("albumBut");
    run.framesUntil([&] { return run.pageFull(); }, tapMs);
    for (int i = 0; i < 60; ++i) run.frame();
    m = memoryNow();
  }
  fs::remove_all(dir);
  return m;
}

int option(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == name) return std::atoi(argv[i + 1]);
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  app::allocateAsTheGameDoes();
  const int looks = option(argc, argv, "--looks", 500), pages = option(argc, argv, "--pages", 20);
  const Memory title = inAProcessOfItsOwn(titleAlone);
  const Memory empty = inAProcessOfItsOwn(oneLookAlbum);
  inAProcessOfItsOwn([&] {
    const fs::path dir = folderOfLooks(looks);
    AlbumRun run(dir);
    if (run.field("albumLooks") != std::to_string(looks)) {
      std::cerr << "perf: the album found " << run.field("albumLooks") << " looks of " << looks << "\n";
      std::_Exit(1);
    }
    std::vector<double> fills, longest;
    // Opened, then page after page by the arrow.
    for (int page = 0; page < pages; ++page) {
      const double tapMs = run.tap(page == 0 ? "albumBut" : "albumMc.albumNext");
      const auto [frames, ms] = run.framesUntil([&] { return run.pageFull(); }, tapMs);
      fills.push_back(frames);
      longest.push_back(ms);
      // The page is looked at a little while before the next.
      for (int i = 0; i < 6; ++i) longest.back() = std::max(longest.back(), run.frame());
    }
    // The frames it opens in are the first to draw the album's own artwork (its page, buttons
    // and frames: decoded and made on the workers, uploaded then); the pages after it bring
    // only small copies.
    const double openFrame = longest.front();
    const std::vector<double> paging(longest.begin() + 1, longest.end());
    const double worstFill = maximum(fills), worstFrame = maximum(paging);
    printRow("Album of " + std::to_string(looks) + ": frames until a page's six looks are in, worst of " +
                 std::to_string(pages) + " pages",
             fixed(worstFill, 0) + " frames", "median " + fixed(median(fills), 0) + " (" +
                 fixed(median(fills) * kFrameMs, 0) + " ms) at 60 frames a second; opened, then page by page",
             "≤ " + std::to_string(kPageFrames) + " frames", worstFill <= kPageFrames);
    printRow("Album of " + std::to_string(looks) + ": longest frame while its pages fill, page by page",
             fixed(worstFrame, 2) + " ms", "the game thread's processor time, median of pages " + fixed(median(paging), 2) +
                 " ms; " + run.field("albumThumbnails") + " small copies kept, " +
                 fixed(std::stod(run.field("albumThumbnailBytes")) / 1048576.0, 1) + " MB",
             "≤ 16 ms", worstFrame <= kTargetMs);
    printRow("Album of " + std::to_string(looks) + ": longest frame as it opens", fixed(openFrame, 2) + " ms",
             "until its first page is in: its own artwork comes then, as it rises onto the stage", "≤ 16 ms",
             openFrame <= kTargetMs);
    const double tapMs = run.tap("albumMc.albumThumb1");
    const auto [lookFrames, lookMs] = run.framesUntil([&] { return run.lookFull(); }, tapMs);
    printFigure("Album of " + std::to_string(looks) + ": one look full size", fixed(lookFrames, 0) + " frames",
                "until the whole picture shows (its small copy stands in); longest frame " + fixed(lookMs, 2) + " ms");
    for (int i = 0; i < 30; ++i) run.frame();
    const Memory full = memoryNow();
    printRow("Album of " + std::to_string(looks) + ": resident memory over an album of one look",
             "+" + fixed(full.residentMb - empty.residentMb, 1) + " MB",
             fixed(full.residentMb, 1) + " MB against " + fixed(empty.residentMb, 1) + " MB (heap in use +" +
                 fixed(full.heapMb - empty.heapMb, 1) + " MB), after " + std::to_string(pages) +
                 " pages and a look; the title with no album " + fixed(title.residentMb, 1) + " MB",
             "≤ 20 MB", full.residentMb - empty.residentMb <= kMemoryMb);
    fs::remove_all(dir);
    return full;
  });
  return 0;
}
