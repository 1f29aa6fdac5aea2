// Velmora: a makeover game for young children.
#include <SDL.h>

#include <filesystem>

#include "app/allocator.h"
#include "app/run_app.h"
#include "app/game/velmora_game.h"

int main(int argc, char** argv) {
  velmora::app::allocateAsTheGameDoes();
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
