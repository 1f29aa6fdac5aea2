// Start-up to the first presented frame, headless: the services, the game and its clip
// library, the launch of the first screen, and that screen drawn once by the software
// renderer. Each run in full, from nothing; the median of several.
//   velmora_perf_startup [RUNS]
#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "perf_kit.h"

using namespace velmora;
using namespace velmora::perf;

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_Init(0);
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto t = Clock::now();
    app::CommandLine cl;
    cl.headless = true;
    app::ServiceSet services = app::makeScriptedServices(cl);
    app::VelmoraGame game(services.bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA, VELMORA_FONT);
    game.launch();
    OffscreenTarget target;
    target.drawFrame(game.stage().root());
    ms.push_back(msSince(t));
  }
  const double m = median(ms);
  printRow("Start-up to the first frame (headless)", fixed(m, 1) + " ms",
           "median of " + std::to_string(runs) + ", slowest " + fixed(maximum(ms), 1) + " ms", "< 100 ms", m < 100);
  SDL_Quit();
  return 0;
}
