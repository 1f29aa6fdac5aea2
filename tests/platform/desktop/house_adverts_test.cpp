// The house advert network: timings, events only from poll, the child-safe close button, and
// that what it draws is where its presses are taken.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/house_adverts.h"
#include "software_screen.h"
#include "temp_folder.h"

namespace velmora::platform {
namespace {

using Fill = HouseAdverts::Options::Fill;

// Every listener event, in order, as text.
struct Heard {
  // Grows until take() empties it; tests that read it directly leave the events for the next
  // take().
  std::vector<std::string> events;
  // The callbacks hold this object's address, so it must stay where it is for as long as the
  // adverts may call them. The tests declare it before the adverts, so it is destroyed after them.
  AdvertListener listener() {
    return {[this](int w, int h) { events.push_back("banner " + std::to_string(w) + "x" + std::to_string(h)); },
            [this] { events.push_back("banner-failed"); },
            [this](bool interstitial) { events.push_back(interstitial ? "dismissed interstitial" : "dismissed banner"); }};
  }
  // Hands over the events and leaves the list empty, so each check sees just what was heard since
  // the one before.
  std::vector<std::string> take() { return std::exchange(events, {}); }
};

// The screen size is left at its default, which the tests below count on being 800 by 600.
// Creative paths and the log stay unset unless a test fills them in.
HouseAdverts::Options options(Fill fill = Fill::Fill, int latencyMs = 400) {
  HouseAdverts::Options o;
  o.fill = fill;
  o.latencyMs = latencyMs;
  return o;
}

using Events = std::vector<std::string>;

// The expected sizes follow one rule: density is the short side divided by 320, rounded down and
// at least 1, and the height in dp is the pixel height divided by it. Up to 400 dp the strip is 32
// dp, up to 720 it is 50, above that 90, turned back into pixels by the density. The width is the
// whole screen's.
TEST(DesktopHouseAdverts, SmartBannerSizeFollowsTheDeviceDensityAndHeight) {
  struct Case {
    int w, h, bannerW, bannerH;
  };
  // Worked through for 1080 by 1920: 1080 / 320 gives density 3, 1920 / 3 is 640 dp, so the strip
  // is 50 dp, or 150 pixels. The pairs one pixel apart, 400 and 401, 720 and 721, pin the limits
  // as inclusive.
  const Case cases[] = {
      {800, 600, 800, 50},     // density 1, 600 dp tall
      {2048, 1536, 2048, 128}, // density 4, 384 dp -> 32 dp
      {1280, 800, 1280, 64},   // density 2, 400 dp: the edge of the short banner
      {1024, 768, 1024, 64},   // density 2, 384 dp
      {1920, 1080, 1920, 96},  // density 3, 360 dp
      {1080, 1920, 1080, 150}, // portrait: density 3, 640 dp -> 50 dp
      {800, 1280, 800, 100},   // density 2, 640 dp
      {480, 800, 480, 90},     // density 1, 800 dp -> the tall banner
      {600, 720, 600, 50},     // 720 dp: still 50
      {600, 721, 600, 90},     // 721 dp: 90
      {640, 400, 640, 32},     // 400 dp: 32
      {640, 401, 640, 50},     // 401 dp: 50
      {240, 320, 240, 32},     // short side under 320: density stays 1
      {639, 1000, 639, 90},    // 639 / 320 rounds down to density 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HouseAdverts::smartBannerSize(c.w, c.h), std::make_pair(c.bannerW, c.bannerH)) << c.w << "x" << c.h;
  }
}

TEST(DesktopHouseAdverts, InitRecordsTheUnitAndTheAudienceAndLogsOneLine) {
  for (const bool childDirected : {true, false}) {
    std::ostringstream log;
    HouseAdverts::Options o = options();
    // The options keep a pointer to the stream, so the stream is declared before the adverts and
    // outlives them.
    o.log = &log;
    HouseAdverts adverts(o);
    adverts.init("house-banner", childDirected);
    EXPECT_EQ(adverts.bannerUnitId(), "house-banner");
    EXPECT_EQ(adverts.childDirected(), childDirected);
    EXPECT_EQ(log.str(), childDirected ? "adverts: init house-banner child-directed\n"
                                       : "adverts: init house-banner not child-directed\n");
  }
  HouseAdverts quiet(options());  // no log given: nothing to write to, nothing breaks
  quiet.init("house-banner", true);
}

TEST(DesktopHouseAdverts, InterstitialIsReadyOnlyOnceTheLatencyHasPassed) {
  HouseAdverts adverts(options(Fill::Fill, 400));
  // Poll is the only source of time: the request below counts from 1000, the last time seen, and
  // is due at exactly 1400.
  adverts.poll(1000);
  adverts.requestInterstitial("house-interstitial");
  EXPECT_FALSE(adverts.isInterstitialReady());
  adverts.poll(1399);
  EXPECT_FALSE(adverts.isInterstitialReady());
  adverts.poll(1400);
  EXPECT_TRUE(adverts.isInterstitialReady());

  // A request made before the clock was ever seen waits from the first poll.
  HouseAdverts early(options(Fill::Fill, 400));
  early.requestInterstitial("house-interstitial");
  early.poll(5000);
  EXPECT_FALSE(early.isInterstitialReady());
  early.poll(5400);
  EXPECT_TRUE(early.isInterstitialReady());
}

TEST(DesktopHouseAdverts, NoFillAndFailureNeverMakeAnInterstitialReady) {
  for (const Fill fill : {Fill::None, Fill::Fail}) {
    HouseAdverts adverts(options(fill));
    adverts.poll(0);
    adverts.requestInterstitial("house-interstitial");
    adverts.poll(400);
    // Looks again long after the latency, in case an unfilled request were merely late.
    adverts.poll(100000);
    EXPECT_FALSE(adverts.isInterstitialReady());
    // With nothing ready the call does nothing, so the game need not ask first.
    adverts.showInterstitial();
    EXPECT_FALSE(adverts.interstitialShowing());
  }
}

TEST(DesktopHouseAdverts, BannerAnswersComeOnlyFromPollAfterTheLatency) {
  struct Case {
    Fill fill;
    Events answer;
    bool onScreen;
  };
  // A failure is reported to the listener, while no fill stays silent; neither puts a strip on the
  // screen.
  const Case cases[] = {
      {Fill::Fill, {"banner 800x50"}, true},
      {Fill::Fail, {"banner-failed"}, false},
      {Fill::None, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.fill));
    Heard heard;
    HouseAdverts adverts(options(c.fill, 400));
    adverts.setListener(heard.listener());
    adverts.poll(2000);
    adverts.showSmartBanner();
    EXPECT_TRUE(heard.events.empty()) << "nothing from inside the call";
    // Visible is what the game asked for, true from the call on, even for a banner that never
    // arrives. Height and covers() tell whether a strip is really there.
    EXPECT_TRUE(adverts.bannerVisible());
    adverts.poll(2399);
    EXPECT_TRUE(heard.take().empty());
    adverts.poll(2400);
    EXPECT_EQ(heard.take(), c.answer);
    adverts.poll(10000);
    EXPECT_TRUE(heard.take().empty()) << "one answer per request";
    EXPECT_EQ(adverts.bannerHeightPx(), c.onScreen ? 50 : 0);
    EXPECT_EQ(adverts.covers(400, 10), c.onScreen);
    // The strip takes rows 0 to 49, so row 50 is already the game's.
    EXPECT_FALSE(adverts.covers(400, 50));
  }
}

TEST(DesktopHouseAdverts, AnArrivedBannerOnlyShowsWhileTheGameKeepsItVisible) {
  Heard heard;
  // Even with no latency the answer waits for a poll, which leaves room to hide the banner first.
  HouseAdverts adverts(options(Fill::Fill, 0));
  adverts.setListener(heard.listener());
  adverts.showSmartBanner();
  EXPECT_TRUE(adverts.setBannerVisible(false));  // the game hid it before it arrived
  adverts.poll(0);
  // Hiding does not hold back the news of the arrival; only the strip, its height and its presses
  // are withheld.
  EXPECT_EQ(heard.take(), Events{"banner 800x50"});
  EXPECT_FALSE(adverts.bannerVisible());
  EXPECT_EQ(adverts.bannerHeightPx(), 0);
  EXPECT_FALSE(adverts.pointerDown(400, 10)) << "a hidden banner leaves the press to the game";
  EXPECT_FALSE(adverts.pointerUp(400, 10));

  EXPECT_TRUE(adverts.setBannerVisible(true));
  // The banner that arrived while hidden is kept, so showing it needs neither another request nor
  // a poll.
  EXPECT_EQ(adverts.bannerHeightPx(), 50);
  adverts.showSmartBanner();  // a second call asks for no second banner
  adverts.poll(1000);
  EXPECT_TRUE(heard.take().empty());
}

TEST(DesktopHouseAdverts, BannerRefreshesEverySixtySecondsAfterItFirstArrives) {
  Heard heard;
  HouseAdverts adverts(options(Fill::Fill, 400));
  adverts.setListener(heard.listener());
  adverts.poll(0);
  adverts.showSmartBanner();
  adverts.poll(400);
  EXPECT_EQ(heard.take(), Events{"banner 800x50"});
  // The minute runs from the arrival at 400, not from the request at 0, so the first refresh is
  // due at 60400.
  adverts.poll(60399);
  EXPECT_TRUE(heard.take().empty());
  adverts.poll(60400);
  EXPECT_EQ(heard.take(), Events{"banner 800x50"});
  adverts.poll(120400);
  EXPECT_EQ(heard.take(), Events{"banner 800x50"});
  // Refreshes due at 180400, 240400, 300400 and 360400 were all missed and answer as one. The next
  // stays on the old grid at 420400, not a minute after the late poll at 460400.
  adverts.poll(400000);  // a long stall: one refresh, not a burst
  EXPECT_EQ(heard.take(), Events{"banner 800x50"});
  adverts.poll(420399);
  EXPECT_TRUE(heard.take().empty()) << "the schedule keeps its 60 s steps";
  adverts.poll(420400);
  EXPECT_EQ(heard.take(), Events{"banner 800x50"});
}

TEST(DesktopHouseAdverts, TheLookKeyChangesExactlyWhenWhatIsDrawnChanges) {
  HouseAdverts adverts(options(Fill::Fill, 400));
  // Holds the starting key, then one more for each call of changed(); same() compares with the
  // newest.
  std::vector<std::uint64_t> keys{adverts.lookKey()};
  auto same = [&] { return adverts.lookKey() == keys.back(); };
  // Records the current key even when it equals the last one, so the positions in the list stay
  // tied to the steps of the test.
  auto changed = [&] {
    const bool c = !same();
    keys.push_back(adverts.lookKey());
    return c;
  };
  adverts.poll(0);
  adverts.showSmartBanner();
  adverts.requestInterstitial("house-interstitial");
  adverts.poll(399);
  EXPECT_TRUE(same()) << "nothing has arrived";
  // The interstitial becomes ready at this moment too, but the change is put down to the banner:
  // readiness alone is not drawn.
  adverts.poll(400);
  EXPECT_TRUE(changed()) << "the banner arrived";
  adverts.poll(60400);
  EXPECT_TRUE(same()) << "a refresh shows the same strip";
  adverts.setBannerVisible(false);
  EXPECT_TRUE(changed()) << "the banner hidden";
  adverts.setBannerVisible(true);
  EXPECT_TRUE(changed()) << "the banner back";
  // Entry 1 is the banner's arrival and entry 3 its return. Equal keys show that the key stands
  // for the picture and is not a counter going up with each change.
  EXPECT_EQ(keys[1], keys[3]);
  adverts.showInterstitial();
  EXPECT_TRUE(changed()) << "the interstitial opened";
  const auto close = adverts.closeButton();
  adverts.pointerDown(close.centreX, close.centreY);
  EXPECT_TRUE(same()) << "a press alone draws nothing new";
  adverts.pointerUp(close.centreX, close.centreY);
  EXPECT_TRUE(changed()) << "the interstitial closed";
}

// An adverts network with an interstitial on screen, for the press tests.
struct Showing {
  // Declared before the adverts so that it is built first and destroyed last; the listener points
  // into it. For the same reason a Showing must not be copied.
  Heard heard;
  HouseAdverts adverts{options(Fill::Fill, 0)};
  // The order matters: the poll makes the request ready, and showing before it would do nothing.
  // No banner is asked for, so whatever is heard afterwards comes from the interstitial.
  Showing() {
    adverts.setListener(heard.listener());
    adverts.requestInterstitial("house-interstitial");
    adverts.poll(0);
    adverts.showInterstitial();
  }
};

TEST(DesktopHouseAdverts, ShowingAnInterstitialUsesUpItsRequest) {
  Showing s;
  EXPECT_TRUE(s.adverts.interstitialShowing());
  EXPECT_FALSE(s.adverts.isInterstitialReady());
  // The bottom left corner, far from the close button and below any banner: an interstitial takes
  // the whole screen.
  EXPECT_TRUE(s.adverts.covers(0, 599));

  HouseAdverts notReady(options(Fill::Fill, 400));
  notReady.showInterstitial();
  EXPECT_FALSE(notReady.interstitialShowing());

  // After closing, showing again needs a fresh request.
  const auto close = s.adverts.closeButton();
  s.adverts.pointerDown(close.centreX, close.centreY);
  s.adverts.pointerUp(close.centreX, close.centreY);
  // The earlier request was spent when the first interstitial opened, so this call finds nothing
  // ready.
  s.adverts.showInterstitial();
  EXPECT_FALSE(s.adverts.interstitialShowing());
  s.adverts.requestInterstitial("house-interstitial");
  s.adverts.poll(10);
  s.adverts.showInterstitial();
  EXPECT_TRUE(s.adverts.interstitialShowing());
}

TEST(DesktopHouseAdverts, CloseButtonIsLargeAtTheTopRightAndClosesOnPressAndRelease) {
  Showing s;
  const auto close = s.adverts.closeButton();
  // 8 % of 600 is 48 pixels across, so the radius must be at least 24.
  EXPECT_GE(close.radius * 2, 600 * 8 / 100) << "at least 8% of the short side";
  // Together these place the button in the right half and the top quarter, with no part of the
  // disc past the top or right edge.
  EXPECT_GT(close.centreX, 800 / 2);
  EXPECT_LT(close.centreY, 600 / 4);
  EXPECT_LE(close.centreX + close.radius, 800);
  EXPECT_GE(close.centreY - close.radius, 0);

  EXPECT_TRUE(s.adverts.pointerDown(close.centreX, close.centreY));
  EXPECT_TRUE(s.adverts.interstitialShowing()) << "a press alone does not close";
  // Released half a radius off centre, still on the disc: a finger may slide a little between
  // press and release.
  EXPECT_TRUE(s.adverts.pointerUp(close.centreX + close.radius / 2, close.centreY));
  EXPECT_FALSE(s.adverts.interstitialShowing());
  EXPECT_TRUE(s.heard.take().empty()) << "the game hears of it on the next poll";
  // The interstitial left the screen on the release, but its event is queued for this poll and
  // sent once.
  s.adverts.poll(20);
  EXPECT_EQ(s.heard.take(), Events{"dismissed interstitial"});
  s.adverts.poll(40);
  EXPECT_TRUE(s.heard.take().empty());
  EXPECT_FALSE(s.adverts.pointerDown(close.centreX, close.centreY)) << "the game has the screen again";
}

TEST(DesktopHouseAdverts, OtherPressesOnAnInterstitialAreTakenButDoNotCloseIt) {
  Showing s;
  const auto close = s.adverts.closeButton();
  const std::pair<int, int> elsewhere{400, 300};
  struct Case {
    const char* what;
    std::pair<int, int> down, up;
  };
  // Closing needs both the press and the release on the button, so each case misses at least one
  // of them. All three run on the same interstitial, which must survive each to be there for the
  // next.
  const Case cases[] = {
      {"press and release elsewhere", elsewhere, elsewhere},
      {"press on the button, release elsewhere", {close.centreX, close.centreY}, elsewhere},
      {"press elsewhere, release on the button", elsewhere, {close.centreX, close.centreY}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(s.adverts.pointerDown(c.down.first, c.down.second)) << c.what;
    EXPECT_TRUE(s.adverts.pointerUp(c.up.first, c.up.second)) << c.what;
    EXPECT_TRUE(s.adverts.interstitialShowing()) << c.what;
  }
  // A poll would deliver a queued dismissal, so silence here shows that none was queued.
  s.adverts.poll(100);
  EXPECT_TRUE(s.heard.take().empty());
}

TEST(DesktopHouseAdverts, BannerTapIsTakenAndComesBackAsABannerDismissal) {
  Heard heard;
  HouseAdverts adverts(options(Fill::Fill, 0));
  adverts.setListener(heard.listener());
  adverts.showSmartBanner();
  adverts.poll(0);
  // Drops the arrival event, leaving the list empty for the checks on taps.
  heard.take();

  // Row 50 is one below the strip. A press not taken leaves its release to the game as well, and
  // no tap is counted.
  EXPECT_FALSE(adverts.pointerDown(400, 50)) << "just below the strip is the game's";
  EXPECT_FALSE(adverts.pointerUp(400, 50));
  EXPECT_EQ(adverts.bannerTaps(), 0);

  EXPECT_TRUE(adverts.pointerDown(400, 25));
  // The press decides who owns the gesture: released at row 200, far below the strip, it still
  // counts as a banner tap.
  EXPECT_TRUE(adverts.pointerUp(400, 200)) << "the release of a banner press is ours too";
  EXPECT_EQ(adverts.bannerTaps(), 1);
  EXPECT_TRUE(heard.events.empty());
  adverts.poll(16);
  EXPECT_EQ(heard.take(), Events{"dismissed banner"});
  EXPECT_TRUE(adverts.bannerVisible()) << "the banner stays";
}

// SDL_MapRGB fills in full alpha for a format that has it, so the picture is opaque and its colour
// can be compared exactly on the canvas. A failed assertion leaves only this helper, not the test
// that called it.
void savePng(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// Banner arrived and an interstitial showing, drawn the same frame as a player would see it.
void bringEverythingUp(HouseAdverts& adverts) {
  // Works with a latency of 0, where the single poll delivers both. The interstitial is left ready
  // but not opened, so a test can draw the banner alone and then call showInterstitial() itself.
  adverts.showSmartBanner();
  adverts.requestInterstitial("house-interstitial");
  adverts.poll(0);
}

TEST(DesktopHouseAdverts, DrawsPlainBoxesWhenTheCreativesAreMissing) {
  std::ostringstream log;
  HouseAdverts::Options o = options(Fill::Fill, 0);
  o.bannerPng = "/nonexistent/ad_banner.png";
  o.interstitialPng = "/nonexistent/ad_interstitial.png";
  o.log = &log;
  HouseAdverts adverts(o);
  bringEverythingUp(adverts);
  testing::SoftwareScreen canvas(800, 600);
  ASSERT_NE(canvas.renderer(), nullptr) << SDL_GetError();
  canvas.clear(0x000000);

  adverts.draw(canvas.renderer(), 800, 600);
  // Near the right edge, beside the box that stands in the middle for the creative.
  EXPECT_EQ(canvas.pixel(780, 10), 0xFFFFFFu) << "the white strip";
  EXPECT_NE(canvas.pixel(400, 25), 0xFFFFFFu) << "a box where the creative would be";
  EXPECT_EQ(canvas.pixel(400, 60), 0x000000u) << "the game's frame below the strip is untouched";
  adverts.draw(canvas.renderer(), 800, 600);  // the missing files are not looked for again

  adverts.showInterstitial();
  adverts.draw(canvas.renderer(), 800, 600);
  EXPECT_NE(canvas.pixel(400, 300), 0x000000u) << "a box where the creative would be";
  const std::string text = log.str();
  EXPECT_NE(text.find("no creative /nonexistent/ad_banner.png"), std::string::npos) << text;
  // First and last match at the same place means the line was logged once, though draw() ran three
  // times.
  EXPECT_EQ(text.find("no creative /nonexistent/ad_banner.png"), text.rfind("no creative /nonexistent/ad_banner.png"));

  HouseAdverts none(options(Fill::Fill, 0));  // no paths at all
  bringEverythingUp(none);
  none.draw(canvas.renderer(), 800, 600);
  none.showInterstitial();
  none.draw(canvas.renderer(), 800, 600);
  // Drawing without a renderer must return quietly, even with an interstitial open.
  none.draw(nullptr, 800, 600);
}

TEST(DesktopHouseAdverts, DrawsTheCreativesFittedAndTheCloseButtonWhiteWithADarkCross) {
  testing::TempFolder folder;
  const std::string bannerPng = (folder.path() / "banner.png").string();
  const std::string interstitialPng = (folder.path() / "interstitial.png").string();
  // At 6.4 to 1, fitted into 49 rows above the line, this becomes about 314 wide, or 157 to each
  // side of the middle. So 150 off centre is still red and 170 off is white.
  savePng(bannerPng, 64, 10, 255, 0, 0);
  // Scaled to the full width it becomes 800 by 400, which leaves 100 black rows above and below;
  // rows 50 and 550 lie in them.
  savePng(interstitialPng, 200, 100, 0, 0, 255);  // 2:1 on a 4:3 screen: bars above and below
  HouseAdverts::Options o = options(Fill::Fill, 0);
  o.bannerPng = bannerPng;
  o.interstitialPng = interstitialPng;
  HouseAdverts adverts(o);
  bringEverythingUp(adverts);
  testing::SoftwareScreen canvas(800, 600);
  ASSERT_NE(canvas.renderer(), nullptr) << SDL_GetError();
  // Green appears in neither creative nor in what the adverts draw at the checked points, so a
  // green pixel means the game's frame was left alone.
  canvas.clear(0x00FF00);

  adverts.draw(canvas.renderer(), 800, 600);
  EXPECT_EQ(canvas.pixel(400, 24), 0xFF0000u) << "the creative, centred";
  EXPECT_EQ(canvas.pixel(400 + 150, 24), 0xFF0000u) << "fitted to the strip's height: about 314 wide";
  EXPECT_EQ(canvas.pixel(400 + 170, 24), 0xFFFFFFu);
  // Row 49 is the strip's last and holds its dividing line: neither the strip's white nor the
  // green behind it.
  EXPECT_NE(canvas.pixel(400, 49), 0xFFFFFFu) << "the line under the strip";
  EXPECT_NE(canvas.pixel(400, 49), 0x00FF00u);
  EXPECT_EQ(canvas.pixel(400, 50), 0x00FF00u);
  EXPECT_NE(canvas.pixel(10, 15), 0xFFFFFFu) << "the Ad badge at the left";

  adverts.showInterstitial();
  adverts.draw(canvas.renderer(), 800, 600);
  EXPECT_EQ(canvas.pixel(400, 300), 0x0000FFu);
  EXPECT_EQ(canvas.pixel(400, 50), 0x000000u) << "letterboxed on black";
  EXPECT_EQ(canvas.pixel(400, 550), 0x000000u);

  // The disc is white around its middle and the cross is dark through it.
  const auto c = adverts.closeButton();
  // Six tenths of the radius straight up, down, left and right falls between the arms of a
  // diagonal cross, where the disc shows white.
  const int off = c.radius * 6 / 10;
  for (const auto& [x, y] : {std::pair{c.centreX - off, c.centreY}, std::pair{c.centreX + off, c.centreY},
                             std::pair{c.centreX, c.centreY - off}, std::pair{c.centreX, c.centreY + off}})
    EXPECT_EQ(canvas.pixel(x, y), 0xFFFFFFu) << x << "," << y;
  const unsigned middle = canvas.pixel(c.centreX, c.centreY);
  // Pixels read as 0xRRGGBB, so this takes the red part. Checking for less than half brightness
  // leaves the exact shade of the cross open.
  EXPECT_LT((middle >> 16) & 0xFF, 0x80u) << std::hex << middle;
}

TEST(DesktopHouseAdverts, LayoutFollowsTheDrawnScreenSize) {
  HouseAdverts adverts(options(Fill::Fill, 0));
  bringEverythingUp(adverts);
  testing::SoftwareScreen canvas(1600, 1200);
  ASSERT_NE(canvas.renderer(), nullptr) << SDL_GetError();
  // Drawing is what tells the adverts the new size: 1600 over the device's 800 doubles the strip
  // from 50 to 100 rows. The column at 1500 checked below lies beyond the device's own width, so
  // the width must have followed too.
  adverts.draw(canvas.renderer(), 1600, 1200);  // a window at twice the device's pixels
  EXPECT_EQ(adverts.bannerHeightPx(), 100) << "the same share of the screen as on the device";
  EXPECT_TRUE(adverts.covers(1500, 99));
  EXPECT_FALSE(adverts.covers(1500, 100));
  adverts.showInterstitial();
  // Drawn again with the interstitial open, so its pixels are on the canvas for the check of the
  // disc below.
  adverts.draw(canvas.renderer(), 1600, 1200);
  const auto c = adverts.closeButton();
  EXPECT_GT(c.centreX, 1600 - 200);
  EXPECT_EQ(canvas.pixel(c.centreX, c.centreY - c.radius * 6 / 10), 0xFFFFFFu);
  // Presses are given in the drawn window's pixels, the same ones closeButton() answers in, so no
  // scaling is needed between the two.
  EXPECT_TRUE(adverts.pointerDown(c.centreX, c.centreY));
  EXPECT_TRUE(adverts.pointerUp(c.centreX, c.centreY));
  EXPECT_FALSE(adverts.interstitialShowing());
}

}  // namespace
}  // namespace velmora::platform
