// The final screen's entry cues, the dress-up's reveals, and printing the final scene: a page narrower than the scene shrinks it, on the screen too; a
// wider page prints it at its screen size; without a printer nothing happens at all.
#include <algorithm>

#include "platform/desktop/doubles/recording_print_job.h"
#include "support/game_fixture.h"

namespace velmora::testing {
namespace {

struct Final : GameFixture {
  void SetUp() override {
    run("include files/shops_to_spa.txt\ninclude files/spa/whole.txt\nwait 5100\npress skipBut9\nwait 900\n"
        "press makebut\ninclude files/dress_up_all.txt\nexpect screen final\nwait 2200\n");
  }
  platform::RecordingPrintJob& printer() { return *services.recordingPrint; }
  stage::Node& scene() { return *game.stage().root().findPath("bgMc"); }
};

TEST_F(Final, APageNarrowerThanTheSceneShrinksItAndTheShrinkStays) {
  printer().setResult(true);
  printer().setPageWidth(559);  // A4 less its margins, in points
  run("call printFunc\n");
  ASSERT_EQ(printer().calls(), 1);
  EXPECT_FALSE(printer().lastJpeg().empty());
  EXPECT_NEAR(scene().scaleX, 559.0 / 800.0, 1e-4);
  EXPECT_FLOAT_EQ(scene().scaleY, scene().scaleX);
  run("wait 1000\n");
  EXPECT_NEAR(scene().scaleX, 559.0 / 800.0, 1e-4);
}

TEST_F(Final, AWiderPageOrNoPrinterLeavesTheSceneAsItIs) {
  printer().setResult(true);
  printer().setPageWidth(1200);
  run("call printFunc\n");
  EXPECT_EQ(printer().calls(), 1);
  EXPECT_FLOAT_EQ(scene().scaleX, 1);
  printer().clear();
  printer().setResult(false);
  printer().setPageWidth(300);
  run("call printFunc\n");
  EXPECT_EQ(printer().calls(), 0);  // the job never started: nothing printed, nothing shrunk
  EXPECT_FLOAT_EQ(scene().scaleX, 1);
}

TEST_F(Final, TheEntryClapsThenSparkles) {
  const std::vector<std::string> plays = sound().plays();
  const auto clap = std::find(plays.rbegin(), plays.rend(), "clap");
  ASSERT_NE(clap, plays.rend());
  EXPECT_NE(std::find(plays.rbegin(), clap, "effect2"), clap) << "no sparkle after the last clap";
}

// The dress goes on at once; every other item is revealed like a photograph over a second.
struct Dressing : GameFixture {
  void SetUp() override {
    run("include files/shops_to_spa.txt\ninclude files/spa/whole.txt\nwait 5100\npress skipBut9\nwait 900\n"
        "press makebut\nwait 3000\n");
  }
  bool revealing(const std::string& layer) {
    return game.stage().root().findPath("bgMc.ModelMc." + layer)->exposure.has_value();
  }
};

TEST_F(Dressing, TheDressGoesOnAtOnceTheOthersAreRevealed) {
  run("press Mcc1\npress Mcc2\nwait 100\n");
  EXPECT_FALSE(revealing("dress"));
  EXPECT_TRUE(revealing("earrings"));
  run("wait 1000\n");
  EXPECT_FALSE(revealing("earrings"));
}

}  // namespace
}  // namespace velmora::testing
