// Velmora: a makeover game for young children.
#include <SDL.h>

#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/run_app.h"
#include "app/game/velmora_game.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // A screen's pictures are large and go when it is left: give their memory back to the
  // system when they are freed, instead of the allocator keeping it (by default it raises
  // this threshold after each large free, and keeps ever larger blocks for later).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  velmora::app::AppPaths paths;
  char* base = SDL_GetBasePath();
  const std::filesystem::path here = base ? base : "./";
  SDL_free(base);
  paths.dataDir = (here / "data").string();
  paths.fontPath = VELMORA_FONT;
  using namespace velmora;
  return app::runApp(argc, argv, [](platform::Platform p, const app::AppPaths& at, const app::CommandLine& cl) {
    shell::BuildSettings settings = app::buildSettings(cl.screenWidth, cl.screenHeight, cl.publisher);
    if (cl.parentalGate) settings.parentalGate = true;  // a build with the gate keeps it whatever the flags
    return std::make_unique<app::VelmoraGame>(p, std::move(settings), at.dataDir, at.fontPath);
  }, paths);
}
