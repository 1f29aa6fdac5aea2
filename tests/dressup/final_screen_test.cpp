// The final screen's entry cues, the dress-up's reveals, and saving and printing the final
// scene: a page narrower than the scene shrinks it, on the screen too, once the job has
// started; a wider page prints it at its screen size; without a printer nothing changes.
#include <algorithm>

#include "platform/desktop/doubles/recording_print_job.h"
#include "support/game_fixture.h"

namespace velmora::testing {
namespace {

struct Final : GameFixture {
  void SetUp() override {
    // There is a printer when she gets there.
    printer().setResult(true);
    run("include files/shops_to_spa.txt\ninclude files/spa/whole.txt\nwait 5100\npress skipBut9\nwait 900\n"
        "press makebut\ninclude files/dress_up_all.txt\nexpect screen final\nwait 2200\n");
  }
  platform::RecordingPrintJob& printer() { return *services.recordingPrint; }
  stage::Node& scene() { return *game.stage().root().findPath("bgMc"); }
};

// The scene shrinks to a narrower page only once the print system has said that the job
// started: never for a job that did not, never for a wider page, and the shrink stays. (The
// job that does not start comes last: its printer has gone, and the button greys.)
TEST_F(Final, APageNarrowerThanTheSceneShrinksItOnceTheJobHasStarted) {
  struct Case {
    const char* what;
    bool started;
    double pageWidth;
    float scale;
  } cases[] = {
      {"A4 less its margins", true, 559, 559.0f / 800.0f},
      {"a page wider than the scene", true, 1200, 1},
      {"a job that did not start", false, 300, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene().scaleX = scene().scaleY = 1;
    printer().clear();
    printer().setResult(c.started);
    printer().setPageWidth(c.pageWidth);
    ASSERT_TRUE(game.call("printFunc"));
    ASSERT_EQ(printer().calls(), 1);
    EXPECT_FALSE(printer().lastJpeg().empty());
    EXPECT_FLOAT_EQ(scene().scaleX, 1) << "shrunk before the job was known to start";
    services.print->poll();
    EXPECT_NEAR(scene().scaleX, c.scale, 1e-4);
    EXPECT_FLOAT_EQ(scene().scaleY, scene().scaleX);
    run("wait 1000\n");
    EXPECT_NEAR(scene().scaleX, c.scale, 1e-4);
  }
}

// One job and one picture at a time: a press while the last is on its way does nothing more.
TEST_F(Final, APressWhileTheLastPrintOrSaveIsOnItsWayDoesNothingMore) {
  printer().setResult(true);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.call("printFunc"));
  EXPECT_EQ(printer().calls(), 1);
  services.print->poll();
  ASSERT_TRUE(game.call("printFunc"));
  EXPECT_EQ(printer().calls(), 2);

  EXPECT_EQ(field("savedPicture"), "");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.call("onSavePictureButtonClicked"));
  EXPECT_EQ(field("savedPicture"), "saving");
  run("expect saved Velmora.jpg\n");
  EXPECT_EQ(field("savedPicture"), "saved");
  EXPECT_EQ(services.recordingSave->attempts().size(), 1u);
  run("call onSavePictureButtonClicked\n");
  EXPECT_EQ(services.recordingSave->attempts().size(), 2u);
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
