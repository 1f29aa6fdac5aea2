// The spa facial driven from code: the cues its animations cut short, and a child who taps
// and drags wildly between the steps and still gets to the end.
#include <random>
#include <string>

#include "stage/clip.h"
#include "stage/drawings.h"
#include "support/game_fixture.h"

namespace velmora::testing {
namespace {

struct Spa : GameFixture {
  void SetUp() override { run("include files/shops_to_spa.txt\nwait 5100\n"); }

  stage::Clip* clip(const std::string& path) {
    stage::Node* n = game.stage().root().findPath(path);
    return n ? n->asClip() : nullptr;
  }
  int pose(const std::string& path) {
    stage::Clip* c = clip(path);
    return c ? c->pose() : 0;
  }
  // The sound last started under an asset name, and whether it still plays.
  bool lastStillPlays(const std::string& asset) {
    const auto& log = sound().log();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->name == asset) return sound().isPlaying(it->handle);
    ADD_FAILURE() << asset << " never played";
    return false;
  }
  // Advances a frame at a time until the clip shows `target`.
  void runTo(const std::string& path, int target) {
    for (int i = 0; i < 1000 && pose(path) < target; ++i) run("wait 10\n");
    ASSERT_EQ(pose(path), target) << path;
  }
};

TEST_F(Spa, AMaskZoneCutsItsSprayAndATimerItsTickingAtTheirStopPoses) {
  run("include files/spa/prep.txt\ninclude files/spa/cycle1_take.txt\nmove hitMc8\npress hitMc8\n");
  struct Cut {
    const char* clip;
    const char* asset;
    int stopPose;
  };
  // The first zone, then the third (shorter) one, then the first timer.
  const Cut first{"ModelMc1.cr1.M1", "spray", 65};
  runTo(first.clip, first.stopPose - 1);
  EXPECT_TRUE(lastStillPlays(first.asset));
  runTo(first.clip, first.stopPose);
  EXPECT_FALSE(lastStillPlays(first.asset));
  run("wait 200\nmove hitMc9\npress hitMc9\nwait 2500\nmove hitMc10\npress hitMc10\n");
  for (const Cut& c : {Cut{"ModelMc1.cr1.M3", "spray", 61}, Cut{"clockMc.timer1", "timer1", 194}}) {
    runTo(c.clip, c.stopPose - 1);
    EXPECT_TRUE(lastStillPlays(c.asset)) << c.clip;
    runTo(c.clip, c.stopPose);
    EXPECT_FALSE(lastStillPlays(c.asset)) << c.clip;
  }
}

// The hotspot each pose of the hint arrow points at (pose 14 points at the towel).
std::string hotspotOf(int arrowPose) {
  return "hitMc" + std::to_string(arrowPose <= 13 ? arrowPose - 1 : arrowPose - 2);
}

// A random press, drag or pause anywhere but on the corner buttons (the more-games sheet
// and the sound toggle are other screens' business).
std::string noise(std::mt19937& rng) {
  auto pick = [&](int n) { return int(rng() % unsigned(n)); };
  int x = pick(800), y = 110 + pick(490);
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  switch (pick(6)) {
    case 0: case 1: return "tap " + at + "\n";
    case 2: case 3: return "move " + at + "\n";
    case 4: return "down " + at + "\nmove " + std::to_string(pick(800)) + " " + std::to_string(110 + pick(490)) + "\nup\n";
    default: return "wait " + std::to_string(pick(400)) + "\n";
  }
}

TEST_F(Spa, AChildWhoTapsWildlyBetweenTheStepsStillFinishesEveryStepOnce) {
  std::mt19937 rng(20261224);
  for (int round = 0; round < 800 && game.screenLabel() == "page1"; ++round) {
    for (int i = 0; i < 5; ++i) run(noise(rng));
    if (game.screenLabel() != "page1") break;
    // Then what the hint says, as a player would do it.
    const int arrow = pose("arrowMc");
    stage::Node* next = game.stage().root().findPath("nextbtn1");
    stage::Node* panel = game.stage().root().findPath("iconMc1");
    if (next && next->x < 800 && !game.stage().animator().tweening(*next)) run("press nextbtn1\n");
    else if (arrow == 14) run("move toolsMc4\npress toolsMc4\n");
    else if (arrow >= 2) run("move " + hotspotOf(arrow) + "\npress " + hotspotOf(arrow) + "\n");
    else if (panel && panel->clickable && panel->x < 700) run("move iconMc1\npress iconMc1\n");
    else run("wait 300\n");
  }
  ASSERT_EQ(game.screenLabel(), "page2");
  const stage::Registry& names = game.stage().registry();
  for (int i = 1; i <= 39; ++i) EXPECT_EQ(names.timesCalled("funA" + std::to_string(i)), 1) << "funA" << i;
  // What the spa decoded went with it.
  run("wait 100\n");
  const stage::DrawingSet& drawings = game.stage().drawings();
  for (const std::string& name : drawings.names()) {
    const bool spas = name.rfind("spa/", 0) == 0 || name == "screens/bg_page1";
    EXPECT_FALSE(spas && drawings.isDecoded(name)) << name;
  }
}

}  // namespace
}  // namespace velmora::testing
