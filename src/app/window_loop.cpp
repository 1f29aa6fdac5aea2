#include "app/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include "app/clock_gate.h"
#include "app/display_renderer.h"
#include "app/frame_counter.h"
#include "app/frame_pacer.h"
#include "app/scenario/runner.h"
#include "platform/desktop/house_adverts.h"
#include "platform/desktop/rating_dialog.h"
#include "stage/draw_signature.h"
#include "stage/renderer.h"

namespace velmora::app {
namespace {
// A long stall (a dragged window, a debugger) is not replayed as a burst of frames.
constexpr double kLongestStepMs = 100;
// How often the loop wakes while the app is in the background and draws nothing.
constexpr double kBackgroundStepMs = 30;
// Scenario frames run in one window frame while the clock is held from outside.
constexpr int kHeldStepsPerFrame = 4;

stage::Point toStage(int x, int y, int w, int h) {
  return {float(x) * stage::Stage::kWidth / float(std::max(1, w)), float(y) * stage::Stage::kHeight / float(std::max(1, h))};
}

// Milliseconds on the steady high-resolution clock, from the first call.
class Clock {
 public:
  double nowMs() const { return double(SDL_GetPerformanceCounter() - start_) * msPerTick_; }

 private:
  Uint64 start_ = SDL_GetPerformanceCounter();
  double msPerTick_ = 1000.0 / double(SDL_GetPerformanceFrequency());
};

}  // namespace

int runWindow(GameApi& game, ServiceSet& services, const CommandLine& cl, bool launched) {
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
  const DisplayRenderer display = createDisplayRenderer(window, dummy);
  SDL_Renderer* sdl = display.sdl;
  if (!sdl) {
    std::cerr << "velmora: cannot draw: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(window);
    return 2;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl, &info);
  SDL_DisplayMode mode{};
  const int refresh = SDL_GetWindowDisplayMode(window, &mode) == 0 ? mode.refresh_rate : 0;
  FramePacer pacer(refresh, display.vsyncAsked && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);
  FrameCounts counts;
  counts.refreshHz = pacer.refreshHz();
  counts.vsync = pacer.vsync();
  counts.renderer = info.name ? info.name : "?";
  std::cerr << "window: renderer " << counts.renderer << (counts.vsync ? " with" : " without") << " vsync, "
            << (refresh > 0 ? std::to_string(refresh) + " Hz" : "refresh unknown") << "\n";
  std::optional<FrameCounterFile> counterFile;
  if (!cl.frameCounter.empty()) counterFile.emplace(cl.frameCounter);
  std::optional<ClockGate> gate;
  if (!cl.clockGate.empty()) gate.emplace(cl.clockGate);
  counts.held = gate.has_value();

  int code = 0;
  {
    // Looks are made on the renderer's worker, and ahead for the next screen.
    stage::Renderer renderer(sdl, true);
    stage::Stage& st = game.stage();
    platform::HouseAdverts* ads = services.houseAdverts;
    platform::RatingDialog* rating = services.ratingDialog;
    if (!launched) game.launch();
    bool running = true, background = false;
    // Set when the window's pixels must be drawn again whatever the stage holds.
    bool mustDraw = true;
    stage::RedrawCheck stageCheck;
    std::uint64_t drawnOverlays = 0;
    int drawnW = -1, drawnH = -1;
    int systemPointer = -1;
    bool vsyncLogged = pacer.vsync();
    const Clock clock;
    double last = clock.nowMs();
    auto setBackground = [&](bool b) {
      if (b == background) return;
      background = b;
      if (b) game.onBackground();
      else game.onForeground(), mustDraw = true;
    };
    int w = 0, h = 0, ww = 0, wh = 0;
    auto measure = [&] {
      SDL_GetRendererOutputSize(sdl, &w, &h);
      SDL_GetWindowSize(window, &ww, &wh);
    };
    // The advert network's strip and screens lie over the game: they take their presses.
    auto pixel = [&](int x, int y) { return std::pair{x * w / std::max(1, ww), y * h / std::max(1, wh)}; };
    auto handle = [&](const SDL_Event& e) {
      switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEMOTION:
          counts.pointerX = e.motion.x, counts.pointerY = e.motion.y;
          st.pointerMove(toStage(e.motion.x, e.motion.y, ww, wh));
          break;
        case SDL_MOUSEBUTTONDOWN: {
          if (e.button.button != SDL_BUTTON_LEFT) break;
          counts.pointerX = e.button.x, counts.pointerY = e.button.y, ++counts.buttons;
          const auto [px, py] = pixel(e.button.x, e.button.y);
          if (rating && rating->pointerDown(px, py)) break;
          if (ads && ads->pointerDown(px, py)) break;
          st.pointerDown(toStage(e.button.x, e.button.y, ww, wh));
          break;
        }
        case SDL_MOUSEBUTTONUP: {
          if (e.button.button != SDL_BUTTON_LEFT) break;
          counts.pointerX = e.button.x, counts.pointerY = e.button.y, ++counts.buttons;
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
          switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false), mustDraw = true; break;
            // The window's pixels were lost or have a new size: what was presented is gone.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED: measure(), mustDraw = true; break;
            default: break;
          }
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: mustDraw = true; break;
        case SDL_APP_WILLENTERBACKGROUND: setBackground(true); break;
        case SDL_APP_DIDENTERFOREGROUND: setBackground(false); break;
        default: break;
      }
    };

    while (running && !game.leftApp()) {
      measure();
      // Input is taken as it comes while waiting for the frame to be due; no spinning.
      const double due = background ? clock.nowMs() + kBackgroundStepMs : pacer.nextFrameMs();
      while (running) {
        const double wait = due - clock.nowMs();
        SDL_Event e;
        // Whole milliseconds, rounded down: the last part is one look at the queue, not a spin.
        const int got = wait < 1.0 ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, int(wait));
        if (!got) {
          if (wait < 1.0) break;
          continue;
        }
        handle(e);
      }
      if (!running) break;

      // The virtual clock keeps real time whether or not the frame is drawn: timers, tweens
      // and sound stay in step on a still screen.
      const double now = clock.nowMs();
      if (gate) {
        // Held from outside: a scenario's frames, up to the moment the driver allows, a few
        // to a window frame so that a replay takes less than the time it plays.
        const double limit = gate->limitMs();
        for (int i = 0; i < kHeldStepsPerFrame && st.nowMs() < limit; ++i) {
          st.advanceTo(std::min(limit, st.nowMs() + kScenarioStepMs));
          services.http->poll();
          services.adverts->poll(st.nowMs());
        }
        counts.clockMs = st.nowMs();
      } else {
        st.advance(std::min(now - last, kLongestStepMs));
      }
      last = now;
      services.http->poll();
      services.adverts->poll(st.nowMs());
      const int pointer = st.systemPointerVisible() ? SDL_ENABLE : SDL_DISABLE;
      if (pointer != systemPointer) SDL_ShowCursor(systemPointer = pointer);

      bool presented = false;
      if (!background) {
        measure();
        const stage::Transform base{w / stage::Stage::kWidth, h / stage::Stage::kHeight, 0, 0};
        renderer.prepareAhead(st.drawings(), base);
        const std::uint64_t overlays = (ads ? ads->lookKey() : 0) * 0x9E3779B97F4A7C15ull ^ (rating ? rating->lookKey() : 0);
        // A picture stretched from another look until its own was made is drawn again too.
        if (mustDraw || w != drawnW || h != drawnH || overlays != drawnOverlays || renderer.drewStandIns())
          stageCheck.forget();
        // A frame in which nothing moved, changed or was pressed is already on the screen.
        if (stageCheck.changed(st.root())) {
          renderer.clear(stage::Rgba::hex(0x000000));
          renderer.draw(st.root(), base);
          if (ads) ads->draw(sdl, w, h);
          if (rating) rating->draw(sdl, w, h);
          ++counts.drawn;
          renderer.present();
          ++counts.presented;
          renderer.endFrame();
          stageCheck.markDrawn();
          drawnOverlays = overlays, drawnW = w, drawnH = h, mustDraw = false;
          presented = true;
        }
      }
      pacer.frameDone(clock.nowMs(), presented);
      if (vsyncLogged && !pacer.vsync()) {
        vsyncLogged = false;
        std::cerr << "window: presents do not wait for the display; pacing by the frame clock\n";
      }
      counts.vsync = pacer.vsync();
      if (counterFile) counterFile->update(counts);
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
