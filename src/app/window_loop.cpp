#include "app/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/clock_gate.h"
#include "app/display_renderer.h"
#include "app/frame_counter.h"
#include "app/frame_pacer.h"
#include "app/window_frame.h"
#include "app/x11_errors.h"
#include "platform/desktop/house_adverts.h"
#include "platform/desktop/rating_dialog.h"
#include "stage/renderer.h"

namespace velmora::app {
namespace {
// How often the loop wakes while the app is in the background and draws nothing.
constexpr double kBackgroundStepMs = 30;
// Scenario frames run in one window frame while the clock is held from outside.
constexpr int kHeldStepsPerFrame = 4;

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
  // The game takes no typed text, so the table of composed characters that X reads when the
  // window's input method opens (thousands of lines, a good part of opening the display) is
  // left empty, unless the user names one of their own.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  keepLateWakeUpsFromEndingTheGame();
  const bool noVideo = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0;
  // With no display to reach SDL falls back to drawing off the screen, where nobody would see
  // the game; unless someone asked for that driver, it is no display either.
  const std::string driver = noVideo ? "" : SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (noVideo || (driver == "offscreen" && !SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
    std::cerr << "velmora: no display (" << (noVideo ? SDL_GetError() : "none could be reached")
              << "). Run headless with a scenario:\n"
              << "  velmora --headless --script tests/scenarios/<name>.txt\n";
    if (!noVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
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
  const bool dummy = driver == "dummy";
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
  bool counterFailed = false;
  if (!cl.frameCounter.empty()) counterFile.emplace(cl.frameCounter);
  std::optional<ClockGate> gate;
  if (!cl.clockGate.empty()) gate.emplace(cl.clockGate);
  counts.held = gate.has_value();

  int code = 0;
  {
    // Looks are made on the renderer's worker, and ahead for the next screen.
    stage::Renderer renderer(sdl, true);
    WindowFrame frame({game, window, sdl, renderer, *services.http, *services.adverts, *services.save,
                       *services.print, *services.album, services.houseAdverts, services.ratingDialog});
    if (!launched) game.launch();
    bool running = true;
    bool vsyncLogged = pacer.vsync();
    const Clock clock;
    double last = clock.nowMs();
    auto handle = [&](const SDL_Event& e) {
      switch (e.type) {
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST: frame.setBackground(true); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED: frame.setBackground(false), frame.mustDraw(); break;
            default: break;
          }
          break;
        case SDL_APP_WILLENTERBACKGROUND: frame.setBackground(true); break;
        case SDL_APP_DIDENTERFOREGROUND: frame.setBackground(false); break;
        default: break;
      }
      // A back key the game did not take does what the device does with it: leave.
      if (frame.handle(e) != WindowFrame::Input::Taken) running = false;
    };

    while (running && !game.leftApp()) {
      // Input is taken as it comes while waiting for the frame to be due; no spinning.
      const double due = frame.background() ? clock.nowMs() + kBackgroundStepMs : pacer.nextFrameMs();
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

      const double now = clock.nowMs();
      if (gate) {
        // Held from outside: a scenario's frames, up to the moment the driver allows, a few
        // to a window frame so that a replay takes less than the time it plays.
        const bool wasUnreadable = gate->unreadable();
        frame.advanceHeld(gate->limitMs(), kHeldStepsPerFrame);
        if (gate->unreadable() && !wasUnreadable)
          std::cerr << "window: --clock-gate " << cl.clockGate << " holds no number now; the clock stays at "
                    << game.stage().nowMs() << " ms\n";
        counts.clockMs = game.stage().nowMs();
        counts.pointerX = frame.pointerX(), counts.pointerY = frame.pointerY(), counts.buttons = frame.buttons(),
        counts.keys = frame.keys();
      } else {
        frame.advance(now - last);
      }
      last = now;

      const bool presented = frame.draw();
      if (presented) ++counts.drawn, ++counts.presented;
      pacer.frameDone(clock.nowMs(), presented);
      if (vsyncLogged && !pacer.vsync()) {
        vsyncLogged = false;
        std::cerr << "window: presents do not wait for the display; pacing by the frame clock\n";
      }
      counts.vsync = pacer.vsync();
      if (counterFile && !counterFile->update(counts) && !counterFailed) {
        counterFailed = true;  // said once; the window goes on
        std::cerr << "window: cannot write --frame-counter " << cl.frameCounter << "\n";
      }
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
