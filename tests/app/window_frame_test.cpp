// The overlays a window draws over the game (the rating dialog, an interstitial) take every
// pointer event while they show: no press and no move reaches the game under them, and once
// they close the game takes both again. A window of SDL's dummy driver, fed SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/service_set.h"
#include "app/window_frame.h"
#include "fixture_game.h"
#include "platform/desktop/house_adverts.h"
#include "platform/desktop/rating_dialog.h"
#include "stage/renderer.h"

namespace velmora::app {
namespace {

// Holds a FixtureGame behind a real WindowFrame, with the desktop's rating dialog and adverts
// swapped in for the doubles. The helpers feed mouse events to the frame, never to the game
// directly, so the frame decides who gets them.
struct Window {
  ServiceSet services = makeScriptedServices(CommandLine{});
  // This and ads are borrowed: services owns both objects, and the pointers are kept to open,
  // close and query them.
  platform::RatingDialog* rating = nullptr;
  platform::HouseAdverts* ads = nullptr;
  std::unique_ptr<FixtureGame> game;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<stage::Renderer> renderer;
  std::unique_ptr<WindowFrame> frame;
  std::ostringstream log;

  // The order matters: the video driver is chosen before SDL starts, the overlays are swapped
  // before services.bundle() hands them to the game, and the frame comes last because it refers to
  // all the rest.
  Window() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The desktop's own overlays in place of the doubles.
    auto dialog = std::make_unique<platform::RatingDialog>(
        platform::RatingDialog::Options{VELMORA_FONT, "market://details?id=x", nullptr, &log});
    // The pointer is taken before the move, which leaves dialog empty.
    rating = dialog.get();
    services.rating = std::move(dialog);
    platform::HouseAdverts::Options options;
    options.latencyMs = 0;
    options.log = &log;
    auto house = std::make_unique<platform::HouseAdverts>(options);
    ads = house.get();
    services.adverts = std::move(house);
    services.scriptedAds = nullptr;
    services.recordingRating = nullptr;
    game = std::make_unique<FixtureGame>(services.bundle(), VELMORA_FIXTURE_OUT, VELMORA_FONT);
    window = SDL_CreateWindow("velmora", 0, 0, 800, 600, 0);
    EXPECT_NE(window, nullptr) << SDL_GetError();
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    EXPECT_NE(sdl, nullptr) << SDL_GetError();
    renderer = std::make_unique<stage::Renderer>(sdl);
    frame = std::make_unique<WindowFrame>(WindowFrame::Parts{*game, window, sdl, *renderer, *services.http,
                                                             *services.adverts, *services.save, *services.print, *services.album,
                                                             ads, rating});
    game->launch();
    frame->advance(0);
    for (int i = 0; i < 20; ++i) frame->advance(100);  // the stars' panel is in
  }
  // Takes things down in dependency order: the frame first, then whatever holds textures, and only
  // then the SDL renderer, which frees its remaining textures when destroyed. The services outlive
  // this body, so their overlays have to let go of their textures here.
  ~Window() {
    frame.reset();
    renderer.reset();
    rating->releaseTextures();
    ads->releaseTextures();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    game.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void move(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x, e.motion.y = y;
    frame->handle(e);
  }
  void button(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
    frame->handle(e);
  }
  // A finger: onto the point, down and up.
  void press(int x, int y) {
    move(x, y);
    button(true, x, y);
    button(false, x, y);
  }
  // Reads the cursor from where the dragMc node stands. Without that node it gives -1, -1, which
  // matches no position the test expects.
  stage::Point cursor() {
    const stage::Node* c = game->stage().root().findPath("dragMc");
    return c ? stage::Point{c->x, c->y} : stage::Point{-1, -1};
  }
  std::string picked() { return game->field("picked").value_or("?"); }
};

// The middle star of the fixture's screen, in the window's pixels (the window is the stage).
constexpr int kStarX = 400, kStarY = 240;

// Each case gets a new Window, so a star picked in one cannot count in the next. The same press is
// made under the overlay and again after it closes; the second proves that the point really hits a
// star.
TEST(WindowOverlays, TheRatingDialogAndAnInterstitialTakeEveryPressAndEveryMove) {
  struct Case {
    const char* what;
    std::function<void(Window&)> open;
    std::function<void(Window&)> close;
  };
  const Case cases[] = {
      {"the rating dialog", [](Window& w) { w.game->call("askRating"); },
       [](Window& w) {
         // The dialog gives a rectangle for an 800 by 600 window; half its width and height added
         // to its corner hit the middle.
         const auto later = platform::RatingDialog::laterButton(800, 600);
         w.button(true, later.x + later.w / 2, later.y + later.h / 2);
         w.button(false, later.x + later.w / 2, later.y + later.h / 2);
       }},
      {"an interstitial",
       [](Window& w) {
         w.ads->requestInterstitial("unit");
         // With a latency of 0, this short step gives the request its chance to be answered before
         // the advert is shown.
         w.frame->advance(10);
         w.game->call("showInterstitial");
       },
       [](Window& w) {
         const auto c = w.ads->closeButton();
         w.button(true, c.centreX, c.centreY);
         w.button(false, c.centreX, c.centreY);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window w;
    // Parks the cursor away from the star, so that a move leaking through the overlay would show
    // as a change from 100, 500.
    w.move(100, 500);
    ASSERT_FLOAT_EQ(w.cursor().x, 100);
    c.open(w);
    // Without an overlay up, the checks below would test nothing, so the case stops here.
    ASSERT_TRUE(w.rating->isOpen() || w.ads->interstitialShowing());
    w.press(kStarX, kStarY);
    w.move(kStarX + 30, kStarY + 30);
    EXPECT_EQ(w.picked(), "0");
    EXPECT_FLOAT_EQ(w.cursor().x, 100) << "the cursor followed a move under the overlay";
    EXPECT_FLOAT_EQ(w.cursor().y, 500);
    c.close(w);
    EXPECT_FALSE(w.rating->isOpen() || w.ads->interstitialShowing());
    // press moves before it clicks, so this one call shows both that the pick goes from 0 to 2 and
    // that the cursor follows to x 400.
    w.press(kStarX, kStarY);
    EXPECT_EQ(w.picked(), "2");
    EXPECT_FLOAT_EQ(w.cursor().x, kStarX);
  }
}

}  // namespace
}  // namespace velmora::app
