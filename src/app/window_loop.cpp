#include "app/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "platform/desktop/house_adverts.h"
#include "platform/desktop/rating_dialog.h"
#include "stage/renderer.h"

namespace velmora::app {
namespace {
stage::Point toStage(int x, int y, int w, int h) {
  return {float(x) * stage::Stage::kWidth / float(std::max(1, w)), float(y) * stage::Stage::kHeight / float(std::max(1, h))};
}
}  // namespace

int runWindow(GameApi& game, ServiceSet& services, const CommandLine& cl) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "velmora: no display (" << SDL_GetError() << "). Run headless with a scenario:\n"
              << "  velmora --headless --script tests/scenarios/<name>.txt\n";
    return 2;
  }
  // Nearest-pixel scaling of the stretched stage; read when textures are made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_Window* window = SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cl.screenWidth,
                                        cl.screenHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::cerr << "velmora: cannot open a window: " << SDL_GetError() << "\n";
    return 2;
  }
  const bool dummy = std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "dummy";
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, dummy ? 0 : SDL_RENDERER_PRESENTVSYNC);
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    std::cerr << "velmora: cannot draw: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(window);
    return 2;
  }
  int code = 0;
  {
    stage::Renderer renderer(sdl);
    stage::Stage& st = game.stage();
    game.launch();
    bool running = true, background = false;
    Uint64 last = SDL_GetTicks64();
    auto setBackground = [&](bool b) {
      if (b == background) return;
      background = b;
      if (b) game.onBackground();
      else game.onForeground();
    };
    while (running && !game.leftApp()) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(sdl, &w, &h);
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window, &ww, &wh);
      platform::HouseAdverts* ads = services.houseAdverts;
      platform::RatingDialog* rating = services.ratingDialog;
      // The advert network's strip and screens lie over the game: they take their presses.
      auto pixel = [&](int x, int y) { return std::pair{x * w / std::max(1, ww), y * h / std::max(1, wh)}; };
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        switch (e.type) {
          case SDL_QUIT: running = false; break;
          case SDL_MOUSEMOTION: st.pointerMove(toStage(e.motion.x, e.motion.y, ww, wh)); break;
          case SDL_MOUSEBUTTONDOWN: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            const auto [px, py] = pixel(e.button.x, e.button.y);
            if (rating && rating->pointerDown(px, py)) break;
            if (ads && ads->pointerDown(px, py)) break;
            st.pointerDown(toStage(e.button.x, e.button.y, ww, wh));
            break;
          }
          case SDL_MOUSEBUTTONUP: {
            if (e.button.button != SDL_BUTTON_LEFT) break;
            const auto [px, py] = pixel(e.button.x, e.button.y);
            if (rating && rating->pointerUp(px, py)) break;
            if (ads && ads->pointerUp(px, py)) break;
            st.pointerUp(toStage(e.button.x, e.button.y, ww, wh));
            break;
          }
          case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            const bool back = e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK;
            if (back && rating && rating->backKey()) break;  // the dialog on top takes it
            const bool taken = st.keyDown(back ? stage::KeyCode::Back : stage::KeyCode::Other, int(e.key.keysym.sym));
            // A back key the game did not take does what the device does with it: leave.
            if (back && !taken) running = false;
            break;
          }
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
              setBackground(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
              setBackground(false);
            break;
          case SDL_APP_WILLENTERBACKGROUND: setBackground(true); break;
          case SDL_APP_DIDENTERFOREGROUND: setBackground(false); break;
          default: break;
        }
      }
      const Uint64 now = SDL_GetTicks64();
      // A long stall (a dragged window, a debugger) is not replayed as a burst of frames.
      const double dt = double(std::min<Uint64>(now - last, 100));
      last = now;
      st.advance(dt);
      services.http->poll();
      services.adverts->poll(st.nowMs());
      SDL_ShowCursor(st.systemPointerVisible() ? SDL_ENABLE : SDL_DISABLE);
      if (!background) {
        renderer.clear(stage::Rgba::hex(0x000000));
        renderer.draw(st.root(), stage::Transform{w / stage::Stage::kWidth, h / stage::Stage::kHeight, 0, 0});
        if (ads) ads->draw(sdl, w, h);
        if (rating) rating->draw(sdl, w, h);
        renderer.present();
        renderer.endFrame();
      }
      if (dummy || background) SDL_Delay(dummy ? 16 : 30);
    }
  }
  // The overlays' textures belong to this renderer.
  if (services.houseAdverts) services.houseAdverts->releaseTextures();
  if (services.ratingDialog) services.ratingDialog->releaseTextures();
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  return code;
}

}  // namespace velmora::app
