/*
 * Drives the game with short scripts and then checks what they left behind: the screen label,
 * fields read by name, the recorded sounds and the nodes on the stage. The flow tests share a
 * fixture whose run() carries on from wherever the previous call stopped, so the order of calls
 * within a test matters. Two of them walk the first lap of the play-order scenario to get back to
 * the title screen. The asset tests build the game themselves, because there the constructor has
 * to throw.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/game_fixture.h"
#include "shell/tuning.h"
#include "stage/clip.h"

namespace velmora::testing {
namespace {

// The walk from the title screen round to the title screen again, as the play-order
// scenario does it: its first lap, up to the line that starts the second.
std::string firstLap() {
  std::ifstream in(std::string(VELMORA_SCENARIOS) + "/play_order.txt");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string all = ss.str();
  // The leading newline ties the marker to the start of a line, and the cut falls just before it,
  // so nothing of the second lap is run.
  const std::size_t lap2 = all.find("\n# ---- lap 2");
  EXPECT_NE(lap2, std::string::npos) << "play_order.txt no longer marks its second lap";
  // EXPECT does not leave the function, so a script still has to be returned. This one waits for a
  // screen named after the problem, so the caller's run points to the marker as well.
  return lap2 == std::string::npos ? std::string("wait 1\nexpect screen lap-marker-missing") : all.substr(0, lap2);
}

// Picks product 1 of each palette of a palette shop and buys it, so that its next button
// comes in.
std::string buyAll(const char* a, const char* b, const char* c, const char* d, int firstPalette) {
  std::string out;
  const char* letters[] = {a, b, c, d};
  // With b, c, d, e and 1 this gives press b1, press purchase1, press c1, press purchase2, and so
  // on up to press e1, press purchase4. The single wait comes after the last purchase.
  for (int p = 0; p < 4; ++p)
    out += std::string("press ") + letters[p] + "1\npress purchase" + std::to_string(firstPalette + p) + "\n";
  return out + "wait 1200\n";
}

using GameFlow = GameFixture;

// Dirties the record, plays a whole lap, then dirties the flags again to see which shop entry
// clears which. The arrays count from 0 and the field names from 1, so colorMj[3] is read back as
// colorMj4.
TEST_F(GameFlow, AReplayEmptiesTheRecordAndEachColourShopItsOwnedFlags) {
  run("wait 10");
  auto& r = root().context().record;
  r.colorMk = {3, 1, 2, 8};
  r.colorMj[3] = 2;
  r.colorS[0] = 1, r.con[0] = true;
  r.colorc[7] = 2, r.conWM[7] = true;
  run(firstLap());
  ASSERT_EQ(game.screenLabel(), "startPage");
  // Picks and states are back to 0; the flags only go with the colour shops' entries.
  EXPECT_EQ(field("colorMk1"), "0");
  EXPECT_EQ(field("colorMj4"), "0");
  EXPECT_EQ(field("colorS1"), "0");
  EXPECT_EQ(field("colorc8"), "0");
  // Set only now, after the lap, so that a flag found false below was cleared by entering a shop
  // in this second round and not by the replay.
  r.con[2] = r.conM[4] = r.conW[1] = r.conWM[6] = true;
  run("press playBut\nwait 1000\npress playBut1\nwait 5100\n" + buyAll("b", "c", "d", "e", 1) + "press nextbtn2\nwait 800\npress purbtn1");
  EXPECT_EQ(field("con3"), "false");
  EXPECT_EQ(field("conM5"), "false");
  EXPECT_EQ(field("conW2"), "true");  // not until the second colour shop
  run("press purchaseMc1\nwait 1000\npress skipBut1\nwait 800\npress purbtn2");
  EXPECT_EQ(field("conW2"), "false");
  EXPECT_EQ(field("conWM7"), "false");
}

TEST_F(GameFlow, TheSoundToggleStopsAndRestartsTheMusicFromItsStart) {
  run("wait 100");
  const auto& log = sound().log();
  ASSERT_FALSE(log.empty());
  // Both ends of the search come from the one named log: two calls to log() could give iterators
  // into different vectors.
  const auto music = std::find_if(log.begin(), log.end(), [](auto& p) { return p.name == "bg"; });
  ASSERT_NE(music, log.end());
  EXPECT_EQ(music->startMs, 0);
  EXPECT_EQ(music->repeats, 1000);
  // Kept from before the toggle, since the restart is a new play with a handle of its own.
  const auto first = root().context().sound.bgChannel();
  EXPECT_EQ(sound().volumeOf(first), 0.8f);

  run("press snd_mc.snd1_mc");
  EXPECT_FALSE(sound().isPlaying(first));
  const auto playsWhileOff = sound().log().size();
  run("press moregames\npress playBut");  // cues skipped, not queued
  EXPECT_EQ(sound().log().size(), playsWhileOff);

  run("press snd_mc.snd1_mc");
  const auto again = sound().log().back();  // the log is a copy of the newest plays
  EXPECT_EQ(again.name, "bg");
  EXPECT_EQ(again.startMs, 0);
  EXPECT_TRUE(sound().isPlaying(root().context().sound.bgChannel()));
  EXPECT_EQ(sound().volumeOf(root().context().sound.bgChannel()), 0.8f);

  // The background silences the mixer without touching the music.
  const auto before = sound().log().size();
  run("background");
  EXPECT_EQ(sound().globalVolume(), 0.0f);
  EXPECT_EQ(field("wasAppMinimized"), "true");
  run("foreground");
  EXPECT_EQ(sound().globalVolume(), 1.0f);
  // An unchanged count shows that coming back to the foreground did not start the music a second
  // time.
  EXPECT_EQ(sound().log().size(), before);
  EXPECT_TRUE(sound().isPlaying(root().context().sound.bgChannel()));
}

TEST_F(GameFlow, WhileTheSoundIsOffTheTitleScreenStartsNoMusicAndNoClap) {
  run("wait 100\npress snd_mc.snd1_mc");
  // Drops the music start already logged before the toggle, so the zero counts below cover the
  // silent lap alone.
  sound().clearLog();
  // The title screen is already up, so the lap is joined at its first press of playBut.
  run(firstLap().substr(firstLap().find("press playBut")));
  ASSERT_EQ(game.screenLabel(), "startPage");
  EXPECT_EQ(sound().countPlays("bg"), 0u);
  EXPECT_EQ(sound().countPlays("clap"), 0u);
}

TEST_F(GameFlow, ASecondClipRolledOverFirstKeepsTheFirstOnesGrowth) {
  run("wait 100");
  // A clickable clip inside another: the pointer reaches the inner one first.
  stage::Stage& st = game.stage();
  auto outer = st.makeClip("moregames_btn", "outerBtn");
  outer->x = 400, outer->y = 300;
  // Lets the pointer reach the inner clip; otherwise the outer one would take the hit for both.
  outer->mouseChildren = true;
  stage::Node& o = root().root().addChild(std::move(outer));
  auto inner = st.makeClip("moregames_btn", "innerBtn");
  stage::Node& i = o.addChild(std::move(inner));
  root().context().kit.wireHover(i);
  root().context().kit.wireHover(o);
  // The first move parks the pointer off both clips, so the second is a real roll-over. The inner
  // clip reports first and the outer one then takes its place in overMc, which is why only the
  // outer one shrinks on leaving.
  run("move 400 575\nmove 400 300");
  EXPECT_NEAR(i.scaleX, 1.05, 1e-5);
  EXPECT_NEAR(o.scaleX, 1.05, 1e-5);
  EXPECT_EQ(field("overMc"), "outerBtn");
  run("move 400 575");
  EXPECT_NEAR(o.scaleX, 1.0, 1e-5);
  EXPECT_NEAR(i.scaleX, 1.05, 1e-5);  // for good
  EXPECT_NEAR(i.scaleY, 1.05, 1e-5);
}

TEST_F(GameFlow, PointerBehaviourClassesReportTheirOwnName) {
  run("wait 100");
  stage::Stage& st = game.stage();
  for (const char* cls : {"GHG_529", "Symbol22_112"}) {
    auto clip = st.makeClip(cls, std::string("sparkle_") + cls);
    ASSERT_NE(clip, nullptr) << cls;
    clip->x = 400, clip->y = 300;
    stage::Node& c = root().root().addChild(std::move(clip));
    // The name check below means something only if there are children that could have been hit
    // instead of the clip.
    ASSERT_GE(c.children().size(), 2u) << cls;
    EXPECT_EQ(st.hitTest({400, 300})->name(), c.name()) << cls;
    // Each class is tested at the same point, so the earlier clip has to go before the next one is
    // added.
    root().root().removeChild(&c);
    st.collect();
  }
  // The sparkle keeps playing; the small one stops.
  auto running = st.makeClip("GHG_529", "running");
  stage::Clip& g = static_cast<stage::Clip&>(root().root().addChild(std::move(running)));
  run("wait 200");
  EXPECT_GT(g.pose(), 1);
  auto hand = st.makeClip("dasdass_98", "hand");
  stage::Node& h = root().root().addChild(std::move(hand));
  // The two waits straddle the limit: 10 ms before it the hand still shows, and 20 ms later, 10 ms
  // past it, it is gone.
  run("wait " + std::to_string(shell::tuning::kTapHintMs - 10));
  EXPECT_TRUE(h.visible);
  run("wait 20");
  EXPECT_FALSE(h.visible);
}

TEST_F(GameFlow, AFingerLiftedAwayFromAButtonDoesNotPressIt) {
  // The release away from the button must leave the title screen up, or the second half would have
  // no playBut to press.
  run("wait 100\ndown playBut\nmove 20 590\nup");
  EXPECT_EQ(game.screenLabel(), "startPage");
  run("down playBut\nmove 405 470\nup");  // still on the button: a click
  EXPECT_EQ(game.screenLabel(), "instPage");
}

TEST(GameAssets, AClipThatNamesWhatTheGameDoesNotKnowStopsTheGameWithItsFileAndName) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder. The real
  // data is copied so that the broken clip never lands in it.
  const fs::path data = fs::path(::testing::TempDir()) / ("velmora-data-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::copy(VELMORA_DATA, data, fs::copy_options::recursive);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the game reads the folder.
  std::ofstream(data / "clips" / "broken.json")
      << R"({"classes": {"oops_button": {"actions": {"1": [{"call": "noSuchFunction"}]}}}})";
  app::ServiceSet services = app::makeScriptedServices(app::CommandLine{});
  try {
    app::VelmoraGame game(services.bundle(), app::buildSettings(800, 600, ""), data.string(), VELMORA_FONT);
    // Reached only if the constructor returns. The failure is recorded, not thrown, so the catch
    // below cannot swallow it.
    ADD_FAILURE() << "the game started with a broken clip library";
  } catch (const app::AssetError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("broken.json"), std::string::npos) << what;
    EXPECT_NE(what.find("oops_button"), std::string::npos) << what;
    EXPECT_NE(what.find("noSuchFunction"), std::string::npos) << what;
  }
  fs::remove_all(data);
}

// Without its font the game would have no word anywhere, the grown-up's gate question
// included: it does not start, and says which font and why.
TEST(GameAssets, AFontThatCannotDrawStopsTheGameWithItsFile) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("velmora-font-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ifstream real(VELMORA_FONT, std::ios::binary);
  const std::string font((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
  // Makes sure that the 4000-byte cut below really loses part of the font.
  ASSERT_GT(font.size(), 4000u);
  const struct {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty.ttf", "", "is empty"},
      {"picture.ttf", "\x89PNG\r\n\x1a\n not a font at all", "is not a font the game can use"},
      {"cut.ttf", font.substr(0, 4000), ""},
      {"missing.ttf", "", "is missing"},
  };
  app::ServiceSet services = app::makeScriptedServices(app::CommandLine{});
  for (const auto& c : cases) {
    const fs::path path = dir / c.name;
    if (std::string(c.name) != "missing.ttf") std::ofstream(path, std::ios::binary) << c.bytes;
    try {
      app::VelmoraGame game(services.bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA, path.string());
      ADD_FAILURE() << c.name << ": the game started without a font it can use";
    } catch (const app::AssetError& e) {
      const std::string what = e.what();
      // An empty reason, as for cut.ttf, matches whatever follows the path, so that case pins down
      // only the file and the opening words.
      EXPECT_NE(what.find("the game's font " + path.string() + ": " + c.says), std::string::npos) << what;
      EXPECT_EQ(what.find("clip library"), std::string::npos) << what;  // the font alone
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace velmora::testing
