#pragma once
// What the performance programs share: the real game on the scripted services, driven by
// scenario text; an 800 x 600 off-screen target drawn by SDL's software renderer; timing,
// medians, the process's memory, and the rows they print for bench/perf.sh.
#include <chrono>
#include <cstddef>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/velmora_game.h"
#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "stage/renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace velmora::perf {

using Clock = std::chrono::steady_clock;
inline constexpr double kFrameMs = 1000.0 / 60.0;

double msSince(Clock::time_point start);
// The calling thread's processor time: a frame's cost without the time other work on the
// machine took the processor away.
double threadMs();
double median(std::vector<double> values);
double maximum(const std::vector<double>& values);

// The game as a scripted run sees it: doubles for network, adverts and sound.
class ScriptedGame {
 public:
  // `windowed`: the game is told it is drawn in a window (it decodes the next screen ahead)
  // and its workers answer when they are done, as there;
  // `width` x `height`: the device's pixels (a tablet's banner, the display's scale).
  explicit ScriptedGame(bool windowed = false, int width = 800, int height = 600);
  ~ScriptedGame();
  // Runs more scenario text on the same game; on a failed line prints the runner's
  // message and exits the program, since every later figure would be of the wrong state.
  void run(const std::string& text);
  app::VelmoraGame& game() { return *game_; }
  stage::Stage& stage() { return game_->stage(); }
  app::ServiceSet& services() { return services_; }

 private:
  app::ServiceSet services_;
  std::unique_ptr<app::VelmoraGame> game_;
  std::ostringstream log_;
  std::unique_ptr<app::ScenarioRunner> runner_;
};

// The stage drawn as a frame is drawn: clear, draw, flush, let go of looks unused lately,
// prepare the next screen's.
class OffscreenTarget {
 public:
  // `likeAWindow`: looks made on the renderer's worker and ahead, and a frame that is not
  // whole yet kept back a few frames, as in a window. The stage is stretched to `width` x
  // `height` pixels.
  explicit OffscreenTarget(bool likeAWindow = false, int width = 800, int height = 600);
  ~OffscreenTarget();
  // `overlay` draws over the stage (the desktop's rating prompt, say).
  void drawFrame(const stage::Node& root, const std::function<void(SDL_Renderer*)>& overlay = {});
  SDL_Renderer* sdl() { return sdl_; }
  const stage::RenderStats& stats() const { return renderer_->stats(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<stage::Renderer> renderer_;
  stage::Transform base_;
  bool likeAWindow_ = false;
  int held_ = 0;
};

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM").
std::size_t statusKb(const char* field);

// One row of the results table: what, its figure, detail, target, and whether it is met.
void printRow(const std::string& what, const std::string& value, const std::string& detail, const std::string& target,
              bool met, std::ostream& out = std::cout);
// A row with no target: a figure to watch.
void printFigure(const std::string& what, const std::string& value, const std::string& detail);
std::string fixed(double v, int decimals);

}  // namespace velmora::perf
