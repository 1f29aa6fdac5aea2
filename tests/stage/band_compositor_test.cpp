// A frame drawn in bands, a thread a band, comes out as one drawn whole: the band edges
// never show, and a window without a graphics processor draws what a screenshot draws.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "fixture.h"
#include "stage/band_compositor.h"
#include "stage/picture_node.h"
#include "stage/renderer.h"

namespace velmora::stage::testing {
namespace {

struct Surface {
  SDL_Surface* s;
  Surface(int w, int h, Uint32 format) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {}
  ~Surface() { SDL_FreeSurface(s); }
  Uint32 at(int x, int y) const {
    return static_cast<const Uint32*>(s->pixels)[std::ptrdiff_t(y) * (s->pitch / 4) + x];
  }
};

// A picture of soft diagonal stripes with alpha running across it, its bytes laid out as
// `format` says.
Picture stripes(int w, int h, Uint32 format, bool withAlpha) {
  Picture p(w, h);
  SDL_PixelFormat* f = SDL_AllocFormat(format);
  Uint32* px = reinterpret_cast<Uint32*>(p.mutableBytes());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Uint8 a = withAlpha ? Uint8((x * 255) / std::max(1, w - 1)) : 255;
      px[std::ptrdiff_t(y) * w + x] = SDL_MapRGBA(f, Uint8((x + y) * 7), Uint8(y * 3), Uint8(200 - x), a);
    }
  SDL_FreeFormat(f);
  return p;
}

// Every kind of step, over band edges and past the target's.
void queueScene(BandCompositor& bands, const BandCompositor::Source& opaque, const BandCompositor::Source& soft) {
  bands.clear(Rgba::hex(0x223344));
  bands.copy(opaque, {-20, -15, 120, 90}, 255, false);   // off the top left
  bands.copy(opaque, {60, 70, 120, 90}, 140, false);     // faded, across a band edge
  bands.copy(soft, {30, 40, 80, 100}, 255, true);        // its own alpha
  bands.copy(soft, {150, 150, 80, 100}, 90, true);       // past the bottom right, faded
  bands.fill({10, 95, 200, 12}, Rgba::hex(0xFF5C9A));    // opaque, along a band edge
  bands.fill({0, 30, 240, 80}, Rgba::hex(0x8A5CF6, 77));  // blended over everything
}

TEST(BandCompositor, AnyNumberOfBandsDrawsTheSamePixels) {
  for (Uint32 format : {Uint32(SDL_PIXELFORMAT_RGB888), Uint32(SDL_PIXELFORMAT_RGBA32)}) {
    Surface whole(240, 200, format);
    {
      BandCompositor one(1, 1);
      BandCompositor::Source opaque(stripes(120, 90, format, false), format, 1),
          soft(stripes(80, 100, format, true), format, 1);
      queueScene(one, opaque, soft);
      one.draw(whole.s);
      EXPECT_EQ(one.queued(), 0u);
    }
    for (int n : {2, 3, 4, 7}) {
      BandCompositor bands(n, 1);  // every band drawn, however small the target
      BandCompositor::Source opaque(stripes(120, 90, format, false), format, n),
          soft(stripes(80, 100, format, true), format, n);
      Surface banded(240, 200, format);
      // Drawn twice: the second frame reuses the views and blitters worked out for the first.
      for (int frame = 0; frame < 2; ++frame) {
        queueScene(bands, opaque, soft);
        bands.draw(banded.s);
      }
      int differ = 0;
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 240; ++x) differ += whole.at(x, y) != banded.at(x, y);
      EXPECT_EQ(differ, 0) << n << " bands, format " << SDL_GetPixelFormatName(format);
    }
  }
}

TEST(BandCompositor, ABlendedFillMixesEachChannelByItsAlpha) {
  Surface target(4, 4, SDL_PIXELFORMAT_RGB888);
  BandCompositor bands(2, 1);
  bands.clear(Rgba{200, 100, 0, 255});
  bands.fill({0, 0, 4, 4}, Rgba{0, 255, 100, 64});
  bands.draw(target.s);
  Uint8 r, g, b;
  SDL_GetRGB(target.at(3, 3), target.s->format, &r, &g, &b);
  // (c * 64 + d * 191) / 255, rounded
  EXPECT_EQ(r, 150);
  EXPECT_EQ(g, 139);
  EXPECT_EQ(b, 25);
}

TEST(BandCompositor, ANewTargetGetsItsOwnBands) {
  // A window given a new size hands over a new surface: the bands draw into it, all of it.
  BandCompositor bands(3, 1);
  BandCompositor::Source soft(stripes(50, 50, SDL_PIXELFORMAT_ARGB8888, true), SDL_PIXELFORMAT_ARGB8888, 3);
  for (const auto& [w, h] : {std::pair{300, 90}, std::pair{64, 400}, std::pair{300, 90}}) {
    auto target = std::make_unique<Surface>(w, h, SDL_PIXELFORMAT_RGB888);
    bands.clear(Rgba::hex(0x00FF00));
    bands.copy(soft, {w - 50, h - 50, 50, 50}, 255, true);
    bands.draw(target->s);
    Uint8 r, g, b;
    SDL_GetRGB(target->at(0, 0), target->s->format, &r, &g, &b);
    EXPECT_EQ(g, 255) << w << "x" << h;
    SDL_GetRGB(target->at(w - 1, h - 1), target->s->format, &r, &g, &b);
    EXPECT_LT(g, 255) << w << "x" << h << ": the copy reached the last row";
  }
}

using BandedRenderer = StageFixture;

// The largest difference of any channel between two 32-bit surfaces of one size and layout.
int largestDifference(const Surface& a, const Surface& b) {
  int most = 0;
  for (int y = 0; y < a.s->h; ++y)
    for (int x = 0; x < a.s->w; ++x) {
      Uint8 c[2][4];
      SDL_GetRGBA(a.at(x, y), a.s->format, &c[0][0], &c[0][1], &c[0][2], &c[0][3]);
      SDL_GetRGBA(b.at(x, y), b.s->format, &c[1][0], &c[1][1], &c[1][2], &c[1][3]);
      for (int i = 0; i < 3; ++i) most = std::max(most, std::abs(int(c[0][i]) - int(c[1][i])));
    }
  return most;
}

TEST_F(BandedRenderer, AWindowWithoutAGraphicsProcessorDrawsWhatAScreenshotDraws) {
  // The scene of a screen: a faded backdrop, pictures with alpha across the band edges, a
  // translucent flat cover, a stand-in stretched while its look is made.
  Node& bg = stage->root().addChild(std::make_unique<PictureNode>(*stage, "bg", drawings.picture("backdrop")));
  bg.alpha = 0.8f;
  for (int i = 0; i < 5; ++i) {
    Node& s = stage->root().addChild(std::make_unique<PictureNode>(*stage, "s", drawings.picture("star")));
    s.x = 40.0f + 150.0f * i, s.y = 120.0f + 90.0f * i;
    s.alpha = 0.5f + 0.1f * i;
  }
  Node& cover = stage->root().addChild(
      std::make_unique<PictureNode>(*stage, "cover", std::make_shared<Picture>(40, 30, Rgba{255, 240, 245, 96}, 5.0f)));
  cover.y = 280;

  for (Uint32 format : {Uint32(SDL_PIXELFORMAT_RGB888), Uint32(SDL_PIXELFORMAT_RGBA32)}) {
    // A tablet-sized window, drawn in as many bands as this machine gives it.
    Surface window(1600, 1200, format), screenshot(1600, 1200, format);
    SDL_Renderer* windowSdl = SDL_CreateSoftwareRenderer(window.s);
    SDL_Renderer* screenshotSdl = SDL_CreateSoftwareRenderer(screenshot.s);
    {
      Renderer banded(windowSdl, true, window.s), sync(screenshotSdl);
      banded.clear(Rgba::hex(0));
      banded.draw(stage->root(), Transform{2, 2, 0, 0});  // looks asked of the worker, nothing to show yet
      banded.finishBackgroundWork();
      // A size the window has no look of yet: the last one stretched until it is made.
      stage->root().scaleX = stage->root().scaleY = 0.9f;
      banded.clear(Rgba::hex(0));
      banded.draw(stage->root(), Transform{2, 2, 0, 0});
      EXPECT_TRUE(banded.drewStandIns());
      banded.finishBackgroundWork();
      banded.clear(Rgba::hex(0));
      banded.draw(stage->root(), Transform{2, 2, 0, 0});
      EXPECT_FALSE(banded.drewStandIns());
      sync.clear(Rgba::hex(0));
      sync.draw(stage->root(), Transform{2, 2, 0, 0});
      SDL_RenderFlush(screenshotSdl);
      SDL_RenderFlush(windowSdl);
      // SDL blends each layout with blitters of its own, and a fill's rounding is ours: a
      // step or two of one channel apart at most.
      EXPECT_LE(largestDifference(window, screenshot), 2) << SDL_GetPixelFormatName(format);
    }
    SDL_DestroyRenderer(windowSdl);
    SDL_DestroyRenderer(screenshotSdl);
    stage->root().scaleX = stage->root().scaleY = 1.0f;
  }
}

TEST_F(BandedRenderer, APictureShownAsItIsIsCopiedFromItsOwnPixelsAndGoesWithItsScreen) {
  ASSERT_FALSE(drawings.isOpaque("panel"));
  Surface window(800, 600, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(window.s);
  {
    Renderer r(sdl, true, window.s);
    drawings.beginScope();  // the screen's
    PicturePtr panel = drawings.picture("panel");
    Node& n = stage->root().addChild(std::make_unique<PictureNode>(*stage, "p", panel));
    n.x = n.y = 100;
    r.draw(stage->root(), Transform{});
    r.finishBackgroundWork();
    r.clear(Rgba::hex(0));
    r.draw(stage->root(), Transform{});
    EXPECT_FALSE(r.drewStandIns());
    // Its pixels are its look: they stay with the picture, and nothing was copied for it.
    EXPECT_FALSE(panel->released());
    EXPECT_EQ(r.cachedLooks(), 1u);

    // The screen goes, and with it the picture and its look, at once.
    std::weak_ptr<const Picture> gone = panel;
    panel.reset();
    stage->root().removeAllChildren();
    stage->collect();
    drawings.beginScope().reset();
    r.clear(Rgba::hex(0));
    r.draw(stage->root(), Transform{});
    EXPECT_EQ(r.cachedLooks(), 0u);
    EXPECT_TRUE(gone.expired());
  }
  SDL_DestroyRenderer(sdl);
}

}  // namespace
}  // namespace velmora::stage::testing
