/*
 * Renders in memory with a software renderer, so no window is needed, and reads the pixels back
 * before surface and renderer are destroyed.
 */
#include "stage/snapshot.h"

#include <SDL.h>

#include "stage/picture.h"
#include "stage/renderer.h"
#include "stage/stage.h"

namespace velmora::stage {

std::vector<std::uint8_t> snapshotJpeg(const Node& node, int width, int height, Rgba background, int quality) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {};
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::vector<std::uint8_t> jpeg;
  if (sdl) {
    {
      // The inner scope makes the Renderer drop its cached textures before the SDL renderer that
      // owns them goes.
      Renderer renderer(sdl);
      renderer.clear(background);
      renderer.draw(node, Transform{width / Stage::kWidth, height / Stage::kHeight, 0, 0}, /*ownTransform=*/false);
      SDL_RenderFlush(sdl);
      jpeg = encodeJpeg(readTarget(sdl), quality);
    }
    SDL_DestroyRenderer(sdl);
  }
  SDL_FreeSurface(surface);
  return jpeg;
}

}  // namespace velmora::stage
