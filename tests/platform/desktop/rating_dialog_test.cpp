// The desktop rating dialog: only its buttons (or the back key) close it, "Rate" opens the
// store link once, every press is taken while it shows, and it draws without its font too.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/rating_dialog.h"
#include "software_screen.h"

namespace velmora::platform {
namespace {

using Box = RatingDialog::Box;

constexpr const char* kStoreLink = "market://details?id=com.tarnwick.velmora";
// Used by the drawing tests alone; the others leave the path empty.
constexpr const char* kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// A dialog wired to a log and to a list of the addresses it asked to open.
struct Rig {
  // The log and the list come before the dialog, so they are built first and destroyed last: the
  // dialog keeps a pointer to one and a callback that reaches the other through this rig. For the
  // same reason a rig must stay where it was built.
  std::ostringstream log;
  std::vector<std::string> opened;
  RatingDialog dialog;

  explicit Rig(std::string fontPath = "")
      : dialog(RatingDialog::Options{std::move(fontPath), kStoreLink,
                                     [this](const std::string& url) { opened.push_back(url); }, &log}) {}
  // Down at one point, up at another; both must be taken while the dialog is open.
  void press(RatingDialog::Point down, RatingDialog::Point up) {
    EXPECT_TRUE(dialog.pointerDown(down.x, down.y));
    EXPECT_TRUE(dialog.pointerUp(up.x, up.y));
  }
};

// Whole-number division, so the result is a pixel inside the box as long as the box is not empty.
RatingDialog::Point centreOf(const Box& b) { return {b.x + b.w / 2, b.y + b.h / 2}; }

TEST(DesktopRatingDialog, ShowOpensCountsAndLogsAndAShowingDialogTakesNewWords) {
  Rig rig;
  EXPECT_FALSE(rig.dialog.isOpen());
  EXPECT_FALSE(rig.dialog.covers(400, 300));
  EXPECT_EQ(rig.dialog.timesShown(), 0);

  rig.dialog.show("Rate This App", "Please rate my app if you like it!");
  EXPECT_TRUE(rig.dialog.isOpen());
  // An open dialog covers the whole window, not just its panel. Before the first draw it works
  // with a window of 800 by 600, whose opposite corners are checked here.
  EXPECT_TRUE(rig.dialog.covers(0, 0));
  EXPECT_TRUE(rig.dialog.covers(799, 599));
  EXPECT_EQ(rig.dialog.timesShown(), 1);
  EXPECT_EQ(rig.log.str(), "rating prompt: Rate This App\n");

  rig.dialog.show("Stars?\nPlease", "Tap a button");  // one dialog, new words; the log stays one line each
  EXPECT_TRUE(rig.dialog.isOpen());
  EXPECT_EQ(rig.dialog.timesShown(), 2);
  EXPECT_EQ(rig.dialog.title(), "Stars?\nPlease");
  EXPECT_EQ(rig.dialog.message(), "Tap a button");
  EXPECT_EQ(rig.log.str(), "rating prompt: Rate This App\nrating prompt: Stars??Please\n");
  EXPECT_TRUE(rig.opened.empty());

  // No font, link, callback or log is given. Pressing "Rate" still has to close the dialog.
  RatingDialog quiet({});  // nothing wired: nothing to write to or open, nothing breaks
  quiet.show("Rate", "");
  const RatingDialog::Point onRate = centreOf(RatingDialog::rateButton(800, 600));
  EXPECT_TRUE(quiet.pointerDown(onRate.x, onRate.y));
  EXPECT_TRUE(quiet.pointerUp(onRate.x, onRate.y));
  EXPECT_FALSE(quiet.isOpen());
}

TEST(DesktopRatingDialog, TheLookKeyChangesWhenTheDialogOpensClosesOrTakesNewWords) {
  Rig rig;
  // The key for a closed dialog is kept so that the end of the test can compare with it.
  const std::uint64_t closed = rig.dialog.lookKey();
  rig.dialog.show("Rate This App", "Please rate my app!");
  const std::uint64_t first = rig.dialog.lookKey();
  EXPECT_NE(first, closed);
  rig.dialog.show("Rate This App", "Please rate my app!");
  EXPECT_EQ(rig.dialog.lookKey(), first) << "the same words draw the same dialog";
  rig.dialog.show("Rate This App", "Five stars?");
  const std::uint64_t second = rig.dialog.lookKey();
  EXPECT_NE(second, first);
  // The same two texts swapped. A key that merely added up the words would not change here.
  rig.dialog.show("Five stars?", "Rate This App");
  EXPECT_NE(rig.dialog.lookKey(), second) << "the title and the message are not interchangeable";
  const RatingDialog::Point onLater = centreOf(RatingDialog::laterButton(800, 600));
  EXPECT_TRUE(rig.dialog.pointerDown(onLater.x, onLater.y));
  EXPECT_NE(rig.dialog.lookKey(), closed) << "still open while the finger is down";
  EXPECT_TRUE(rig.dialog.pointerUp(onLater.x, onLater.y));
  // Closing brings back the very key from before the first showing, so the words last shown must
  // not count while the dialog is closed.
  EXPECT_EQ(rig.dialog.lookKey(), closed);
}

TEST(DesktopRatingDialog, OnlyAPressAndReleaseOnAButtonAnswers) {
  const Box rate = RatingDialog::rateButton(800, 600), later = RatingDialog::laterButton(800, 600);
  const RatingDialog::Layout layout = RatingDialog::layout(800, 600);
  const RatingDialog::Point onRate = centreOf(rate), onLater = centreOf(later);
  // At 800 by 600 the panel is 480 wide and spans about 160 to 640, so (5, 5) lies well outside
  // it.
  const RatingDialog::Point panelMiddle = centreOf(layout.panel), corner{5, 5};
  const RatingDialog::Point star = layout.starCentres[2];
  struct Case {
    const char* name;
    RatingDialog::Point down, up;
    bool staysOpen;
    std::vector<std::string> opened;
    const char* answer;  // the log line after the show's, if any
  };
  // An answer needs both the press and the release on the same button; sliding onto or off it
  // leaves the dialog open. Boxes are half open: x + w - 1 is the last column of "Rate" and still
  // counts, while rate.x - 1 and later.y + later.h are the first pixels past an edge and do not.
  const Case cases[] = {
      {"rate", onRate, onRate, false, {kStoreLink}, "rating prompt: rate\n"},
      {"rate at its very edges", {rate.x, rate.y}, {rate.x + rate.w - 1, rate.y + rate.h - 1}, false, {kStoreLink},
       "rating prompt: rate\n"},
      {"later", onLater, onLater, false, {}, "rating prompt: later\n"},
      {"slid off rate", onRate, panelMiddle, true, {}, ""},
      {"slid from later onto rate", onLater, onRate, true, {}, ""},
      {"slid from the panel onto rate", panelMiddle, onRate, true, {}, ""},
      {"the panel", panelMiddle, panelMiddle, true, {}, ""},
      {"a star", star, star, true, {}, ""},
      {"outside the panel", corner, corner, true, {}, ""},
      {"just left of rate", {rate.x - 1, onRate.y}, {rate.x - 1, onRate.y}, true, {}, ""},
      {"just below later", {onLater.x, later.y + later.h}, {onLater.x, later.y + later.h}, true, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    rig.dialog.show("Rate This App", "Please rate my app if you like it!");
    // Also checks that the dialog takes the press and the release where they hit no button, so
    // they cannot reach the game behind it.
    rig.press(c.down, c.up);
    EXPECT_EQ(rig.dialog.isOpen(), c.staysOpen);
    EXPECT_EQ(rig.opened, c.opened);
    // The whole log is compared, so an answer logged where none is expected fails as well.
    EXPECT_EQ(rig.log.str(), std::string("rating prompt: Rate This App\n") + c.answer);
  }
}

TEST(DesktopRatingDialog, AClosedDialogTakesNothingAndRateOpensTheLinkOnce) {
  Rig rig;
  const RatingDialog::Point onRate = centreOf(RatingDialog::rateButton(800, 600));
  // The return values tell the game whether the dialog used the event. While it is closed they
  // must be false, or the game would lose its own input.
  auto takesNothing = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_FALSE(rig.dialog.pointerDown(onRate.x, onRate.y));
    EXPECT_FALSE(rig.dialog.pointerUp(onRate.x, onRate.y));
    EXPECT_FALSE(rig.dialog.covers(onRate.x, onRate.y));
    EXPECT_FALSE(rig.dialog.backKey());
  };
  takesNothing("never shown");

  rig.dialog.show("Rate This App", "Please rate my app if you like it!");
  rig.press(onRate, onRate);
  // The same spot opened the link a moment ago. Pressing it again must do nothing, which the
  // single entry in the list confirms.
  takesNothing("after rate");
  EXPECT_EQ(rig.opened, std::vector<std::string>{kStoreLink});

  // A press that went down on the open dialog's button cannot answer after it closed.
  rig.dialog.show("Rate This App", "");
  // The press begins on "Rate", the back key closes the dialog, and only then does the finger
  // lift. The release has to be refused and the list of opened links stays at one from the earlier
  // press.
  EXPECT_TRUE(rig.dialog.pointerDown(onRate.x, onRate.y));
  EXPECT_TRUE(rig.dialog.backKey());
  EXPECT_FALSE(rig.dialog.pointerUp(onRate.x, onRate.y));
  EXPECT_EQ(rig.opened, std::vector<std::string>{kStoreLink});
}

TEST(DesktopRatingDialog, TheBackKeyAnswersLater) {
  Rig rig;
  EXPECT_FALSE(rig.dialog.backKey()) << "closed: the game's back key";
  rig.dialog.show("Rate This App", "Please rate my app if you like it!");
  // True means that the dialog used the key. It closes as the "Later" button would, with the same
  // log line and no link opened; the next back key is the game's again.
  EXPECT_TRUE(rig.dialog.backKey());
  EXPECT_FALSE(rig.dialog.isOpen());
  EXPECT_TRUE(rig.opened.empty());
  EXPECT_EQ(rig.log.str(), "rating prompt: Rate This App\nrating prompt: later\n");
  EXPECT_FALSE(rig.dialog.backKey());
}

TEST(DesktopRatingDialog, LayoutScalesWithTheWindowAndKeepsEverythingOnThePanel) {
  // Edges that touch count as inside, since x + w is the first column past a box.
  auto inside = [](const Box& outer, const Box& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
  };
  const RatingDialog::Layout small = RatingDialog::layout(800, 600);
  // Besides the base size there are a tall window, a very wide one and a small one. At 2560 by 600
  // the panel is 1536 wide and still has to fit into 600 rows.
  const std::pair<int, int> sizes[] = {{800, 600}, {1920, 1080}, {1080, 1920}, {2560, 600}, {320, 240}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const RatingDialog::Layout l = RatingDialog::layout(w, h);
    // The panel takes 60 percent of the window's width, 480 of 800, give or take a pixel of
    // rounding.
    EXPECT_NEAR(l.panel.w, w * 0.6, 1.0);
    EXPECT_NEAR(l.panel.x + l.panel.w / 2, w / 2, 1);
    EXPECT_TRUE(inside({0, 0, w, h}, l.panel));
    for (const Box& b : {l.title, l.message, l.rate, l.later}) EXPECT_TRUE(inside(l.panel, b));
    // "Later" is on the left and "Rate" on the right; the strict comparison keeps at least one
    // column between them.
    EXPECT_LT(l.later.x + l.later.w, l.rate.x) << "side by side, apart";
    EXPECT_EQ(l.rate.y, l.later.y);
    EXPECT_EQ(l.rate.h, l.later.h);
    for (const RatingDialog::Point& s : l.starCentres) {
      // The square around the star, two radii wide, stands in for its shape, so the points of the
      // star are covered too.
      const Box starBox{s.x - l.starRadius, s.y - l.starRadius, 2 * l.starRadius, 2 * l.starRadius};
      EXPECT_TRUE(inside(l.panel, starBox));
      EXPECT_LT(starBox.y + starBox.h, l.rate.y) << "the stars sit above the buttons";
    }
    // The sizes follow the panel's.
    const double grow = double(l.panel.h) / small.panel.h;
    // Measured against the growth of the panel's height, not the window's. Two pixels are allowed
    // because the sizes are whole numbers and the rounding in the small layout grows with the
    // scale.
    EXPECT_NEAR(l.rate.h, small.rate.h * grow, 2.0);
    EXPECT_NEAR(l.titlePx, small.titlePx * grow, 2.0);
  }
}

// How many pixels of the box are not white.
int inkIn(testing::SoftwareScreen& canvas, const Box& b) {
  int ink = 0;
  for (int y = b.y; y < b.y + b.h; ++y)
    for (int x = b.x; x < b.x + b.w; ++x) ink += canvas.pixel(x, y) != 0xFFFFFFu;
  return ink;
}

unsigned red(unsigned rgb) { return rgb >> 16 & 0xFF; }
unsigned green(unsigned rgb) { return rgb >> 8 & 0xFF; }
unsigned blue(unsigned rgb) { return rgb & 0xFF; }
// These three tell the dialog's colours apart with room for blending. The game colour 0x40A040
// passes none of them, so a part left undrawn is not mistaken for a drawn one.
bool whiteish(unsigned rgb) { return red(rgb) > 0xF0 && green(rgb) > 0xF0 && blue(rgb) > 0xF0; }
bool yellowish(unsigned rgb) { return red(rgb) > 0xE0 && green(rgb) > 0x90 && green(rgb) < 0xD0 && blue(rgb) < 0x60; }
bool tealish(unsigned rgb) { return red(rgb) < 0x60 && green(rgb) > 0xA0 && blue(rgb) > 0xA0; }

class DesktopRatingDialogDrawing : public ::testing::Test {
 protected:
  // Starts SDL without a subsystem, so no display is needed. A failure here keeps the test's body
  // from running.
  void SetUp() override { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
};

TEST_F(DesktopRatingDialogDrawing, DrawsThePanelStarsAndButtonsWithOrWithoutTheFont) {
  const bool haveFont = std::filesystem::exists(kFont);
  for (const char* font : {kFont, "/nonexistent/Quicksand-Bold.ttf"}) {
    // Goes through std::string to compare the text; two plain pointers would compare addresses.
    const bool drawsWords = font == std::string(kFont);
    if (drawsWords && !haveFont) continue;  // the font package is missing here; the other half still runs
    SCOPED_TRACE(font);
    Rig rig(font);
    rig.dialog.show("Rate This App", "Please rate my app if you like it!");
    // Coming back to 800 by 600 at the end shows that what was kept for one size is not used at
    // another.
    const std::pair<int, int> sizes[] = {{800, 600}, {1280, 720}, {800, 600}};  // resizes re-render the words
    for (const auto& [w, h] : sizes) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      testing::SoftwareScreen canvas(w, h);
      ASSERT_NE(canvas.renderer(), nullptr) << SDL_GetError();
      constexpr unsigned kGame = 0x40A040;
      canvas.clear(kGame);
      rig.dialog.draw(canvas.renderer(), w, h);
      // Draws over the first frame without clearing, so the game is dimmed twice. The checks below
      // therefore ask for the direction of the change, not an exact colour.
      rig.dialog.draw(canvas.renderer(), w, h);  // a second frame from the cached words
      const RatingDialog::Layout l = RatingDialog::layout(w, h);

      const unsigned dimmed = canvas.pixel(2, 2);
      EXPECT_NE(dimmed, kGame) << "the game is dimmed";
      // Red rises from 0x40 and green falls from 0xA0, which plain darkening would not do.
      EXPECT_GT(red(dimmed), red(kGame)) << "towards plum";
      EXPECT_LT(green(dimmed), green(kGame));
      EXPECT_PRED1(whiteish, canvas.pixel(l.panel.x + l.panel.w / 2, l.panel.y + l.panel.h / 2));
      for (const RatingDialog::Point& s : l.starCentres) EXPECT_PRED1(yellowish, canvas.pixel(s.x, s.y));
      const Box rate = l.rate;
      // Taken half the button's height in from its left end: past the rounded corner, and away
      // from the centre, where a letter could be hit.
      EXPECT_PRED1(tealish, canvas.pixel(rate.x + rate.h / 2, rate.y + rate.h / 2));
      // Without a font both boxes must stay pure white, which also shows that no star or button
      // reaches into them.
      EXPECT_EQ(inkIn(canvas, l.title) > 0, drawsWords);
      EXPECT_EQ(inkIn(canvas, l.message) > 0, drawsWords);
      canvas.clear(kGame);
      // Textures belong to the renderer that made them, and the canvas is destroyed at the end of
      // this pass while the dialog lives on.
      rig.dialog.releaseTextures();  // the renderer goes next
    }
    EXPECT_EQ(rig.log.str().find("no font") != std::string::npos, !drawsWords) << rig.log.str();
  }
}

// The dialog's shapes are drawn once for its size and words; each frame copies them over
// whatever the game drew under it, and the result is the dialog drawn over the game.
TEST_F(DesktopRatingDialogDrawing, EachFrameCopiesWhatWasDrawnOnceForItsSizeAndWords) {
  Rig rig(kFont);
  rig.dialog.show("Rate This App", "Please rate my app if you like it!");
  testing::SoftwareScreen canvas(800, 600);
  ASSERT_NE(canvas.renderer(), nullptr) << SDL_GetError();
  const RatingDialog::Layout l = RatingDialog::layout(800, 600);
  // The plum dim at 115 of 255 over a game colour, as a blended fill leaves it.
  const auto dimmedOver = [](unsigned game) {
    // Mixes each channel as (game * 140 + plum * 115 + 127) / 255, where the 127 rounds to
    // nearest. For 0x40A040, red is (64 * 140 + 91 * 115 + 127) / 255 = 76, green 107 and blue 70,
    // so the result is 0x4C6B46.
    unsigned out = 0;
    for (int shift : {16, 8, 0}) {
      const unsigned g = game >> shift & 0xFF, p = 0x5B2A4Eu >> shift & 0xFF;
      out |= ((g * (255 - 115) + p * 115 + 127) / 255) << shift;
    }
    return out;
  };
  const auto near = [](unsigned a, unsigned b) {
    // Compares channel by channel, since a difference of one in red would be 65536 in the packed
    // number. Two steps are allowed for rounding in the blend.
    for (int shift : {16, 8, 0})
      if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 2) return false;
    return true;
  };
  for (const unsigned game : {0x40A040u, 0x2060C0u, 0xF0E0D0u}) {  // the game moves on under it
    SCOPED_TRACE(game);
    canvas.clear(game);
    rig.dialog.draw(canvas.renderer(), 800, 600);
    EXPECT_PRED2(near, canvas.pixel(2, 2), dimmedOver(game));
    // The corner pixel of the panel's box lies outside the rounding, so the dimmed game must show
    // there and not white.
    EXPECT_PRED2(near, canvas.pixel(l.panel.x, l.panel.y), dimmedOver(game)) << "outside the panel's round corner";
    EXPECT_PRED1(whiteish, canvas.pixel(l.panel.x + l.panel.w / 2, l.panel.y + l.panel.h / 2));
    for (const RatingDialog::Point& star : l.starCentres) EXPECT_PRED1(yellowish, canvas.pixel(star.x, star.y));
    EXPECT_PRED1(tealish, canvas.pixel(l.rate.x + l.rate.h / 2, l.rate.y + l.rate.h / 2));
    EXPECT_GT(inkIn(canvas, l.title), 0);
  }
  // Three frames over three game colours were served by one rendering; had the game been captured
  // in it, the dimmed pixels above would have stayed the same.
  EXPECT_EQ(rig.dialog.timesRendered(), 1);
  rig.dialog.show("Rate This App", "Five stars?");
  rig.dialog.draw(canvas.renderer(), 800, 600);
  EXPECT_EQ(rig.dialog.timesRendered(), 2) << "new words";
  testing::SoftwareScreen wide(1280, 720);
  // A texture cannot be used with another renderer, so the change of canvas alone would call for a
  // new rendering.
  rig.dialog.draw(wide.renderer(), 1280, 720);
  EXPECT_EQ(rig.dialog.timesRendered(), 3) << "another size, another renderer";
  rig.dialog.backKey();
  // The second canvas is destroyed before the rig, so the dialog has to let go of its textures
  // while that renderer still exists.
  rig.dialog.draw(wide.renderer(), 1280, 720);  // closed: its textures go
  rig.dialog.releaseTextures();
}

TEST_F(DesktopRatingDialogDrawing, PressesFollowTheLastDrawnSizeAndAClosedDialogDrawsNothing) {
  Rig rig(kFont);
  testing::SoftwareScreen canvas(1280, 720);
  ASSERT_NE(canvas.renderer(), nullptr) << SDL_GetError();
  canvas.clear(0x40A040);
  rig.dialog.draw(canvas.renderer(), 1280, 720);
  // The middle of the window, where the panel would be if the dialog were open.
  EXPECT_EQ(canvas.pixel(640, 360), 0x40A040u) << "closed: nothing drawn";

  rig.dialog.show("Rate This App", "Please rate my app if you like it!");
  rig.dialog.draw(canvas.renderer(), 1280, 720);
  // Here the panel spans about 256 to 1024, against 160 to 640 at 800 by 600. The press answers
  // because the buttons are looked up at the size last drawn.
  rig.press(centreOf(RatingDialog::rateButton(1280, 720)), centreOf(RatingDialog::rateButton(1280, 720)));
  EXPECT_EQ(rig.opened, std::vector<std::string>{kStoreLink});
  rig.dialog.releaseTextures();
}

}  // namespace
}  // namespace velmora::platform
