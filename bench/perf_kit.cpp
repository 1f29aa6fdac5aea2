#include "perf_kit.h"

#include "app/window_frame.h"
#include "stage/stage.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>

namespace velmora::perf {

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  // With an even count this is the upper middle, not an average: 1, 2, 3, 4 gives 3. The
  // reordering touches only the by-value copy.
  const auto mid = values.begin() + std::ptrdiff_t(values.size() / 2);
  std::nth_element(values.begin(), mid, values.end());
  return *mid;
}

double maximum(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

ScriptedGame::ScriptedGame(bool windowed, int width, int height)
    : services_(app::makeScriptedServices(app::CommandLine{})) {
  game_ = std::make_unique<app::VelmoraGame>(services_.bundle(), app::buildSettings(width, height, ""), VELMORA_DATA,
                                             VELMORA_FONT);
  game_->stage().setWindowed(windowed);
  app::ScenarioOptions options;
  options.scriptDir = VELMORA_SCENARIOS;
  options.screenWidth = width, options.screenHeight = height;
  // In a window nothing waits for a worker: a picture being made, a save, the album's store.
  options.waitForWorkers = !windowed;
  runner_ = std::make_unique<app::ScenarioRunner>(*game_, services_, options, log_);
}

ScriptedGame::~ScriptedGame() = default;

void ScriptedGame::run(const std::string& text) {
  if (runner_->runText(text) == 0) return;
  std::cerr << "perf: the scenario did not reach its state: " << log_.str() << "\n--- script:\n" << text << "\n";
  std::exit(1);
}

OffscreenTarget::OffscreenTarget(bool likeAWindow, int width, int height)
    : base_{float(width) / stage::Stage::kWidth, float(height) / stage::Stage::kHeight, 0, 0}, likeAWindow_(likeAWindow) {
  // Laid out as a window's surface most often is (XRGB), when it stands for one.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                            likeAWindow ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGBA32);
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    std::cerr << "perf: no software renderer: " << SDL_GetError() << "\n";
    std::exit(1);
  }
  // Like a window without a graphics processor: its frames drawn in bands.
  renderer_ = std::make_unique<stage::Renderer>(sdl_, likeAWindow, likeAWindow ? surface_ : nullptr);
}

OffscreenTarget::~OffscreenTarget() {
  renderer_.reset();  // its textures belong to the SDL renderer
  // Goes before the surface, which it draws into.
  SDL_DestroyRenderer(sdl_);
  SDL_FreeSurface(surface_);
}

void OffscreenTarget::drawFrame(const stage::Node& root, const std::function<void(SDL_Renderer*)>& overlay) {
  // As the window's frame does: a screen whose drawings are still being decoded keeps the
  // frame shown for a few frames.
  const bool whole = renderer_->prepare(root, base_);
  if (likeAWindow_ && !whole && held_ < app::WindowFrame::kMostHeldFrames) {
    ++held_;
  } else {
    held_ = 0;
    renderer_->clear(stage::Rgba::hex(0x000000));
    renderer_->render();
    if (overlay) overlay(sdl_);
    SDL_RenderFlush(sdl_);
    renderer_->endFrame();
  }
  // As the window loop does every iteration: the next screen's looks, a few at a time.
  renderer_->prepareAhead(root.stage().drawings(), base_);
}

std::size_t statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  // The colon must follow the name directly, so a mere prefix doesn't match. Parsing skips blanks
  // and stops at the unit: "VmRSS:   5120 kB" gives 5120. An absent field gives 0.
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::strtoull(line.c_str() + n + 1, nullptr, 10);
  return 0;
}

void printRow(const std::string& what, const std::string& value, const std::string& detail, const std::string& target,
              bool met, std::ostream& out) {
  out << "row\t" << what << "\t" << value << "\t" << detail << "\t" << target << "\t" << (met ? "yes" : "**no**")
            << "\n";
}

void printFigure(const std::string& what, const std::string& value, const std::string& detail) {
  // Dashes fill the target and met columns, keeping printRow's six fields.
  std::cout << "row\t" << what << "\t" << value << "\t" << detail << "\t-\t-\n";
}

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace velmora::perf
