#pragma once
// An off-screen target of SDL's software renderer at the stage's size, in the RGBA layout of a
// saved picture: what a window draws into, read back with no display.
#include <SDL.h>

#include "stage/renderer.h"

namespace velmora::testing {

struct SoftwareTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  SoftwareTarget() = default;
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
  ~SoftwareTarget() {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  stage::Picture frame() {
    SDL_RenderFlush(sdl);
    return stage::readTarget(sdl);
  }
};

}  // namespace velmora::testing
