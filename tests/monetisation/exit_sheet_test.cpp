// The exit sheet's tiles, their links and the more-games list from the network, whatever it
// sends.
#include <gtest/gtest.h>

#include <set>

#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "app/game/velmora_game.h"
#include "platform/desktop/doubles/recording_rating_prompt.h"
#include "platform/desktop/doubles/recording_url_opener.h"
#include "stage/picture_node.h"

namespace velmora::testing {
namespace {

// Ends in a slash because file names are appended to it directly; it also serves as the runner's
// script folder.
const std::string kFiles = std::string(VELMORA_SCENARIOS) + "/files/";

// The members are built in the order they stand: the game needs the services, and the runner needs
// the game, the services and the output stream. Moving one above something it uses would hand over
// an object not yet built.
struct Sheet : ::testing::Test {
  app::CommandLine seeded() {
    app::CommandLine cl;
    cl.seed = 20261224;
    return cl;
  }
  app::ServiceSet services = app::makeScriptedServices(seeded());
  app::VelmoraGame game{services.bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA, VELMORA_FONT};
  std::ostringstream out;
  app::ScenarioRunner runner{game, services, app::ScenarioOptions{kFiles, 800, 600, false}, out};

  // A failed assertion here leaves only this helper. The test is marked as failed, but its next
  // lines still run.
  void run(const std::string& text) { ASSERT_EQ(runner.runText(text), 0) << out.str(); }
  std::string field(const std::string& name) { return game.field(name).value_or("(none)"); }
  // The list (as its XML's ids) and the sheet picture, answered at launch.
  void launchWith(const std::string& ids) {
    // The ids go into the XML as they are, so a caller must write an ampersand as &amp;. The wait
    // gives both answers time to arrive before the flag is checked.
    run("http qelt-Velmora body \"<m><ids>" + ids + "</ids><img>http://127.0.0.1:9/s.png</img></m>\"\n"
        "http s.png file moregames_sheet.png\nwait 100");
    ASSERT_EQ(field("sprite_img_loaded"), "true");
  }
  // Which of the four tiles a place shows, by the colour at its middle.
  int tileIn(const std::string& place) {
    // Gives 1 to 4 for a tile that is recognised, 0 when the place holds no picture, and -1 when
    // the colour matches none of the four.
    auto* tile = game.stage().root().findPath("loadedholder." + place + ".tile");
    if (!tile || tile->kind() != stage::Node::Kind::Picture) return 0;
    const stage::Rgba got = static_cast<stage::PictureNode*>(tile)->picture()->at(100, 30);
    auto sheet = stage::loadPictureFile(kFiles + "moregames_sheet.png");
    // The sheet is two by two cells of 200 pixels, numbered row by row. Tile 3 is sampled at (100,
    // 230) and tile 4 at (300, 230), the same spot within the cell as (100, 30) in the shown tile.
    // The four colours there must differ, or the lower number would win.
    for (int t = 1; t <= 4; ++t)
      if (sheet->at(((t - 1) % 2) * 200 + 100, ((t - 1) / 2) * 200 + 30) == got) return t;
    return -1;
  }
  std::vector<std::string> opened() { return services.recordingUrls->opened(); }
};

TEST_F(Sheet, TwoDifferentTilesEveryOpeningEachOpeningItsOwnGame) {
  launchWith("com.a,com.b,com.c,com.d");
  const char* ids[] = {"com.a", "com.b", "com.c", "com.d"};
  std::set<std::pair<int, int>> pairs;
  // Four tiles make 4 x 3 = 12 ordered pairs. If they come up evenly, 120 openings miss one of
  // them with a chance of about 0.04 percent.
  for (int i = 0; i < 120; ++i) {
    services.recordingUrls->clear();
    // The first back key opens the sheet and the one at the end of the round closes it. Both
    // places are pressed within one opening, so the addresses must come in the order a, then b.
    run("key back\npress loadedholder.pngaaa\npress loadedholder.pngbbb");
    const int a = tileIn("pngaaa"), b = tileIn("pngbbb");
    ASSERT_GE(a, 1);
    ASSERT_GE(b, 1);
    ASSERT_NE(a, b) << "opening " << i;
    pairs.insert({a, b});
    ASSERT_EQ(opened(), (std::vector<std::string>{std::string("market://details?id=") + ids[a - 1],
                                                  std::string("market://details?id=") + ids[b - 1]}));
    run("key back");
  }
  EXPECT_EQ(pairs.size(), 12u);  // every ordered pair of different tiles comes up
}

// The first id is decoded twice over in effect: the XML turns &amp; into &, then the link encodes
// & as %26 and = as %3D, so the id cannot add a parameter of its own.
TEST_F(Sheet, MissingEmptyAndOwnIdsLinkToThePublisherAndIdsAreEncoded) {
  // Tile 1 has an id that tries to add to the link, tile 2 is this app, 3 is empty, 4 missing.
  launchWith("com.x&amp;y=1,com.tarnwick.velmora,");
  const std::string search = "market://search?q=pub:Tarnwick";
  for (int i = 0; i < 60; ++i) {
    services.recordingUrls->clear();
    run("key back\npress loadedholder.pngaaa");
    const int a = tileIn("pngaaa");
    // Exactly one address, since the record is cleared in each round and one place is pressed.
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], a == 1 ? std::string("market://details?id=com.x%26y%3D1") : search) << "tile " << a;
    run("key back");
  }
}

TEST_F(Sheet, TheRatingServiceIsMadeOnceHoweverOftenItIsAskedFor) {
  launchWith("com.a,com.b,com.c,com.d");
  // Two prompts come from the calls and one from the exit button; the second run adds another,
  // which makes the four shown below.
  run("call callRatePrompt\ncall callRatePrompt\nkey back\npress loadedholder.exitEndBtn\nkey back");
  run("key back\npress loadedholder.exitEndBtn");
  const auto& made = services.recordingRating->creations();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].appId, "");
  EXPECT_EQ(made[0].title, "Rate My App");
  EXPECT_EQ(made[0].message, "If you like this app, please rate it 5 stars!");
  EXPECT_EQ(services.recordingRating->timesShown(), 4);
  // The texts given when the prompt is shown differ from those given when the service was made, so
  // both sets are checked.
  EXPECT_EQ(services.recordingRating->lastTitle(), "Rate This App");
  EXPECT_EQ(services.recordingRating->lastMessage(), "Please rate my app if you like it!");
}

// Whatever the network sends for the list and the sheet, the game goes on; only a whole and
// well-formed pair makes the sheet usable, else the back key asks the plain question.
TEST(MoreGamesFromTheNetwork, AnythingButAGoodListAndSheetLeavesTheExitQuestion) {
  std::string deep;
  // 300,000 bytes of tags that are never closed, to show that depth alone does not bring the
  // parser down.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  const std::string sheet = "http s.png file moregames_sheet.png\n";
  struct Case {
    const char* what;
    std::string lines;
    // Decides both the flag and which of the two the back key brings up: the sheet when true, the
    // plain question when false.
    bool loaded;
  } cases[] = {
      {"a good list and sheet", "http qelt-Velmora body \"<m><ids>a,b</ids><img>http://h/s.png</img></m>\"\n" + sheet, true},
      {"no ids: still a sheet", "http qelt-Velmora body \"<m><img>http://h/s.png</img></m>\"\n" + sheet, true},
      {"not XML", "http qelt-Velmora body \"<m><ids>a</ids><img>http://h/s.png</im\"\n" + sheet, false},
      {"no picture address", "http qelt-Velmora body \"<m><ids>a,b</ids></m>\"\n" + sheet, false},
      {"nested very deep", "http qelt-Velmora body \"" + deep + "\"\n" + sheet, false},
      {"a sheet of the wrong size",
       "http qelt-Velmora body \"<m><ids>a</ids><img>http://h/s.png</img></m>\"\nhttp s.png file popup.png\n", false},
      {"a sheet that is no picture",
       "http qelt-Velmora body \"<m><ids>a</ids><img>http://h/s.png</img></m>\"\nhttp s.png file garbage.bin\n", false},
      {"a sheet that never comes",
       "http qelt-Velmora body \"<m><ids>a</ids><img>http://h/s.png</img></m>\"\nhttp s.png hang\n", false},
      {"a list that fails", "http qelt-Velmora fail\n", false},
      {"a sheet address that is not fetched",
       "http qelt-Velmora body \"<m><img>file:///etc/passwd</img></m>\"\n", false},
  };
  for (const Case& c : cases) {
    // Services and game are made anew for each case, so a sheet loaded by one cannot make the next
    // look usable.
    app::ServiceSet services = app::makeScriptedServices(app::CommandLine{});
    app::VelmoraGame game{services.bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA, VELMORA_FONT};
    std::ostringstream out;
    app::ScenarioRunner runner{game, services, app::ScenarioOptions{kFiles, 800, 600, false}, out};
    // Five seconds let even the picture that hangs run into its time-out before the back key is
    // pressed.
    ASSERT_EQ(runner.runText(c.lines + "wait 5000\nkey back"), 0) << c.what << "\n" << out.str();
    EXPECT_EQ(game.field("sprite_img_loaded"), c.loaded ? "true" : "false") << c.what;
    EXPECT_EQ(game.stage().root().findPath("loadedholder")->visible, c.loaded) << c.what;
    EXPECT_EQ(game.stage().root().findPath("alertMC")->visible, !c.loaded) << c.what;
  }
}

}  // namespace
}  // namespace velmora::testing
