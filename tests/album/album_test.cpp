// The album over the title, played in the real game on save folders of the tests' own: which
// looks it finds, how its pages, its full-size looks, its arrows, swipes and back key go, what
// it skips, how much it keeps, and the grown-up's acts on a look.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "album/tuning.h"
#include "album_game.h"
#include "platform/desktop/doubles/recording_print_job.h"
#include "stage/text.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(AlbumGame, TheAlbumButtonShowsOnlyWhileALookOfTheGamesIsKept) {
  // Under the save's names, but none a look of the game's: another picture's size, not a
  // picture, a PNG, and a look's header cut short. Under another name, a real look.
  writeLook("Velmora.jpg", lookJpeg(1, 640, 480), 10);
  writeLook("Velmora (2).jpg", "not a picture at all", 10);
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  writeLook("Velmora (3).jpg", std::string(png.begin(), png.end()) + std::string(100, '\0'), 10);
  writeLook("Velmora (4).jpg", lookJpeg(4).substr(0, 40), 10);
  writeLook("holiday.jpg", lookJpeg(5), 10);
  start();
  EXPECT_EQ(field("albumLooks"), "0");
  EXPECT_FALSE(shown("albumBut"));
  // Pressing where it would be opens nothing.
  ASSERT_TRUE(game->call("openAlbum"));
  EXPECT_EQ(field("albumView"), "");
}

TEST_F(AlbumGame, PagesShowTheLooksNewestFirstAndTurnByArrowOrSwipe) {
  writeLooks(14);
  start();
  ASSERT_TRUE(shown("albumBut"));
  run("press albumBut\nwait 300\n");
  EXPECT_EQ(field("albumView"), "pages");
  EXPECT_EQ(page(14), (std::vector<int>{14, 13, 12, 11, 10, 9}));
  auto text = [&](const char* path) { return static_cast<stage::TextNode*>(find(path))->text(); };
  EXPECT_EQ(text("albumMc.albumPageTxt"), "1 / 3");
  EXPECT_FALSE(shown("albumMc.albumPrev"));
  EXPECT_TRUE(shown("albumMc.albumNext"));

  run("press albumMc.albumNext\nwait 300\n");
  EXPECT_EQ(page(14), (std::vector<int>{8, 7, 6, 5, 4, 3}));
  EXPECT_TRUE(shown("albumMc.albumPrev"));
  // A finger swiped to the left turns on, to the right turns back; the last page holds two.
  run("down 600 300\nmove 450 310\nmove 300 320\nup\nwait 300\n");
  EXPECT_EQ(field("albumPage"), "3");
  EXPECT_EQ(page(14), (std::vector<int>{2, 1, 0, 0, 0, 0}));
  EXPECT_FALSE(shown("albumMc.albumThumb3"));
  EXPECT_FALSE(shown("albumMc.albumNext"));
  EXPECT_EQ(text("albumMc.albumPageTxt"), "3 / 3");
  // Past the last page nothing turns; a short slide, or one mostly up or down, is no swipe.
  for (const char* notASwipe : {"down 600 300\nmove 300 300\nup\n", "down 650 450\nmove 600 450\nup\n",
                                "down 650 150\nmove 580 470\nup\n"}) {
    run(notASwipe);
    EXPECT_EQ(field("albumPage"), "3") << notASwipe;
  }
  // A short slide on a look is a tap on it, and a swipe that starts on one turns the page and
  // opens nothing.
  run("down albumMc.albumThumb2\nmove 380 240\nup\nwait 100\n");
  EXPECT_EQ(field("albumLook"), "Velmora.jpg");
  run("press albumMc.albumClose\n");
  run("down albumMc.albumThumb1\nmove 700 250\nup\nwait 300\n");
  EXPECT_EQ(field("albumPage"), "2");
  EXPECT_EQ(field("albumView"), "pages");
}

TEST_F(AlbumGame, ALookShowsFullSizeAndTheArrowsAndBackKeyGoOneStepAtATime) {
  writeLooks(8);
  start();
  run("press albumBut\nwait 300\npress albumMc.albumThumb6\nwait 100\n");
  EXPECT_EQ(field("albumView"), "look");
  EXPECT_EQ(field("albumLook"), "Velmora (3).jpg");
  run("expect picture albumMc.albumFull.pic \"Velmora (3).jpg\"\n");
  // Look by look past the end of the page; the last has no arrow on.
  run("press albumMc.albumNext\nwait 100\npress albumMc.albumNext\nwait 100\n");
  EXPECT_EQ(field("albumLook"), "Velmora.jpg");
  EXPECT_FALSE(shown("albumMc.albumNext"));
  run("expect picture albumMc.albumFull.pic \"Velmora.jpg\"\n");
  // The back key: first to the page the look is on, then out of the album; the exit question
  // never comes, and the title is as it was.
  run("key back\n");
  EXPECT_EQ(field("albumView"), "pages");
  EXPECT_EQ(field("albumPage"), "2");
  run("key back\n");
  EXPECT_EQ(field("albumView"), "");
  EXPECT_FALSE(find("albumMc"));
  EXPECT_FALSE(shown("alertMC"));
  EXPECT_EQ(game->screenLabel(), "startPage");
  run("key back\n");
  EXPECT_TRUE(shown("alertMC")) << "the back key is the title's again";
}

TEST_F(AlbumGame, ADamagedOrVanishedLookIsSkippedAndTheRestShow) {
  writeLooks(8);
  // Look 7 keeps its header and loses the rest of its picture.
  const std::string whole = lookJpeg(7);
  writeLook("Velmora (7).jpg", whole.substr(0, whole.size() / 3), 1000 - 7);
  start();
  EXPECT_EQ(field("albumLooks"), "8");
  // Look 5 goes while the album is open, before its page is read.
  fs::remove(saves.path() / "Velmora (5).jpg");
  run("press albumBut\nwait 300\n");
  EXPECT_EQ(field("albumLooks"), "6");
  EXPECT_EQ(page(8), (std::vector<int>{8, 6, 4, 3, 2, 1}));
  EXPECT_FALSE(shown("albumMc.albumNext"));
  // Every look gone: the album closes, and its button goes with the last.
  for (const auto& entry : fs::directory_iterator(saves.path())) fs::remove(entry.path());
  run("press albumMc.albumThumb1\nwait 300\n");
  EXPECT_EQ(field("albumView"), "");
  EXPECT_FALSE(shown("albumBut"));
}

TEST_F(AlbumGame, AnAlbumOfManyPagesKeepsItsSmallCopiesWithinTheirBound) {
  // More looks than the bound holds small copies of, paged through to the end and back.
  writeLooks(120);
  start();
  run("press albumBut\nwait 300\n");
  EXPECT_EQ(page(120), (std::vector<int>{120, 119, 118, 117, 116, 115}));
  const int pages = 20;
  for (int i = 1; i < pages; ++i) run("press albumMc.albumNext\nwait 100\n");
  EXPECT_EQ(field("albumPage"), "20");
  EXPECT_EQ(page(120), (std::vector<int>{6, 5, 4, 3, 2, 1}));
  EXPECT_LE(std::stoul(field("albumThumbnailBytes")), album::tuning::kThumbnailBytes);
  EXPECT_LT(std::stoi(field("albumThumbnails")), 120);
  // Paged back at once, past looks it let go: they come again.
  for (int i = 1; i < pages; ++i) run("press albumMc.albumPrev\n");
  run("wait 300\n");
  EXPECT_EQ(page(120), (std::vector<int>{120, 119, 118, 117, 116, 115}));
}

// The grown-up's acts on a look shown full size, behind the gate when it is on.
TEST_F(AlbumGame, DeletingALookWaitsForTheGrownUpsAnswer) {
  writeLooks(3);
  start(/*gate=*/true);
  run("press albumBut\nwait 300\npress albumMc.albumThumb2\nwait 100\n");
  ASSERT_EQ(field("albumLook"), "Velmora (2).jpg");
  // The card closed, and a wrong answer: nothing is deleted.
  run("press albumMc.albumDelete\n");
  EXPECT_TRUE(shown("gateMc"));
  run("press gateMc.gateClose\n");
  EXPECT_TRUE(fs::exists(saves.path() / "Velmora (2).jpg"));
  run("press albumMc.albumDelete\npress gateMc.gateKey9\npress gateMc.gateOk\ntap 400 300\n");
  EXPECT_TRUE(fs::exists(saves.path() / "Velmora (2).jpg"));
  EXPECT_FALSE(shown("gateMc"));
  EXPECT_EQ(field("albumLooks"), "3");
  // After the gate's rest, the right answer: the look goes, the next shows in its place.
  run("wait 21000\npress albumMc.albumDelete\n");
  const std::string question = static_cast<stage::TextNode*>(find("gateMc.gateQuestion"))->text();
  for (char digit : std::to_string(gateAnswer(question)))
    run(std::string("press gateMc.gateKey") + digit + "\n");
  run("press gateMc.gateOk\nwait 100\n");
  EXPECT_FALSE(fs::exists(saves.path() / "Velmora (2).jpg"));
  EXPECT_EQ(field("albumLooks"), "2");
  EXPECT_EQ(field("albumLook"), "Velmora.jpg");
  EXPECT_TRUE(fs::exists(saves.path() / "Velmora (3).jpg"));
}

TEST_F(AlbumGame, DeletingTheLastLookClosesTheAlbumAndTakesItsButton) {
  writeLooks(1);
  start();
  run("press albumBut\nwait 300\npress albumMc.albumThumb1\nwait 100\npress albumMc.albumDelete\nwait 100\n");
  EXPECT_FALSE(fs::exists(saves.path() / "Velmora.jpg"));
  EXPECT_EQ(field("albumView"), "");
  EXPECT_FALSE(find("albumMc"));
  EXPECT_FALSE(shown("albumBut"));
  run("press playBut\nexpect screen instPage\n");
}

TEST_F(AlbumGame, ALookSavedOrPrintedAgainIsTheSameBytes) {
  writeLooks(2);
  start();
  run("press albumBut\nwait 300\npress albumMc.albumThumb2\nwait 100\n");
  // Without the gate these happen at once; with no printer the print button is grey.
  EXPECT_FALSE(find("albumMc.albumPrint")->clickable);
  EXPECT_FALSE(find("albumMc.albumPrint")->filters.empty());
  run("press albumMc.albumPrint\nexpect printed 0\n");
  run("press albumMc.albumSave\nexpect saved Velmora.jpg\nwait 100\n");
  std::ifstream copy(saves.path() / "Velmora (3).jpg", std::ios::binary);
  const std::string copied((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
  EXPECT_EQ(copied, lookJpeg(1));
  EXPECT_EQ(field("albumLooks"), "3");
  // The look shown is still the one she chose, now the last of three.
  EXPECT_EQ(field("albumLook"), "Velmora.jpg");
  EXPECT_FALSE(shown("albumMc.albumNext"));

  // With a printer, printing again hands the saved bytes over as they are.
  run("printer ready\npress albumMc.albumClose\npress albumMc.albumClose\npress albumBut\nwait 300\npress albumMc.albumThumb3\nwait 100\n");
  ASSERT_TRUE(find("albumMc.albumPrint")->clickable);
  run("press albumMc.albumPrint\nexpect printed 1\n");
  const std::vector<std::uint8_t>& printed = services->recordingPrint->lastJpeg();
  EXPECT_EQ(std::string(printed.begin(), printed.end()), lookJpeg(1));
}

}  // namespace
}  // namespace velmora::testing
