// The floor of the software renderer, and what a frame of each screen's busiest state costs
// measured against it, in one process.
//   velmora_perf_screens [FRAMES]
//   velmora_perf_screens --check   only walks the lap and reaches every state (for ctest)
// The floor: one 800 x 600 RGBA texture copied with blending over the whole target, the
// least a frame that covers the stage can cost. A state's frame: one 60 Hz step of the
// stage and its draw (clear, draw, flush, end of frame). Both are timed in the thread's
// processor time, so that a machine busy with other work changes the figures little.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "perf_kit.h"
#include "perf_route.h"
#include "platform/desktop/doubles/recording_rating_prompt.h"
#include "platform/desktop/rating_dialog.h"

using namespace velmora;
using namespace velmora::perf;

namespace {

constexpr double kTargetRatio = 3.0;
// Drawn before measuring: the looks of the state get uploaded and cached as in play.
constexpr int kWarmUpFrames = 30;

double floorMs(int copies) {
  OffscreenTarget target;
  SDL_Texture* tex = SDL_CreateTexture(target.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 800, 600);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // Half-transparent pixels, so that every pixel takes the blending path.
  std::vector<Uint32> pixels(800 * 600);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80000000u | Uint32(i * 2654435761u & 0xFFFFFFu);
  SDL_UpdateTexture(tex, nullptr, pixels.data(), 800 * 4);
  std::vector<double> ms;
  for (int i = 0; i < copies + 20; ++i) {
    const double t = threadMs();
    SDL_RenderCopy(target.sdl(), tex, nullptr, nullptr);
    SDL_RenderFlush(target.sdl());
    if (i >= 20) ms.push_back(threadMs() - t);
  }
  SDL_DestroyTexture(tex);
  return median(ms);
}

// Prints the state's row and returns the floor it was measured against.
double measureState(const BusyState& state, int frames, std::ostream& out) {
  ScriptedGame g;
  g.run(stateText(state));
  // The floor again, right before: on a machine that is busy with other work the ratio
  // compares like with like.
  const double floor = floorMs(100);
  OffscreenTarget target;
  // The prompt the game asked for, as a window draws it over the game.
  std::optional<platform::RatingDialog> prompt;
  if (state.ratingPrompt) {
    const platform::RecordingRatingPrompt& asked = *g.services().recordingRating;
    if (asked.timesShown() != 1) {
      std::cerr << "perf: " << state.name << ": the game did not ask for the rating prompt\n";
      std::exit(1);
    }
    prompt.emplace(platform::RatingDialog::Options{VELMORA_FONT, "", nullptr, nullptr});
    prompt->show(asked.lastTitle(), asked.lastMessage());
  }
  const auto overlay = [&](SDL_Renderer* sdl) {
    if (prompt) prompt->draw(sdl, 800, 600);
  };
  std::vector<double> ms, calls, changes, uploads;
  for (int i = 0; i < kWarmUpFrames + frames; ++i) {
    const double t = threadMs();
    g.stage().advance(kFrameMs);
    target.drawFrame(g.stage().root(), overlay);
    if (i < kWarmUpFrames) continue;
    ms.push_back(threadMs() - t);
    calls.push_back(target.stats().drawCalls);
    changes.push_back(target.stats().textureChanges);
    uploads.push_back(target.stats().uploads);
  }
  if (prompt) prompt->releaseTextures();  // before the target's renderer goes
  const double frame = median(ms), ratio = frame / floor;
  printRow("Frame: " + std::string(state.name), fixed(ratio, 2) + " × floor",
           fixed(frame, 2) + " ms (floor " + fixed(floor, 2) + " ms); " + fixed(median(calls), 0) + " draw calls, " +
               fixed(median(changes), 0) + " texture changes, " + fixed(median(uploads), 0) + " uploads",
           "≤ " + fixed(kTargetRatio, 0) + " × floor", ratio <= kTargetRatio, out);
  return floor;
}

}  // namespace

int main(int argc, char** argv) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_Init(0);
  if (argc > 1 && std::string(argv[1]) == "--check") {
    // The scenarios exit the program on the first line that fails.
    ScriptedGame().run(lapText());
    for (const BusyState& state : busyStates()) ScriptedGame().run(stateText(state));
    std::cout << "the lap and all " << busyStates().size() << " states are reached\n";
    return 0;
  }
  const int frames = argc > 1 ? std::atoi(argv[1]) : 120;
  std::vector<double> floors;
  std::ostringstream rows;  // after the floor's row, which needs them all
  for (const BusyState& state : busyStates()) floors.push_back(measureState(state, frames, rows));
  printFigure("Floor: one 800 × 600 blended copy", fixed(median(floors), 3) + " ms",
              "software renderer; median of " + std::to_string(floors.size()) +
                  " floors of 100 copies, each measured just before a state below and the state's ratio taken "
                  "against it; all times are the thread's processor time");
  std::cout << rows.str();
  SDL_Quit();
  return 0;
}
