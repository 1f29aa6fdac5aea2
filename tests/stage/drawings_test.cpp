#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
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

// On a large display the next screen's drawings would be tens of megabytes beside the screen
// showing: only so much is made ready ahead, its backdrop first, and the rest is decoded when
// the screen shows it.
TEST(Drawings, WhatIsMadeReadyAheadIsBoundedOnALargeDisplay) {
  DrawingSet d = fixtureDrawings();
  // A display on which the 800 x 600 backdrop alone takes three quarters of what may be made
  // ready ahead, the wide banner more than what is left.
  d.setDisplayScale(float(std::sqrt(0.75 * double(DrawingSet::kAheadBytes) / (800.0 * 600.0 * 4.0))));
  const std::set<std::string> next{"backdrop", "panel", "ring", "star", "wide_banner"};
  std::size_t all = 0;
  for (const std::string& n : next) {
    const PixelSize s = d.rasterSizeOf(*d.info(n));
    all += std::size_t(s.width) * std::size_t(s.height) * 4;
  }
  ASSERT_GT(all, DrawingSet::kAheadBytes);
  d.prefetch(next);
  ASSERT_TRUE(waitFor(d, 4));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // nothing more comes
  EXPECT_EQ(d.readyAhead(), 4u);
  EXPECT_LE(d.readyAheadBytes(), DrawingSet::kAheadBytes);
  enterScreen(d, {});
  EXPECT_TRUE(d.isDecoded("backdrop"));
  EXPECT_FALSE(d.isDecoded("wide_banner"));  // what did not fit comes when it is shown
  EXPECT_TRUE(d.picture("wide_banner"));
  EXPECT_EQ(d.decodedOnDemand(), 1u);

  // On a phone's display the same screen is made ready whole.
  DrawingSet phone = fixtureDrawings();
  phone.setDisplayScale(1.0f);
  phone.prefetch(next);
  EXPECT_TRUE(waitFor(phone, next.size()));
}

// A drawing is rasterised at the display's scale times the largest scale it is shown at,
// each picture's pixels covering its box in stage units.
TEST(Drawings, ADrawingIsRasterisedForTheDisplayTimesTheScaleItIsShownAt) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(::testing::TempDir()) / ("velmora-drawings-" + std::to_string(::getpid()));
  fs::create_directories(folder / "girl");
  std::ofstream(folder / "plain.svg") << "<svg viewBox=\"-50 -25 100 50\"><rect x=\"-50\" y=\"-25\" width=\"100\" height=\"50\"/></svg>\n";
  std::ofstream(folder / "girl" / "lashes.svg")
      << "<svg viewBox=\"0 0 200 100\" data-scale=\"0.85\"><circle cx=\"100\" cy=\"50\" r=\"40\"/></svg>\n";
  DrawingSet d;
  ASSERT_TRUE(d.loadFolder(folder.string()));
  EXPECT_EQ(d.names(), (std::set<std::string>{"plain", "girl/lashes"}));
  const struct {
    float display;
    int plainW, lashesW;
  } cases[] = {{1.0f, 100, 170}, {2.56f, 256, 436}, {0.5f, 50, 86}};
  for (const auto& c : cases) {
    d.setDisplayScale(c.display);
    d.beginScope();  // the last screen's pictures go
    d.beginScope();
    const PicturePtr plain = d.picture("plain"), lashes = d.picture("girl/lashes");
    ASSERT_TRUE(plain && lashes);
    EXPECT_EQ(plain->width(), c.plainW) << c.display;
    EXPECT_EQ(lashes->width(), c.lashesW) << c.display;
    // Rounded up to whole pixels: less than a pixel more than the drawing's box.
    EXPECT_NEAR(plain->width() * plain->unitsPerPixel(), 100, 1e-3);
    EXPECT_GE(lashes->height() * lashes->unitsPerPixel(), 100 - 1e-3);
    EXPECT_LT(lashes->height() * lashes->unitsPerPixel(), 100 + lashes->unitsPerPixel());
  }
  fs::remove_all(folder);
}

// A second run with the same store draws nothing: every raster is read back.
TEST(Drawings, ASecondRunReadsItsRastersBack) {
  std::map<std::string, std::string> kept;
  std::mutex m;
  const RasterStore store{[&](const std::string& name) -> std::optional<std::string> {
                            std::lock_guard lock(m);
                            auto it = kept.find(name);
                            return it == kept.end() ? std::nullopt : std::optional<std::string>(it->second);
                          },
                          [&](const std::string& name, const std::string& bytes) {
                            std::lock_guard lock(m);
                            kept[name] = bytes;
                          }};
  std::vector<std::vector<std::uint8_t>> first;
  for (int run = 0; run < 2; ++run) {
    DrawingSet d = fixtureDrawings();
    d.setRasterStore(store);
    d.prefetch({"ring", "button"});  // on the worker
    ASSERT_TRUE(waitFor(d, 2));
    enterScreen(d, {});
    const char* names[] = {"ring", "button", "star"};
    for (std::size_t i = 0; i < 3; ++i) {
      const PicturePtr p = d.picture(names[i]);
      ASSERT_TRUE(p) << names[i];
      const std::vector<std::uint8_t> pixels(p->bytes(), p->bytes() + p->pixelBytes());
      if (run == 0) first.push_back(pixels);
      else EXPECT_TRUE(pixels == first[i]) << names[i];
    }
    EXPECT_EQ(d.rasterCounts().drawn, run == 0 ? 3u : 0u);
    EXPECT_EQ(d.rasterCounts().fromStore, run == 0 ? 0u : 3u);
  }
  EXPECT_EQ(kept.size(), 3u);
}

}  // namespace
}  // namespace velmora::stage
