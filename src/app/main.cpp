// Velmora: a makeover game for young children.
#include <SDL.h>

#include <filesystem>

#include "app/fixture_game.h"
#include "app/run_app.h"

int main(int argc, char** argv) {
  velmora::app::AppPaths paths;
  char* base = SDL_GetBasePath();
  const std::filesystem::path here = base ? base : "./";
  SDL_free(base);
  paths.dataDir = (here / "data").string();
  paths.fontPath = VELMORA_FONT;
  return velmora::app::runApp(argc, argv, [](velmora::platform::Platform p, const velmora::app::AppPaths& at) {
    return std::make_unique<velmora::app::FixtureGame>(p, VELMORA_FIXTURE_OUT, at.fontPath);
  }, paths);
}
