#pragma once
// Chooses how the window is drawn. A graphics processor draws through SDL's accelerated
// renderer with vsync; without one (a virtual display, a machine with no GPU driver) the
// GL library would only emulate it in software at the cost of about 90 MB of resident
// memory, so the game draws with SDL's own software renderer into the window, which is fast
// because every picture is copied pixel for pixel. SDL_RENDER_DRIVER still overrides.
struct SDL_Renderer;
struct SDL_Window;

namespace velmora::app {

struct DisplayRenderer {
  SDL_Renderer* sdl = nullptr;
  bool accelerated = false;
  bool vsyncAsked = false;
};

// Whether this machine has a graphics processor a GL driver can use.
bool hasGraphicsProcessor();

// Creates the window's renderer (null sdl when nothing can draw; SDL_GetError says why).
DisplayRenderer createDisplayRenderer(SDL_Window* window, bool dummyVideo);

}  // namespace velmora::app
