// Start-up to the first presented frame, headless: services, the game and its clip library (the real game),
// the launch of the first screen, and that screen drawn once with the software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/game/velmora_game.h"
#include "app/service_set.h"
#include "stage/renderer.h"

using namespace velmora;

static void BM_StartupToFirstFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_Init(0);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGBA32);
  for (auto _ : state) {
    app::CommandLine cl;
    cl.headless = true;
    app::ServiceSet services = app::makeScriptedServices(cl);
    app::VelmoraGame game(services.bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA, VELMORA_FONT);
    game.launch();
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
    {
      stage::Renderer r(sdl);
      r.clear(stage::Rgba::hex(0));
      r.draw(game.stage().root(), stage::Transform{});
      r.present();
    }
    SDL_DestroyRenderer(sdl);
  }
  SDL_FreeSurface(s);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
