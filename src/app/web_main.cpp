// Velmora in a web browser. The browser owns the loop: each animation frame runs one frame of
// the game (input, the clock, the network, the draw) and returns; nothing here ever waits.
// The data (drawings, clips, sounds, the font) is packed beside the program and mounted at /.
#include <SDL.h>
#include <emscripten.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "app/game/velmora_game.h"
#include "platform/desktop/desktop_url_opener.h"
#include "platform/desktop/house_adverts.h"
#include "platform/desktop/log_analytics.h"
#include "platform/desktop/rating_dialog.h"
#include "platform/sound/mixer_sound.h"
#include "platform/web/web_http_client.h"
#include "platform/web/web_services.h"
#include "stage/draw_signature.h"
#include "stage/renderer.h"

extern "C" {
void velmora_web_show_screen(const char* label);
void velmora_web_first_frame();
void velmora_web_frame_ms(double ms, int drawn);
char* velmora_web_origin();
char* velmora_web_query(const char* name);
}

namespace velmora::app {
namespace {

constexpr const char* kDataDir = "/data";
constexpr const char* kFontPath = "/font/Quicksand-Bold.ttf";
// A tab that was hidden, or a long stall, is not replayed as a burst of frames.
constexpr double kLongestStepMs = 100;
// A held clock moves in a scenario's frames, a few to a browser frame.
constexpr double kHeldStepMs = 1000.0 / 30.0;
constexpr int kHeldStepsPerFrame = 8;

std::string takeText(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

// `?publisher=URL` points the game at another publisher; by default it is the page's own server.
std::string publisherAddress() {
  const std::string asked = takeText(velmora_web_query("publisher"));
  return asked.empty() ? takeText(velmora_web_origin()) : asked;
}

// `?ads=none|fail` as the desktop's flag: what the house advert network does.
platform::HouseAdverts::Options::Fill advertFill() {
  const std::string asked = takeText(velmora_web_query("ads"));
  if (asked == "none") return platform::HouseAdverts::Options::Fill::None;
  if (asked == "fail") return platform::HouseAdverts::Options::Fill::Fail;
  return platform::HouseAdverts::Options::Fill::Fill;
}

stage::Point toStage(int x, int y, int w, int h) {
  return {float(x) * stage::Stage::kWidth / float(std::max(1, w)), float(y) * stage::Stage::kHeight / float(std::max(1, h))};
}

// The browser's services, the game on them, and the window's state between frames.
struct WebApp {
  std::unique_ptr<platform::WebHttpClient> http;
  std::unique_ptr<platform::MixerSound> sound;
  std::unique_ptr<platform::HouseAdverts> adverts;
  std::unique_ptr<platform::LogAnalytics> analytics;
  std::unique_ptr<platform::DesktopUrlOpener> urls;
  std::unique_ptr<platform::RatingDialog> rating;
  std::unique_ptr<platform::DownloadSaveDialog> save;
  std::unique_ptr<platform::BrowserPrintJob> print;
  std::unique_ptr<platform::SeededRandom> random;
  std::unique_ptr<VelmoraGame> game;

  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<stage::Renderer> renderer;
  stage::RedrawCheck stageCheck;
  std::uint64_t drawnOverlays = 0;
  int drawnW = -1, drawnH = -1;
  int w = 0, h = 0, ww = 0, wh = 0;
  int systemPointer = -1;
  bool mustDraw = true, background = false, firstFrame = true, over = false;
  double last = 0;
  std::string label;
  // `?clock=held`: the clock moves only as far as the page allows (a test's waits), in a
  // scenario's frames, so that a browser run plays exactly as the same script headless.
  bool held = false;
  int buttons = 0, moves = 0;

  void measure() {
    SDL_GetRendererOutputSize(sdl, &w, &h);
    SDL_GetWindowSize(window, &ww, &wh);
  }

  void setBackground(bool b) {
    if (b == background) return;
    background = b;
    if (b) game->onBackground();
    else game->onForeground(), mustDraw = true;
  }

  std::pair<int, int> pixel(int x, int y) const { return {x * w / std::max(1, ww), y * h / std::max(1, wh)}; }

  // The window loop's input handling: the overlays on top take their presses first.
  void handle(const SDL_Event& e) {
    stage::Stage& st = game->stage();
    switch (e.type) {
      case SDL_MOUSEMOTION:
        ++moves;
        st.pointerMove(toStage(e.motion.x, e.motion.y, ww, wh));
        break;
      case SDL_MOUSEBUTTONDOWN: {
        if (e.button.button != SDL_BUTTON_LEFT) break;
        ++buttons;
        const auto [px, py] = pixel(e.button.x, e.button.y);
        if (rating->pointerDown(px, py) || adverts->pointerDown(px, py)) break;
        st.pointerDown(toStage(e.button.x, e.button.y, ww, wh));
        break;
      }
      case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT) break;
        ++buttons;
        const auto [px, py] = pixel(e.button.x, e.button.y);
        if (rating->pointerUp(px, py) || adverts->pointerUp(px, py)) break;
        st.pointerUp(toStage(e.button.x, e.button.y, ww, wh));
        break;
      }
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        const bool back = e.key.keysym.sym == SDLK_ESCAPE;
        if (back && rating->backKey()) break;
        // A page cannot leave itself: a back key the game does not take does nothing.
        st.keyDown(back ? stage::KeyCode::Back : stage::KeyCode::Other, int(e.key.keysym.sym));
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED: setBackground(true); break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED: setBackground(false); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_EXPOSED: mustDraw = true; break;
          default: break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: mustDraw = true; break;
      default: break;
    }
  }

  void frame() {
    const double start = emscripten_get_now();
    measure();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    stage::Stage& st = game->stage();
    // A test lets the clock go free to measure frames as a player gets them.
    if (held && EM_ASM_INT({ return window.velmora.free ? 1 : 0; })) held = false, last = start;
    if (held) {
      const double limit = EM_ASM_DOUBLE({ return window.velmora.clockLimit || 0; });
      for (int i = 0; i < kHeldStepsPerFrame && st.nowMs() < limit; ++i) {
        st.advanceTo(std::min(limit, st.nowMs() + kHeldStepMs));
        http->poll();
        adverts->poll(st.nowMs());
      }
      EM_ASM({ window.velmora.clockMs = $0; window.velmora.buttons = $1; window.velmora.moves = $2; }, st.nowMs(),
             buttons, moves);
    } else {
      st.advance(std::clamp(start - last, 0.0, kLongestStepMs));
    }
    last = start;
    http->poll();
    adverts->poll(st.nowMs());
    if (game->leftApp() && !over) {
      over = true;
      EM_ASM({ if (window.velmora && window.velmora.onLeft) window.velmora.onLeft(); });
    }
    const int pointer = st.systemPointerVisible() ? SDL_ENABLE : SDL_DISABLE;
    if (pointer != systemPointer) SDL_ShowCursor(systemPointer = pointer);
    const std::string now = game->screenLabel();
    if (now != label) velmora_web_show_screen((label = now).c_str());

    bool drawn = false;
    if (!background) {
      measure();
      const stage::Transform base{w / stage::Stage::kWidth, h / stage::Stage::kHeight, 0, 0};
      renderer->prepareAhead(st.drawings(), base);
      const std::uint64_t overlays = adverts->lookKey() * 0x9E3779B97F4A7C15ull ^ rating->lookKey();
      // A test measuring what a screen costs has every frame drawn whole.
      const bool everyFrame = EM_ASM_INT({ return window.velmora.redraw ? 1 : 0; }) != 0;
      if (everyFrame || mustDraw || w != drawnW || h != drawnH || overlays != drawnOverlays || renderer->drewStandIns())
        stageCheck.forget();
      if (stageCheck.changed(st.root())) {
        renderer->clear(stage::Rgba::hex(0x000000));
        renderer->draw(st.root(), base);
        adverts->draw(sdl, w, h);
        rating->draw(sdl, w, h);
        renderer->present();
        renderer->endFrame();
        stageCheck.markDrawn();
        drawnOverlays = overlays, drawnW = w, drawnH = h, mustDraw = false;
        drawn = true;
      }
    }
    velmora_web_frame_ms(emscripten_get_now() - start, drawn ? 1 : 0);
    if (drawn && firstFrame) firstFrame = false, velmora_web_first_frame();
  }
};

void runFrame(void* app) { static_cast<WebApp*>(app)->frame(); }

// The page's one game, for the page's questions below (the browser calls in by name).
WebApp* thePage = nullptr;

// A point of the clip at PATH that the hit test gives to it (or to the holder that takes its
// presses), well inside it where it can: where a finger would press it.
std::optional<stage::Point> pressPoint(stage::Stage& st, const std::string& path) {
  stage::Node* n = st.root().findPath(path);
  if (!n) return std::nullopt;
  const stage::Node* taker = n;
  for (const stage::Node* a = n->parent(); a; a = a->parent())
    if (!a->mouseChildren) taker = a;
  const stage::Rect b = n->stageBounds();
  const float x0 = std::max(0.0f, b.x), y0 = std::max(0.0f, b.y);
  const float x1 = std::min(stage::Stage::kWidth, b.right()), y1 = std::min(stage::Stage::kHeight, b.bottom());
  if (b.empty() || x1 <= x0 || y1 <= y0) return std::nullopt;
  auto hits = [&](stage::Point p) {
    const stage::Node* t = st.hitTest(p);
    return t == n || t == taker;
  };
  auto inside = [&](stage::Point p) {
    constexpr float kMargin = 5;
    return hits(p) && hits({p.x - kMargin, p.y}) && hits({p.x + kMargin, p.y}) && hits({p.x, p.y - kMargin}) &&
           hits({p.x, p.y + kMargin});
  };
  std::optional<stage::Point> edge;
  for (int grid : {1, 5, 13, 41})
    for (int j = 0; j < grid; ++j)
      for (int i = 0; i < grid; ++i) {
        const stage::Point p{x0 + (x1 - x0) * (i + 0.5f) / grid, y0 + (y1 - y0) * (j + 0.5f) / grid};
        if (inside(p)) return p;
        if (!edge && hits(p)) edge = p;
      }
  return edge;
}

int start() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // The page's canvas takes the keys; the browser's own shortcuts still work.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "velmora: " << SDL_GetError() << "\n";
    return 2;
  }
  // The game fills the page's canvas, each axis stretched on its own, as on a phone.
  const int cssW = EM_ASM_INT({ return Math.max(1, Math.round(window.innerWidth)); });
  const int cssH = EM_ASM_INT({ return Math.max(1, Math.round(window.innerHeight)); });
  const double ratio = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
  const int deviceW = int(cssW * ratio), deviceH = int(cssH * ratio);

  auto* app = new WebApp;  // lives as long as the page: the browser calls its frames
  thePage = app;
  app->held = takeText(velmora_web_query("clock")) == "held";
  const std::string publisher = publisherAddress();
  const shell::BuildSettings build = buildSettings(deviceW, deviceH, publisher);
  app->http = std::make_unique<platform::WebHttpClient>();
  // The audio device opens now; the browser lets it sound from the first touch on.
  app->sound = std::make_unique<platform::MixerSound>(std::string(kDataDir) + "/sounds", true);
  platform::HouseAdverts::Options ads;
  ads.fill = advertFill();
  ads.deviceWidth = deviceW, ads.deviceHeight = deviceH;
  ads.bannerPng = std::string(kDataDir) + "/drawings/overlay/ad_banner.png";
  ads.interstitialPng = std::string(kDataDir) + "/drawings/overlay/ad_interstitial.png";
  ads.log = &std::cout;
  app->adverts = std::make_unique<platform::HouseAdverts>(ads);
  app->analytics = std::make_unique<platform::LogAnalytics>(std::cout);
  app->urls = std::make_unique<platform::DesktopUrlOpener>(build.publisherHost, std::cout, platform::newTabLauncher());
  platform::UrlOpener* urls = app->urls.get();
  app->rating = std::make_unique<platform::RatingDialog>(platform::RatingDialog::Options{
      kFontPath, std::string("market://details?id=") + build.storeId,
      [urls](const std::string& link) { urls->open(link); }, &std::cout});
  app->save = std::make_unique<platform::DownloadSaveDialog>();
  app->print = std::make_unique<platform::BrowserPrintJob>();
  app->random = std::make_unique<platform::SeededRandom>((std::uint64_t(std::random_device{}()) << 32) ^
                                                        std::random_device{}());
  const platform::Platform services{*app->http,  *app->sound, *app->adverts, *app->analytics, *app->rating,
                                    *app->urls,  *app->save,  *app->print,   *app->random};
  try {
    app->game = std::make_unique<VelmoraGame>(services, build, kDataDir, kFontPath);
  } catch (const std::exception& e) {
    std::cerr << "velmora: " << e.what();
    return 2;
  }

  app->window = SDL_CreateWindow("Velmora", 0, 0, cssW, cssH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (app->window) app->sdl = SDL_CreateRenderer(app->window, -1, SDL_RENDERER_ACCELERATED);
  if (!app->sdl) {
    std::cerr << "velmora: cannot draw: " << SDL_GetError() << "\n";
    EM_ASM({ if (window.velmora && window.velmora.onNoGraphics) window.velmora.onNoGraphics(); });
    return 2;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(app->sdl, &info);
  std::cout << "web: renderer " << (info.name ? info.name : "?") << ", " << cssW << "x" << cssH << " at " << ratio
            << " pixels a point\n";
  // Looks are made on the renderer's worker, and ahead for the next screen, as in a window.
  app->renderer = std::make_unique<stage::Renderer>(app->sdl, true);
  app->game->launch();
  app->last = emscripten_get_now();
  emscripten_set_main_loop_arg(runFrame, app, 0, false);
  return 0;
}

}  // namespace
}  // namespace velmora::app

int main() { return velmora::app::start(); }

// For the page's test: where to press the clip at PATH ("x y" in stage units, or "" when no
// point of it takes a press), a game field, or a game function run. The caller frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* velmora_web_locate(const char* path) {
  using namespace velmora::app;
  std::string out;
  if (thePage && thePage->game)
    if (const auto p = pressPoint(thePage->game->stage(), path)) out = std::to_string(p->x) + " " + std::to_string(p->y);
  return strdup(out.c_str());
}

extern "C" EMSCRIPTEN_KEEPALIVE char* velmora_web_field(const char* name) {
  using namespace velmora::app;
  const auto value = thePage && thePage->game ? thePage->game->field(name) : std::nullopt;
  return strdup(value ? value->c_str() : "");
}

extern "C" EMSCRIPTEN_KEEPALIVE char* velmora_web_visible(const char* path) {
  using namespace velmora::app;
  const velmora::stage::Node* n = thePage && thePage->game ? thePage->game->stage().root().findPath(path) : nullptr;
  return strdup(!n ? "" : n->visible ? "1" : "0");
}

// The top of the program's heap: what it has taken of its memory at most.
extern "C" EMSCRIPTEN_KEEPALIVE double velmora_web_heap_bytes() { return double(reinterpret_cast<std::uintptr_t>(sbrk(0))); }

extern "C" EMSCRIPTEN_KEEPALIVE int velmora_web_call(const char* name) {
  using namespace velmora::app;
  return thePage && thePage->game && thePage->game->call(name) ? 1 : 0;
}
