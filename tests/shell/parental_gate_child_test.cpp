// The grown-up's gate under a child's hands, for hours of the game's clock: a finger that
// holds one place until something happens, a stream of a child's presses from the launch and
// another on the exit sheet's tiles never open an address. Every run is seeded and on the
// virtual clock (label soak: hours of play, left out of the sanitizer runs as the hundred
// rounds are; the gate's own tests run there).
#include <gtest/gtest.h>

#include <iomanip>
#include <iostream>
#include <random>
#include <set>

#include "gated_game.h"

namespace velmora::testing {
namespace {

using stage::Point;

// A child's finger at a child's pace: three presses in ten are held 0.4 to 6 s, two are
// drags, the rest are taps; between them she pauses 0.2 to 1.5 s.
class ChildFinger {
 public:
  explicit ChildFinger(std::uint32_t seed) : rng_(seed) {}
  double between(double lo, double hi) { return lo + (hi - lo) * double(rng_()) / 4294967296.0; }
  Point within(const stage::Rect& r) { return {float(between(r.x, r.right())), float(between(r.y, r.bottom()))}; }

  // One press at p as scenario lines (a drag ends at `to`).
  std::string press(Point p, Point to) {
    auto at = [](Point q) { return std::to_string(int(q.x)) + " " + std::to_string(int(q.y)); };
    std::string lines = "move " + at(p) + "\ndown " + at(p) + "\n";
    const double kind = between(0, 1);
    if (kind < 0.3) {
      lines += "wait " + std::to_string(int(between(400, 6000))) + "\n";
    } else if (kind < 0.5) {
      const int steps = 2 + int(between(0, 4));
      for (int i = 1; i <= steps; ++i)
        lines += "wait " + std::to_string(int(between(60, 300))) + "\nmove " +
                 at({p.x + (to.x - p.x) * float(i) / float(steps), p.y + (to.y - p.y) * float(i) / float(steps)}) + "\n";
    } else {
      lines += "wait " + std::to_string(int(between(50, 300))) + "\n";
    }
    return lines + "up\nwait " + std::to_string(int(between(200, 1500))) + "\n";
  }

 private:
  std::mt19937 rng_;
};

// What the card did during a run, for the record.
struct Tally {
  long presses = 0, showings = 0, wrongAnswers = 0;
  void look(const GatedGame& g) {
    const bool shown = g.gateShown(), resting = g.resting();
    if (shown && !wasShown_) ++showings;
    if (resting && !wasResting_ && g.text("gateMc.gateRestTxt").rfind("That is not", 0) == 0) ++wrongAnswers;
    wasShown_ = shown, wasResting_ = resting;
  }
  std::string text(double virtualMs) const {
    std::ostringstream s;
    s << presses << " presses over " << std::fixed << std::setprecision(1) << virtualMs / 3600e3
      << " h of the game's clock; the card showed " << showings << " times and took " << wrongAnswers
      << " wrong answers";
    return s.str();
  }

 private:
  bool wasShown_ = false, wasResting_ = false;
};

TEST(ParentalGateUnderAChildsHands, HoldingOnePlaceForTenMinutesNeverGetsThrough) {
  // The first seeds hold each key, the tick and the close button; the others a place of the
  // stage drawn at random. Whenever the card is away she presses the link again.
  const std::vector<std::string> keys = {"gateKey0", "gateKey1", "gateKey2", "gateKey3", "gateKey4", "gateKey5",
                                         "gateKey6", "gateKey7", "gateKey8", "gateKey9", "gateDelete", "gateOk",
                                         "gateClose"};
  constexpr double kTenMinutes = 10 * 60 * 1000;
  long showings = 0, presses = 0;
  GateAlone::Art art;
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    SCOPED_TRACE(seed);
    GateAlone g(art, seed);
    ChildFinger finger(seed);
    g.urls.open(kMoreGames);
    const Point place = seed < keys.size() ? g.centreOf("gateMc." + keys[seed])
                                           : Point{float(finger.between(0, 800)), float(finger.between(0, 600))};
    stage::Stage& st = *g.stage;
    while (st.nowMs() < kTenMinutes) {
      if (!g.gate->showing()) {
        g.urls.open(kMoreGames);
        ++showings;
      }
      st.pointerMove(place);
      st.pointerDown(place);
      st.advance(finger.between(400, 6000));
      st.pointerUp(place);
      st.advance(finger.between(200, 1500));
      ++presses;
    }
    ASSERT_TRUE(g.inner.opened.empty()) << "through after " << st.nowMs() / 1000 << " s";
  }
  std::cout << "300 seeds of ten minutes: " << presses << " holds, the card asked again " << showings
            << " times, nothing opened\n";
}

TEST(ParentalGateUnderAChildsHands, TwentyThousandPressesFromTheLaunchOpenNothing) {
  GatedGame g(7);
  // Every link the game has: the more-games button, the start promo and pop-up, the privacy
  // button's notice and its page.
  g.run("http settings_start_800x600.txt body \"parents=on|privacy=on|case=2|load=5|show=3|"
        "small_id=com.tarnwick.bakery|small_img=http://127.0.0.1:9/promo.png|xml_img_id=com.pop.up|"
        "img_img_url=http://127.0.0.1:9/pop.png\"\n"
        "http promo.png file files/popup.png\nhttp pop.png file files/popup.png\n"
        "http qelt-Velmora file files/moregames.xml\nhttp moregames_sheet.png file files/moregames_sheet.png\n"
        "wait 100");
  ASSERT_TRUE(g.visible("xmlImageHolder"));
  ChildFinger finger(20261225);
  Tally tally;
  std::set<std::string> screens;
  const stage::Rect stage{0, 0, 799, 599};
  for (int batch = 0; batch < 200; ++batch) {
    for (int i = 0; i < 100; ++i, ++tally.presses) {
      g.run(finger.press(finger.within(stage), finger.within(stage)));
      tally.look(g);
      screens.insert(g.game->screenLabel());
      if (g.game->leftApp()) FAIL() << "a press left the app";
    }
    ASSERT_TRUE(g.opened().empty()) << g.opened().front() << " opened after " << tally.presses << " presses";
  }
  EXPECT_GT(tally.showings, 10);  // the links were pressed, and the card kept them
  std::cout << "from the launch: " << tally.text(g.game->stage().nowMs()) << "; " << screens.size()
            << " screens reached; nothing opened\n";
}

TEST(ParentalGateUnderAChildsHands, FiveThousandPressesOnTheExitSheetsTilesOpenNothing) {
  GatedGame g(8);
  g.run("http qelt-Velmora file files/moregames.xml\nhttp moregames_sheet.png file files/moregames_sheet.png\n"
        "wait 1200\nkey back\nexpect visible loadedholder 1");
  const stage::Rect tiles[] = {g.game->stage().root().findPath("loadedholder.pngaaa")->stageBounds(),
                               g.game->stage().root().findPath("loadedholder.pngbbb")->stageBounds()};
  ChildFinger finger(20261226);
  Tally tally;
  for (int batch = 0; batch < 50; ++batch) {
    for (int i = 0; i < 100; ++i, ++tally.presses) {
      const stage::Rect& tile = tiles[finger.between(0, 1) < 0.5 ? 0 : 1];
      g.run(finger.press(finger.within(tile), finger.within(tile)));
      tally.look(g);
      ASSERT_TRUE(g.visible("loadedholder")) << "the sheet went after " << tally.presses << " presses";
    }
    ASSERT_TRUE(g.opened().empty()) << g.opened().front() << " opened after " << tally.presses << " presses";
  }
  // Her first press on a tile brought the card; it then took every press on the tiles' places.
  EXPECT_GE(tally.showings, 1);
  std::cout << "on the exit sheet's tiles: " << tally.text(g.game->stage().nowMs()) << "; nothing opened\n";
}

}  // namespace
}  // namespace velmora::testing
