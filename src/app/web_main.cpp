// Velmora in a web browser. The browser owns the loop: each animation frame runs one frame of
// the game (input, the clock, the network, the draw) and returns; nothing here ever waits.
// The data (drawings, clips, sounds, the font) is packed beside the program, in one pack that
// the page writes in before the program starts.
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
#include "app/press_point.h"
#include "app/window_frame.h"
#include "platform/desktop/desktop_url_opener.h"
#include "platform/desktop/house_adverts.h"
#include "platform/desktop/log_analytics.h"
#include "platform/desktop/rating_dialog.h"
#include "platform/sound/mixer_sound.h"
#include "platform/web/browser_cache.h"
#include "platform/web/web_http_client.h"
#include "platform/web/web_services.h"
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
// A held clock moves in a scenario's frames, a few to a browser frame.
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

// The browser's services, the game on them, and the window's state between frames.
struct WebApp {
  std::unique_ptr<platform::WebHttpClient> http;
  std::unique_ptr<platform::MixerSound> sound;
  std::unique_ptr<platform::HouseAdverts> adverts;
  std::unique_ptr<platform::LogAnalytics> analytics;
  std::unique_ptr<platform::DesktopUrlOpener> urls;
  std::unique_ptr<platform::RatingDialog> rating;
  std::unique_ptr<platform::WebAlbumStore> album;  // before the save, which keeps looks in it
  std::unique_ptr<platform::DownloadSaveDialog> save;
  std::unique_ptr<platform::BrowserPrintJob> print;
  std::unique_ptr<platform::SeededRandom> random;
  std::unique_ptr<platform::BrowserCache> cache;
  std::unique_ptr<VelmoraGame> game;

  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<stage::Renderer> renderer;
  std::unique_ptr<WindowFrame> steps;
  bool firstFrame = true, over = false;
  double last = 0;
  std::string label;
  // `?clock=held`: the clock moves only as far as the page allows (a test's waits), in a
  // scenario's frames, so that a browser run plays exactly as the same script headless.
  bool held = false;

  // The page's state, read once a frame: a portrait window shows the turn-the-device card.
  bool portrait = false, hiddenTab = false;

  // The game waits, its clock stopped, while the window stands in portrait (as in a hidden tab).
  bool paused() const { return portrait; }

  void handle(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
      // A hidden tab gets no frames: the game is in the background meanwhile.
      switch (e.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: hiddenTab = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: hiddenTab = false; break;
        default: break;
      }
    } else if (paused()) {
      // A touch on the card is not the game's.
      return;
    }
    // A page cannot leave itself: a back key the game does not take does nothing.
    steps->handle(e);
  }

  void frame() {
    const double start = emscripten_get_now();
    portrait = EM_ASM_INT({ return window.velmora.portrait ? 1 : 0; }) != 0;
    SDL_Event e;
    if (!game) {
      // The game starts in landscape, at the size it will be played at; its first frame is
      // the next one.
      while (SDL_PollEvent(&e)) {
      }
      if (!portrait) begin();
      return;
    }
    while (SDL_PollEvent(&e)) handle(e);
    steps->setBackground(hiddenTab || portrait);
    stage::Stage& st = game->stage();
    // A test lets the clock go free to measure frames as a player gets them.
    if (held && EM_ASM_INT({ return window.velmora.free ? 1 : 0; })) held = false, last = start;
    if (paused()) {
      // Nothing moves meanwhile; the time spent so is not made up afterwards.
    } else if (held) {
      steps->advanceHeld(EM_ASM_DOUBLE({ return window.velmora.clockLimit || 0; }), kHeldStepsPerFrame);
    } else {
      steps->advance(start - last);
    }
    if (held)
      EM_ASM({ window.velmora.clockMs = $0; window.velmora.buttons = $1; window.velmora.moves = $2; }, st.nowMs(),
             double(steps->buttons()), double(steps->moves()));
    last = start;
    if (game->leftApp() && !over) {
      over = true;
      EM_ASM({ if (window.velmora && window.velmora.onLeft) window.velmora.onLeft(); });
    }
    const std::string now = game->screenLabel();
    if (now != label) velmora_web_show_screen((label = now).c_str());
    if (paused()) return;
    // A test measuring what a screen costs has every frame drawn whole.
    const bool drawn = steps->draw(EM_ASM_INT({ return window.velmora.redraw ? 1 : 0; }) != 0);
    velmora_web_frame_ms(emscripten_get_now() - start, drawn ? 1 : 0);
    if (drawn && firstFrame) firstFrame = false, velmora_web_first_frame();
  }

  bool begin();
};

void runFrame(void* app) { static_cast<WebApp*>(app)->frame(); }

// The page's one game, for the page's questions below (the browser calls in by name).
WebApp* thePage = nullptr;

// The game is made on the first frame in landscape: a page loaded in portrait shows the card
// until it is turned, and the game is set up for the size it is played at.
bool WebApp::begin() {
  // The game fills the page's canvas, each axis stretched on its own, as on a phone.
  const int cssW = EM_ASM_INT({ return Math.max(1, Math.round(window.innerWidth)); });
  const int cssH = EM_ASM_INT({ return Math.max(1, Math.round(window.innerHeight)); });
  const double ratio = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
  const int deviceW = int(cssW * ratio), deviceH = int(cssH * ratio);

  held = takeText(velmora_web_query("clock")) == "held";
  const std::string publisher = publisherAddress();
  const shell::BuildSettings build = buildSettings(deviceW, deviceH, publisher);
  http = std::make_unique<platform::WebHttpClient>();
  // The audio device opens now; the page resumes it at the first user action the browser counts.
  sound = std::make_unique<platform::MixerSound>(std::string(kDataDir) + "/sounds", true);
  platform::HouseAdverts::Options ads;
  ads.fill = advertFill();
  ads.deviceWidth = deviceW, ads.deviceHeight = deviceH;
  ads.bannerPng = std::string(kDataDir) + "/drawings/overlay/ad_banner.svg";
  ads.interstitialPng = std::string(kDataDir) + "/drawings/overlay/ad_interstitial.svg";
  ads.log = &std::cout;
  adverts = std::make_unique<platform::HouseAdverts>(ads);
  analytics = std::make_unique<platform::LogAnalytics>(std::cout);
  urls = std::make_unique<platform::DesktopUrlOpener>(build.publisherHost, std::cout, platform::newTabLauncher());
  platform::UrlOpener* opener = urls.get();
  rating = std::make_unique<platform::RatingDialog>(platform::RatingDialog::Options{
      kFontPath, std::string("market://details?id=") + build.storeId,
      [opener](const std::string& link) { opener->open(link); }, &std::cout});
  album = std::make_unique<platform::WebAlbumStore>();
  save = std::make_unique<platform::DownloadSaveDialog>(album.get());
  print = std::make_unique<platform::BrowserPrintJob>();
  random = std::make_unique<platform::SeededRandom>((std::uint64_t(std::random_device{}()) << 32) ^
                                                    std::random_device{}());
  cache = std::make_unique<platform::BrowserCache>();
  const platform::Platform services{*http, *sound, *adverts, *analytics, *rating, *urls, *save, *print, *random, *cache, *album};
  const auto fail = [] {
    emscripten_cancel_main_loop();
    return false;
  };
  try {
    game = std::make_unique<VelmoraGame>(services, build, kDataDir, kFontPath);
  } catch (const std::exception& e) {
    std::cerr << "velmora: " << e.what();
    return fail();
  }

  window = SDL_CreateWindow("Velmora", 0, 0, cssW, cssH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl) {
    std::cerr << "velmora: cannot draw: " << SDL_GetError() << "\n";
    EM_ASM({ if (window.velmora && window.velmora.onNoGraphics) window.velmora.onNoGraphics(); });
    game.reset();
    return fail();
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl, &info);
  std::cout << "web: renderer " << (info.name ? info.name : "?") << ", " << cssW << "x" << cssH << " at " << ratio
            << " pixels a point\n";
  // Looks are made on the renderer's worker, and ahead for the next screen, as in a window.
  renderer = std::make_unique<stage::Renderer>(sdl, true);
  steps = std::make_unique<WindowFrame>(
      WindowFrame::Parts{*game, window, sdl, *renderer, *http, *adverts, *save, *print, *album, adverts.get(), rating.get()});
  game->launch();
  last = emscripten_get_now();
  return true;
}

int start() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // The page's canvas takes the keys; the browser's own shortcuts still work.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "velmora: " << SDL_GetError() << "\n";
    return 2;
  }
  thePage = new WebApp;  // lives as long as the page: the browser calls its frames
  emscripten_set_main_loop_arg(runFrame, thePage, 0, false);
  return 0;
}

}  // namespace
}  // namespace velmora::app

int main() { return velmora::app::start(); }

// For the page's test: how many drawings were rasterised and how many read back from the cache
// since the page loaded ("drawn kept"). The caller frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* velmora_web_rasters() {
  using namespace velmora::app;
  std::string out;
  if (thePage && thePage->game) {
    const auto& counts = thePage->game->stage().drawings().rasterCounts();
    out = std::to_string(counts.drawn.load()) + " " + std::to_string(counts.fromStore.load());
  }
  return strdup(out.c_str());
}

// For the page's test: where to press the clip at PATH ("x y" in stage units, or "" when no
// point of it takes a press), a game field, or a game function run. The caller frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* velmora_web_locate(const char* path) {
  using namespace velmora::app;
  std::string out;
  if (thePage && thePage->game)
    if (const auto p = findPressPoint(thePage->game->stage(), path).point) out = std::to_string(p->x) + " " + std::to_string(p->y);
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
