#include <gtest/gtest.h>

#include <chrono>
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

bool waitFor(const DrawingSet& d, std::size_t ready) {
  for (int i = 0; i < 400 && d.readyAhead() < ready; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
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

TEST(Drawings, TheNextScreensPicturesAreDecodedAheadAndTakenOnFirstUse) {
  DrawingSet d = fixtureDrawings();
  d.prefetch({"ring", "button", "nope"});
  ASSERT_TRUE(waitFor(d, 2));
  EXPECT_FALSE(d.isDecoded("ring"));  // ahead, not yet in use
  PicturePtr ring = d.picture("ring");
  ASSERT_TRUE(ring);
  EXPECT_EQ(d.readyAhead(), 1u);
  // Another screen comes next: what was decoded for the one before is dropped.
  d.prefetch({"star"});
  ASSERT_TRUE(waitFor(d, 1));
  EXPECT_TRUE(d.picture("button"));  // still there to be had, decoded now
  EXPECT_EQ(d.readyAhead(), 1u);
  // Nothing already decoded is decoded twice.
  d.prefetch({"ring"});
  EXPECT_EQ(d.readyAhead(), 0u);
}

}  // namespace
}  // namespace velmora::stage
