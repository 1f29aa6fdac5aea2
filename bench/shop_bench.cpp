// How long the software renderer takes for the busiest shop: the spa shop with its four
// palettes in, the sparkles playing and the dream bubble open, one frame of the clock apart.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/game/velmora_game.h"
#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "stage/draw_signature.h"
#include "stage/renderer.h"

using namespace velmora;

namespace {
const char* kToTheSpaShop = R"(http settings_start_800x600.txt body "parents=on|privacy=off|case=2|load=0|show=3|small_id=|small_img=|xml_img_id=|img_img_url="
wait 100
press playBut
wait 1000
press playBut1
wait 3000
press b1
press purchase1
press c1
press purchase2
press d1
press purchase3
press e1
press purchase4
wait 1200
press nextbtn2
wait 800
press purbtn1
press purchaseMc1
wait 1000
press skipBut1
wait 800
press purbtn2
press purchaseMc2
wait 1000
press skipBut2
wait 800
press purbtn3
wait 100
press skipBut8
wait 2000
press f3
press g5
expect pose dreamMc 2
)";

// The real game on the scripted services, played to the busiest shop.
struct AtTheSpaShop {
  app::ServiceSet services = (SDL_Init(0), app::makeScriptedServices(app::CommandLine{}));
  std::unique_ptr<app::VelmoraGame> game = std::make_unique<app::VelmoraGame>(
      services.bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA, VELMORA_FONT);
  bool reached(benchmark::State& state) {
    std::ostringstream out;
    app::ScenarioRunner runner(*game, services, app::ScenarioOptions{}, out);
    if (runner.runText(kToTheSpaShop) == 0) return true;
    state.SkipWithError(out.str().c_str());
    return false;
  }
};

void BM_RenderBusiestShop(benchmark::State& state) {
  AtTheSpaShop at;
  if (!at.reached(state)) return;
  app::VelmoraGame& game = *at.game;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
  {
    stage::Renderer r(sdl);
    for (auto _ : state) {
      game.stage().advance(1000.0 / 30.0);
      r.clear(stage::Rgba::hex(0x000000));
      r.draw(game.stage().root(), stage::Transform{});
      SDL_RenderFlush(sdl);
      r.endFrame();
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(s);
}
BENCHMARK(BM_RenderBusiestShop)->Unit(benchmark::kMillisecond)->Iterations(60);

// What the window pays each frame to learn whether the same shop needs drawing at all.
void BM_DrawSignatureBusiestShop(benchmark::State& state) {
  AtTheSpaShop at;
  if (!at.reached(state)) return;
  app::VelmoraGame& game = *at.game;
  std::size_t nodes = 0;
  std::vector<const stage::Node*> stack{&game.stage().root()};
  while (!stack.empty()) {
    const stage::Node* n = stack.back();
    stack.pop_back();
    ++nodes;
    for (auto& c : n->children()) stack.push_back(c.get());
  }
  for (auto _ : state) benchmark::DoNotOptimize(stage::drawSignature(game.stage().root()));
  state.counters["nodes"] = double(nodes);
}
BENCHMARK(BM_DrawSignatureBusiestShop)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
