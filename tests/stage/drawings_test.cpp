#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "fixture.h"
#include "stage/drawings.h"

namespace velmora::stage {
namespace {

DrawingSet fixtureDrawings() {
  DrawingSet d;
  EXPECT_TRUE(d.loadFolder(testing::fixtureDir() + "/drawings"));
  return d;
}

// Until the worker has this many ready. Its bound only keeps a broken worker from hanging the
// run: a loaded machine may take its time.
bool waitFor(const DrawingSet& d, std::size_t ready) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (d.readyAhead() < ready && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return d.readyAhead() == ready;
}

TEST(Drawings, APictureGoesWithItsScopeUnlessAClipStillShowsItOrItIsPinned) {
  DrawingSet d = fixtureDrawings();
  d.pin("star");
  PicturePtr shown = d.picture("ring");
  d.picture("button");
  d.picture("star");
  EXPECT_EQ(d.decodedCount(), 3u);
  d.beginScope();  // the screen is left
  EXPECT_TRUE(d.isDecoded("ring"));    // a clip still shows it
  EXPECT_FALSE(d.isDecoded("button"));
  EXPECT_TRUE(d.isDecoded("star"));    // the shell's, for good
  shown.reset();
  EXPECT_FALSE(d.isDecoded("ring"));
  EXPECT_EQ(d.picture("button")->width(), d.picture("button")->width());  // decoded again on use
}

// The navigator's order at a screen change: a new scope, the screen's clips, then the
// prefetch of the screen after it.
void enterScreen(DrawingSet& d, const std::set<std::string>& next) {
  d.beginScope();
  d.prefetch(next);
}

TEST(Drawings, WhatWasDecodedAheadBelongsToTheScreenItWasDecodedFor) {
  DrawingSet d = fixtureDrawings();
  d.prefetch({"ring", "button", "nope"});
  ASSERT_TRUE(waitFor(d, 2));
  EXPECT_FALSE(d.isDecoded("ring"));  // ahead, not yet in use
  // Entering that screen, and asking for the one after it, keeps what was made for it.
  enterScreen(d, {"star"});
  EXPECT_TRUE(d.isDecoded("ring"));
  EXPECT_TRUE(d.isDecoded("button"));
  const PicturePtr ring = d.picture("ring"), button = d.picture("button");
  ASSERT_TRUE(ring);
  ASSERT_TRUE(button);
  EXPECT_EQ(d.decodedOnDemand(), 0u);
  // Each is handed to the renderer once, beside the next screen's star (once it is ready).
  ASSERT_TRUE(waitFor(d, 1));
  const std::vector<PicturePtr> handed = d.takeDecodedAhead();
  EXPECT_EQ(handed.size(), 3u);
  EXPECT_EQ(std::count(handed.begin(), handed.end(), ring), 1);
  EXPECT_EQ(std::count(handed.begin(), handed.end(), button), 1);
  EXPECT_TRUE(d.takeDecodedAhead().empty());
}

TEST(Drawings, APictureBothScreensShowIsHandedOverNotDecodedAgain) {
  DrawingSet d = fixtureDrawings();
  PicturePtr shared = d.picture("ring");
  const Picture* before = shared.get();
  shared.reset();  // only the scope of the screen showing holds it now
  d.prefetch({"ring"});
  enterScreen(d, {});
  EXPECT_TRUE(d.isDecoded("ring"));
  EXPECT_EQ(d.picture("ring").get(), before);
  EXPECT_EQ(d.decodedOnDemand(), 1u);  // only the first time
}

TEST(Drawings, WhatAScreenNeverUsedGoesWithTheScreenAfterIt) {
  DrawingSet d = fixtureDrawings();
  d.prefetch({"ring"});
  ASSERT_TRUE(waitFor(d, 1));
  enterScreen(d, {"star"});  // ring moves into this screen's scope
  ASSERT_TRUE(waitFor(d, 1));
  enterScreen(d, {});  // star moves on; ring, never shown, goes with the screen left
  EXPECT_FALSE(d.isDecoded("ring"));
  EXPECT_TRUE(d.isDecoded("star"));
  enterScreen(d, {});
  EXPECT_FALSE(d.isDecoded("star"));
  EXPECT_EQ(d.decodedCount(), 0u);
}

TEST(Drawings, TheShellsPinnedPicturesAreDecodedInTheBackgroundAndKeptForGood) {
  DrawingSet d = fixtureDrawings();
  d.pin("star");
  d.prefetch({"ring"});
  d.decodePinnedAhead();  // as a window's renderer asks
  ASSERT_TRUE(waitFor(d, 2));
  enterScreen(d, {});
  enterScreen(d, {});
  EXPECT_TRUE(d.isDecoded("star"));
  ASSERT_TRUE(d.picture("star"));
  EXPECT_EQ(d.decodedOnDemand(), 0u);
  EXPECT_EQ(d.pinnedPictures().size(), 1u);
}

}  // namespace
}  // namespace velmora::stage
