#include "app/display_renderer.h"

#include <SDL.h>

#include <filesystem>
#include <string>

namespace velmora::app {

bool hasGraphicsProcessor() {
#if defined(__linux__) && !defined(__ANDROID__)
  // A GPU driver shows itself as a render node (Mesa, AMD, Intel) or as NVIDIA's device.
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0 || e.path().filename().string().rfind("card", 0) == 0)
      return true;
  return fs::exists("/dev/nvidia0", ec);
#else
  return true;
#endif
}

DisplayRenderer createDisplayRenderer(SDL_Window* window, bool dummyVideo) {
  DisplayRenderer out;
  const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool gpu = !dummyVideo && (forced ? std::string(forced) != "software" : hasGraphicsProcessor());
  if (gpu) {
    out.sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    out.accelerated = out.vsyncAsked = out.sdl != nullptr;
  }
  if (!out.sdl) {
    // The window's own surface, presented without a GL context behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    out.sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  return out;
}

}  // namespace velmora::app
