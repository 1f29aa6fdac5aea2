// What the renderer draws and what it leaves out: looks made at the size shown, flat colours
// filled, pictures under an opaque one skipped, and the background worker's looks.
#include <SDL.h>

#include "fixture.h"
#include "stage/data_files.h"
#include "stage/look.h"
#include "stage/picture_node.h"
#include "stage/renderer.h"
#include "stage/svg_raster.h"
#include "support/software_target.h"

namespace velmora::stage::testing {
namespace {

// An off-screen software target of the stage's size.
using Target = ::velmora::testing::SoftwareTarget;

PicturePtr filled(int w, int h, Rgba c, float unitsPerPixel = 0.5f) {
  return std::make_shared<Picture>(w, h, c, unitsPerPixel);
}

TEST(Look, ShrinkingAveragesColourByCoverSoEdgesDoNotDarken) {
  // Opaque red beside transparent black: the shrunk pixel is half-covered red, not dark red.
  Picture p(4, 2);
  for (int y = 0; y < 2; ++y) {
    p.set(0, y, Rgba{255, 0, 0, 255});
    p.set(1, y, Rgba{0, 0, 0, 0});
    p.set(2, y, Rgba{0, 0, 255, 255});
    p.set(3, y, Rgba{0, 0, 255, 255});
  }
  const Picture half = resample(p, 2, 1);
  EXPECT_EQ(half.at(0, 0), (Rgba{255, 0, 0, 128}));
  EXPECT_EQ(half.at(1, 0), (Rgba{0, 0, 255, 255}));
  EXPECT_FLOAT_EQ(half.unitsPerPixel(), 2.0f);  // each pixel covers twice as much now
}

TEST(Look, LooksAreTintedFlippedAndKnowWhetherTheyAreFlatOrOpaque) {
  Picture p(2, 1, Rgba{10, 20, 30, 255});
  p.set(1, 0, Rgba{200, 100, 50, 255});
  const LookPixels flipped = makeLook(p, ColorMatrix{}, {2, 1, true, false});
  ASSERT_TRUE(flipped.pixels);
  EXPECT_EQ(flipped.pixels->at(0, 0), (Rgba{200, 100, 50, 255}));
  EXPECT_TRUE(flipped.opaque);

  const LookPixels flat = makeLook(Picture(3, 3, Rgba{0, 0, 0, 128}), ColorMatrix::towardsWhite(1), {300, 200});
  EXPECT_FALSE(flat.pixels);  // a dim: one colour however large it is shown
  EXPECT_EQ(flat.flat, (Rgba{255, 255, 255, 128}));
  EXPECT_FALSE(flat.opaque);
}

using RendererTest = StageFixture;

// How many of every `step`-th pixel of the top-left width x height differ between a and b.
int sampledDifferences(const Picture& a, const Picture& b, int width, int height, int step) {
  int differ = 0;
  for (int y = 0; y < height; y += step)
    for (int x = 0; x < width; x += step) differ += !(a.at(x, y) == b.at(x, y));
  return differ;
}

TEST_F(RendererTest, WhatAnOpaquePictureCoversIsNotDrawnAndFlatColoursAreFilled) {
  Target target;
  Node& root = stage->root();
  auto add = [&](PicturePtr pic, float x, float y) -> Node& {
    Node& n = root.addChild(std::make_unique<PictureNode>(*stage, "p", std::move(pic), -40, -40));
    n.x = x, n.y = y;
    return n;
  };
  add(drawings.picture("star"), 100, 100);           // under the cover: skipped
  add(drawings.picture("star"), 700, 500);           // beside it: drawn
  add(filled(8, 6, Rgba{20, 40, 60, 255}, 50), 40, 40);  // an opaque flat cover, 400 x 300
  Node& hidden = add(drawings.picture("ring"), 600, 100);
  hidden.visible = false;
  add(drawings.picture("ring"), 900, 100);  // off the stage
  Renderer r(target.sdl);
  r.clear(Rgba::hex(0xFFFFFF));
  r.draw(root, Transform{});
  const Picture frame = target.frame();
  EXPECT_EQ(r.stats().drawCalls, 2);  // the cover's fill and one star
  EXPECT_EQ(r.stats().uploads, 1);    // the star drawn; the cover is no texture
  EXPECT_EQ(frame.at(100, 100), (Rgba{20, 40, 60, 255}));
  EXPECT_EQ(frame.at(399, 299), (Rgba{20, 40, 60, 255}));
  EXPECT_EQ(frame.at(400, 300), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(frame.at(700, 500).a, 255);
  EXPECT_NE(frame.at(700, 500), (Rgba{255, 255, 255, 255}));  // the star's middle
}

TEST_F(RendererTest, APictureIsCopiedFromALookOfTheSizeItIsShownAt) {
  Target target;
  PicturePtr star = drawings.picture("star");  // drawn at twice the stage's size
  Node& n = stage->root().addChild(std::make_unique<PictureNode>(*stage, "star", star, -40, -40));
  n.x = 400, n.y = 300;
  Renderer r(target.sdl);
  r.draw(stage->root(), Transform{});
  const Picture atOne = target.frame();
  r.draw(stage->root(), Transform{});
  EXPECT_EQ(r.stats().uploads, 0);  // the same look, frame after frame
  EXPECT_EQ(r.stats().textureBytes, std::size_t(80 * 80 * 4));
  // Grown to a larger display: a look of its own, at that size.
  r.clear(Rgba::hex(0));
  n.scaleX = n.scaleY = 1.5f;
  r.draw(stage->root(), Transform{});
  EXPECT_EQ(r.stats().uploads, 1);
  (void)atOne;
}

TEST_F(RendererTest, TheWorkerMakesNewSizesAndTheNextScreensLooksAheadWithTheSameResult) {
  // What a window draws with the worker is what a screenshot draws without it.
  auto drawScene = [&](bool background, float scale) {
    Target target;
    Renderer r(target.sdl, background);
    stage->root().removeAllChildren();
    stage->collect();
    Node& n = stage->root().addChild(std::make_unique<PictureNode>(*stage, "s", drawings.picture("star")));
    n.x = n.y = 200;
    r.draw(stage->root(), Transform{});
    n.scaleX = n.scaleY = scale;
    r.clear(Rgba::hex(0));
    r.draw(stage->root(), Transform{});  // stretched from the first look until the new one is made
    EXPECT_EQ(r.drewStandIns(), background);  // so a window draws it again when it is
    r.finishBackgroundWork();
    r.clear(Rgba::hex(0));
    r.draw(stage->root(), Transform{});
    EXPECT_FALSE(r.drewStandIns());
    return target.frame();
  };
  const Picture sync = drawScene(false, 0.7f), async = drawScene(true, 0.7f);
  EXPECT_EQ(sampledDifferences(sync, async, 800, 600, 2), 0);

  // Pictures decoded ahead for the next screen have their looks before it is first drawn.
  Target target;
  Renderer r(target.sdl, true);
  drawings.prefetch({"ring", "button"});
  for (int i = 0; i < 400 && drawings.readyAhead() < 2; ++i) SDL_Delay(5);
  ASSERT_EQ(drawings.readyAhead(), 2u);
  r.prepareAhead(drawings, Transform{});
  r.finishBackgroundWork();
  drawings.beginScope();  // the next screen begins
  stage->root().removeAllChildren();
  stage->root().addChild(std::make_unique<PictureNode>(*stage, "ring", drawings.picture("ring")));
  r.draw(stage->root(), Transform{});
  EXPECT_EQ(r.stats().uploads, 0);
}

TEST_F(RendererTest, ALookTheNextScreenShowsAgainOutlastsAScreenThatDoesNotShowIt) {
  // A checkout's background is drawn, then a shop that does not show it lasts a while.
  Target target;
  Renderer r(target.sdl, true);
  PicturePtr bg = drawings.picture("backdrop");
  stage->root().addChild(std::make_unique<PictureNode>(*stage, "bg", bg));
  r.draw(stage->root(), Transform{});
  r.endFrame();
  stage->root().removeAllChildren();
  drawings.prefetch({"backdrop"});  // the checkout after this shop shows it again
  for (int frame = 0; frame < 200; ++frame) {
    r.prepareAhead(drawings, Transform{});
    r.draw(stage->root(), Transform{});
    r.endFrame();
  }
  drawings.beginScope();
  stage->root().addChild(std::make_unique<PictureNode>(*stage, "bg", bg));
  r.draw(stage->root(), Transform{});
  EXPECT_EQ(r.stats().uploads, 0);
}

// Looks made ahead wait for the screen they were made for; once it shows, one it does not
// draw (a picture it shows at another size only) goes like any look not drawn. The shell's
// pinned pictures keep theirs.
TEST_F(RendererTest, ALookMadeAheadThatItsScreenDoesNotDrawIsLetGo) {
  Target target;
  Renderer r(target.sdl, true);
  drawings.pin("star");
  drawings.picture("star");
  drawings.prefetch({"ring", "button"});
  for (int i = 0; i < 400 && drawings.readyAhead() < 2; ++i) SDL_Delay(5);
  ASSERT_EQ(drawings.readyAhead(), 2u);
  const auto frames = [&](int count) {
    for (int frame = 0; frame < count; ++frame) {
      r.prepareAhead(drawings, Transform{});
      r.finishBackgroundWork();
      r.draw(stage->root(), Transform{});
      r.endFrame();
    }
  };
  frames(200);  // however long the screen before it lasts
  EXPECT_EQ(r.cachedLooks(), 3u);
  drawings.beginScope();  // the next screen shows its ring, half size, and no button
  Node& ring = stage->root().addChild(std::make_unique<PictureNode>(*stage, "ring", drawings.picture("ring")));
  ring.scaleX = ring.scaleY = 0.5f;
  frames(10);
  EXPECT_EQ(r.cachedLooks(), 2u);  // the ring as shown, and the star
  stage->root().removeAllChildren();
  stage->root().addChild(std::make_unique<PictureNode>(*stage, "star", drawings.picture("star")));
  r.draw(stage->root(), Transform{});
  EXPECT_EQ(r.stats().uploads, 0);
}

TEST_F(RendererTest, AWindowThatKeepsChangingSizeHoldsTheLooksOfTheLastFewSizesOnly) {
  // The shell's pictures (pinned) and the next screen's (decoded ahead) get looks made ahead
  // at each new size; a phone turned over and over, or a browser window dragged wider, must
  // not keep every size it passed through.
  Target target;
  Renderer r(target.sdl, true);
  for (const char* name : {"star", "ring", "button"}) drawings.pin(name);
  PicturePtr shown = drawings.picture("star");
  for (const char* name : {"star", "ring", "button"}) drawings.picture(name);
  drawings.prefetch({"panel", "swatch"});
  drawings.finishDecodes();
  for (int i = 0; i < 400 && drawings.readyAhead() < 2; ++i) SDL_Delay(5);
  ASSERT_EQ(drawings.readyAhead(), 2u);
  Node& n = stage->root().addChild(std::make_unique<PictureNode>(*stage, "s", shown));
  n.x = n.y = 100;
  std::size_t fewest = 0, most = 0;
  const auto sizeAt = [](int size) {
    const float s = 0.5f + 0.025f * float(size % 40);  // sizes come back, as when turning to and fro
    return Transform{s, s * 1.1f, 0, 0};
  };
  const auto frames = [&](const Transform& base, int count) {
    for (int frame = 0; frame < count; ++frame) {
      r.prepareAhead(drawings, base);
      r.finishBackgroundWork();
      r.draw(stage->root(), base);
      r.endFrame();
    }
  };
  for (int size = 0; size < 60; ++size) {
    frames(sizeAt(size), 2);
    if (size == 0) fewest = r.cachedLooks();
    most = std::max(most, r.cachedLooks());
  }
  // Five pictures with looks made ahead (the one drawn among them): each size holds five
  // looks, and the looks of a size go a few frames after it stops being drawn.
  EXPECT_EQ(fewest, 5u);
  EXPECT_LE(most, 4 * fewest);
  frames(sizeAt(59), 5);
  EXPECT_EQ(r.cachedLooks(), fewest);
  // What was made ahead for the next screen is there at the size it will be shown.
  drawings.beginScope();
  stage->root().removeAllChildren();
  stage->root().addChild(std::make_unique<PictureNode>(*stage, "p", drawings.picture("panel")));
  r.draw(stage->root(), sizeAt(59));
  EXPECT_EQ(r.stats().uploads, 0);
  EXPECT_FALSE(r.drewStandIns());
}

// A reveal tints a picture whose pixels were given up: the file is read again and the look
// made on the worker, while the plain look stands in; nothing is made on the drawing thread.
TEST_F(RendererTest, InAWindowATintOfAPictureThatLetItsPixelsGoIsMadeOnTheWorker) {
  Target window, screenshot;
  PicturePtr bg = drawings.picture("backdrop");
  Node& n = stage->root().addChild(std::make_unique<PictureNode>(*stage, "bg", bg));
  n.scaleX = n.scaleY = 0.5f;
  Renderer r(window.sdl, true);
  r.draw(stage->root(), Transform{});
  r.finishBackgroundWork();
  r.draw(stage->root(), Transform{});
  ASSERT_TRUE(bg->released());
  const Picture plain = window.frame();

  n.filters = {ColorMatrix::towardsWhite(0.6f)};
  r.clear(Rgba::hex(0));
  r.draw(stage->root(), Transform{});
  EXPECT_TRUE(r.drewStandIns());
  EXPECT_EQ(r.stats().uploads, 0);
  EXPECT_EQ(window.frame().at(200, 150), plain.at(200, 150));  // the plain look meanwhile
  r.finishBackgroundWork();
  r.clear(Rgba::hex(0));
  r.draw(stage->root(), Transform{});
  EXPECT_FALSE(r.drewStandIns());

  Renderer sync(screenshot.sdl);
  sync.clear(Rgba::hex(0));
  sync.draw(stage->root(), Transform{});
  const Picture a = window.frame(), b = screenshot.frame();
  EXPECT_EQ(sampledDifferences(a, b, 400, 300, 3), 0);
  EXPECT_NE(a.at(200, 150), plain.at(200, 150));
}

// A screen shown before its drawings are decoded: a window draws what it has and decodes the
// rest on the worker; an opaque drawing is a plain fill meanwhile (what it covers stays
// covered) and the frame says it is not whole, so the window may keep the one it shows.
TEST_F(RendererTest, InAWindowADrawingNotDecodedYetIsNotWaitedFor) {
  Target window;
  stage->setStandInColour(Rgba::hex(0xFFF4F8));
  const DrawingSet::Drawing* d = drawings.info("backdrop");
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(drawings.isOpaque("backdrop"));
  ASSERT_FALSE(drawings.isOpaque("star"));
  auto lazy = [&](const char* drawing) {
    const DrawingSet::Drawing* info = drawings.info(drawing);
    return std::make_unique<PictureNode>(*stage, drawing, drawings, drawing, Rect{info->x, info->y, info->w, info->h});
  };
  stage->root().addChild(lazy("backdrop"));
  Node& star = stage->root().addChild(lazy("star"));
  star.x = star.y = 300;
  Renderer r(window.sdl, true);
  r.clear(Rgba::hex(0));
  EXPECT_FALSE(r.prepare(stage->root(), Transform{}));
  r.render();
  EXPECT_TRUE(r.drewStandIns());
  EXPECT_EQ(drawings.decodedOnDemand(), 0u);
  EXPECT_EQ(window.frame().at(300, 300), Rgba::hex(0xFFF4F8));  // the backdrop's fill, no star
  EXPECT_EQ(window.frame().at(20, 20), Rgba::hex(0xFFF4F8));

  for (int frame = 0; frame < 400 && !r.prepare(stage->root(), Transform{}); ++frame) {
    SDL_Delay(5);
    r.finishBackgroundWork();
  }
  r.finishBackgroundWork();
  r.clear(Rgba::hex(0));
  EXPECT_TRUE(r.prepare(stage->root(), Transform{}));
  r.render();
  EXPECT_FALSE(r.drewStandIns());
  EXPECT_EQ(drawings.decodedOnDemand(), 0u);
  Target screenshot;
  Renderer sync(screenshot.sdl);
  sync.clear(Rgba::hex(0));
  sync.draw(stage->root(), Transform{});
  EXPECT_EQ(window.frame().at(300, 300), screenshot.frame().at(300, 300));
  EXPECT_NE(window.frame().at(300, 300), Rgba::hex(0xFFF4F8));
}

TEST_F(RendererTest, InAWindowABackgroundGivesUpItsPixelsAndIsStillDrawnAndPressedRight) {
  Target window, screenshot;
  PicturePtr bg = drawings.picture("backdrop");  // the whole stage, 800 x 600 pixels
  Node& n = stage->root().addChild(std::make_unique<PictureNode>(*stage, "bg", bg));
  {
    Renderer r(window.sdl, true);
    r.draw(stage->root(), Transform{});
    // Its look is made on the worker: the first frame goes without it, and says so.
    EXPECT_TRUE(r.drewStandIns());
    EXPECT_EQ(r.stats().drawCalls, 0);
    r.finishBackgroundWork();
    r.draw(stage->root(), Transform{});
    EXPECT_FALSE(r.drewStandIns());
    EXPECT_TRUE(bg->released());
    EXPECT_TRUE(n.hitsLocal({400, 300}));  // its shape is kept for presses
    EXPECT_FALSE(n.hitsLocal({900, 300}));
    // Shown at another size: read again on the worker, the same as a screenshot draws it.
    n.scaleX = n.scaleY = 0.5f;
    r.draw(stage->root(), Transform{});
    r.finishBackgroundWork();
    r.clear(Rgba::hex(0));
    r.draw(stage->root(), Transform{});
  }
  Renderer sync(screenshot.sdl);
  sync.clear(Rgba::hex(0));
  sync.draw(stage->root(), Transform{});
  const Picture a = window.frame(), b = screenshot.frame();
  EXPECT_EQ(sampledDifferences(a, b, 400, 300, 3), 0);
  EXPECT_NE(a.at(120, 55), (Rgba{0, 0, 0, 255}));  // the backdrop's sun, not an empty frame
}

// Pixels of `frame` in `area` that differ from `want` (straight alpha) laid over `under` by
// more than 16 in a channel.
int offPixels(const Picture& frame, PixelRect area, const Picture& want, Rgba under) {
  int off = 0;
  for (int y = 0; y < area.h; ++y)
    for (int x = 0; x < area.w; ++x) {
      const Rgba w = want.at(x, y), f = frame.at(area.x + x, area.y + y);
      const auto over = [&](int c, int u) { return (c * w.a + u * (255 - w.a) + 127) / 255; };
      off += std::abs(over(w.r, under.r) - f.r) > 16 || std::abs(over(w.g, under.g) - f.g) > 16 ||
             std::abs(over(w.b, under.b) - f.b) > 16;
    }
  return off;
}

// A drawing shown four times larger than it was rasterised is drawn again from its vector at
// that size: its edges as sharp as a raster made for it, not stretched soft.
TEST_F(RendererTest, ALookLargerThanItsRasterIsDrawnFromTheVector) {
  Target target;
  PicturePtr star = drawings.picture("star");
  ASSERT_EQ(star->width(), 80);  // the display's scale, one pixel a unit
  Node& n = stage->root().addChild(std::make_unique<PictureNode>(*stage, "star", star, -40, -40));
  n.x = n.y = 200;
  n.scaleX = n.scaleY = 4;
  Renderer r(target.sdl);
  r.clear(Rgba::hex(0xFFFFFF));
  r.draw(stage->root(), Transform{});
  std::string svg;
  ASSERT_FALSE(readBoundedFile(drawings.info("star")->file, kMostSvgBytes, svg));
  const std::optional<Picture> sharp = rasteriseSvg(svg, 80, 80, {320, 320}, false);
  ASSERT_TRUE(sharp);
  const Picture frame = target.frame();
  EXPECT_LE(offPixels(frame, {40, 40, 320, 320}, *sharp, Rgba::hex(0xFFFFFF)), 320 * 320 / 200);
}

// A reveal on a drawing shown larger than its raster: the worker draws the vector at that
// size once, and each new tint of the reveal only tints it.
TEST_F(RendererTest, InAWindowARevealLargerThanItsRasterDrawsTheVectorOnce) {
  Target window;
  PicturePtr star = drawings.picture("star");
  Node& n = stage->root().addChild(std::make_unique<PictureNode>(*stage, "star", star, -40, -40));
  n.x = n.y = 200;
  n.scaleX = n.scaleY = 3;
  const std::size_t before = drawings.rasterCounts().drawn;
  Renderer r(window.sdl, true);
  for (float exposure : {0.0f, 0.8f, 0.5f, 0.2f}) {
    n.filters = {ColorMatrix::towardsWhite(exposure)};
    r.clear(Rgba::hex(0));
    r.draw(stage->root(), Transform{});
    r.finishBackgroundWork();
    r.clear(Rgba::hex(0));
    r.draw(stage->root(), Transform{});
    EXPECT_FALSE(r.drewStandIns()) << exposure;
  }
  EXPECT_EQ(drawings.rasterCounts().drawn - before, 1u);
}

}  // namespace
}  // namespace velmora::stage::testing
