#pragma once
// A software renderer drawing into a surface the test can read back, so drawing tests need no
// window or display.
#include <SDL.h>

#include <memory>

namespace velmora::testing {

class SoftwareScreen {
 public:
  SoftwareScreen(int w, int h)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface),
        renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr, SDL_DestroyRenderer) {}
  SDL_Renderer* renderer() const { return renderer_.get(); }
  // The whole screen in one 0xRRGGBB colour, as a game frame would leave it.
  void clear(unsigned rgb) {
    SDL_SetRenderDrawColor(renderer(), Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255);
    SDL_RenderClear(renderer());
  }
  // 0xRRGGBB of one pixel, after all drawing so far.
  unsigned pixel(int x, int y) {
    SDL_RenderFlush(renderer());
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b);
    return unsigned(r) << 16 | unsigned(g) << 8 | b;
  }

 private:
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
};

}  // namespace velmora::testing
