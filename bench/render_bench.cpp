// How long the software renderer takes for a busy screen, and for one full-stage picture
// copy (what saving the final look costs).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "stage/picture_node.h"
#include "stage/renderer.h"
#include "stage/stage.h"

using namespace velmora::stage;

namespace {
struct Scene {
  ClipLibrary library;
  Registry registry;
  DrawingSet drawings;
  std::unique_ptr<Stage> stage;

  Scene() {
    drawings.loadFolder(std::string(VELMORA_FIXTURE_OUT) + "/drawings");
    library.loadFolder(std::string(VELMORA_FIXTURE_OUT) + "/clips");
    stage = std::make_unique<Stage>(library, registry, drawings);
    // A full-stage background and 39 pictures of products, buttons and props over it.
    const char* kinds[] = {"star", "ring", "button", "swatch", "panel"};
    stage->root().addChild(std::make_unique<PictureNode>(*stage, "bg", drawings.picture("backdrop")));
    for (int i = 0; i < 39; ++i) {
      float ox = 0, oy = 0;
      auto pic = drawings.picture(kinds[i % 5], &ox, &oy);
      auto& n = stage->root().addChild(std::make_unique<PictureNode>(*stage, "p", pic, ox, oy));
      n.x = 60.0f + float(i % 8) * 95.0f;
      n.y = 80.0f + float(i / 8) * 110.0f;
      if (i % 7 == 0) n.filters = {ColorMatrix::adjust(0, -60, -80, -60)};  // a few tinted, as in a shop
    }
  }
};

void BM_RenderScreenOf40Pictures(benchmark::State& state) {
  Scene scene;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
  {
    Renderer r(sdl);
    for (auto _ : state) {
      r.clear(Rgba::hex(0xFFFFFF));
      r.draw(scene.stage->root(), Transform{});
      SDL_RenderFlush(sdl);
      r.endFrame();
    }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(s);
}
BENCHMARK(BM_RenderScreenOf40Pictures)->Unit(benchmark::kMillisecond);

void BM_FullStagePictureCopy(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    Picture copy = drawToPicture(scene.stage->root(), 800, 600, 1.0f, Rgba::hex(0xFFFFFF));
    benchmark::DoNotOptimize(copy.bytes());
  }
}
BENCHMARK(BM_FullStagePictureCopy)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
