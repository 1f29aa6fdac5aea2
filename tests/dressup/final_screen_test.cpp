// The final screen's entry cues, the dress-up's reveals, and saving and printing the final
// scene: a page narrower than the scene shrinks it, on the screen too, once the job has
// started; a wider page prints it at its screen size; without a printer nothing changes.
#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/desktop/doubles/recording_print_job.h"
#include "stage/picture_node.h"
#include "stage/renderer.h"
#include "stage/snapshot.h"
#include "support/game_fixture.h"
#include "support/software_target.h"

namespace velmora::testing {
namespace {

// What a window draws into.
using Window = SoftwareTarget;

int releasedPictures(const stage::Node& n) {
  int released = 0;
  if (const auto* p = dynamic_cast<const stage::PictureNode*>(&n); p && p->loadedPicture())
    released += p->loadedPicture()->released();
  for (const auto& c : n.children()) released += releasedPictures(*c);
  return released;
}

struct Final : GameFixture {
  void SetUp() override {
    // There is a printer when she gets there.
    printer().setResult(true);
    run("include files/shops_to_spa.txt\ninclude files/spa/whole.txt\nwait 5100\npress skipBut9\nwait 900\n"
        "press makebut\ninclude files/dress_up_all.txt\nexpect screen final\nwait 2200\n");
  }
  platform::RecordingPrintJob& printer() { return *services.recordingPrint; }
  // The picture is made off the game thread and handed over on a later step: here, now.
  void pictureMade() { game.stage().snapshots().finish(); }
  std::vector<std::uint8_t> snapshotNow() {
    return stage::snapshotJpeg(scene(), 800, 600, stage::Rgba::hex(0xFFFFFF), 100);
  }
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
    pictureMade();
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

// One job and one picture at a time: a press while the last is on its way, its picture still
// being made or already handed over, does nothing more.
TEST_F(Final, APressWhileTheLastPrintOrSaveIsOnItsWayDoesNothingMore) {
  printer().setResult(true);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.call("printFunc"));
  EXPECT_EQ(printer().calls(), 0) << "handed over before its picture was made";
  pictureMade();
  ASSERT_TRUE(game.call("printFunc"));
  pictureMade();
  EXPECT_EQ(printer().calls(), 1);
  services.print->poll();
  ASSERT_TRUE(game.call("printFunc"));
  pictureMade();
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

// What she saves is the scene as it was when she pressed, as a window showed it (its large
// drawings let their pixels go and are read back for the picture), byte for byte the picture
// drawn at once, though the scene moves on before the picture is made.
TEST_F(Final, ThePictureSavedIsTheSceneAtThePressThoughItMovesOnAtOnce) {
  Window window;
  stage::Renderer shown(window.sdl, true);
  // Frames until every drawing on show is decoded on the drawings' worker and has its look.
  for (int frame = 0; frame < 2000 && !shown.prepare(game.stage().root(), stage::Transform{}); ++frame) {
    SDL_Delay(5);
    shown.finishBackgroundWork();
  }
  shown.finishBackgroundWork();
  shown.draw(game.stage().root(), stage::Transform{});
  ASSERT_GT(releasedPictures(scene()), 0) << "no drawing of the scene let its pixels go";
  const std::vector<std::uint8_t> atPress = snapshotNow();

  ASSERT_TRUE(game.call("onSavePictureButtonClicked"));
  // The sparkles move on, and she is not where she was.
  game.stage().advance(400);
  game.stage().root().findPath("bgMc.ModelMc")->x -= 120;
  ASSERT_NE(snapshotNow(), atPress) << "the scene did not change";
  run("expect saved Velmora.jpg\n");
  std::ifstream in(services.recordingSave->folder() / "Velmora.jpg", std::ios::binary);
  const std::vector<std::uint8_t> saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_TRUE(saved == atPress) << "the picture saved is not the scene at the press";
}

// She may leave the final screen while her picture is being made: the screen and its scene go,
// the picture she asked for is saved and printed all the same, and play goes on.
TEST_F(Final, LeavingWhileThePictureIsMadeStillSavesAndPrintsIt) {
  ASSERT_TRUE(game.call("onSavePictureButtonClicked"));
  ASSERT_TRUE(game.call("printFunc"));
  run("press replayBut\nexpect screen startPage\nexpect exists bgMc 0\nexpect saved Velmora.jpg\nexpect printed 1\n"
      "wait 2000\npress playBut\nwait 1000\nexpect screen instPage\n");
  EXPECT_EQ(services.recordingSave->attempts().size(), 1u);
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
