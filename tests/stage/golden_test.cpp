#include <SDL.h>

#include <cstdlib>

#include "fixture.h"
#include "stage/picture_node.h"
#include "stage/renderer.h"

namespace velmora::stage::testing {
namespace {

// Compares a drawn picture with a checked-in one; VELMORA_UPDATE_GOLDEN=1 rewrites it.
void expectGolden(const Picture& got, const std::string& name) {
  const std::string path = std::string(VELMORA_GOLDEN_DIR) + "/" + name;
  // Any value turns rewriting on, even 0 or an empty one, because only the variable's presence is
  // tested. Nothing is compared in such a run.
  if (std::getenv("VELMORA_UPDATE_GOLDEN")) {
    ASSERT_TRUE(savePng(got, path));
    return;
  }
  auto want = loadPictureFile(path);
  // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
  ASSERT_TRUE(want) << path;
  // Sizes are settled before the loop, which reads both pictures at the same coordinates.
  ASSERT_EQ(want->width(), got.width());
  ASSERT_EQ(want->height(), got.height());
  int off = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x) {
      const Rgba a = got.at(x, y), b = want->at(x, y);
      if (std::abs(a.r - b.r) > 3 || std::abs(a.g - b.g) > 3 || std::abs(a.b - b.b) > 3 || std::abs(a.a - b.a) > 3) ++off;
    }
  // A pixel counts once a channel is more than 3 off, and one in 500 may be: 110 of the 55200 in a
  // 460 x 120 picture.
  EXPECT_LE(off, got.width() * got.height() / 500) << name << ": " << off << " pixels differ";
}

using Golden = StageFixture;

TEST_F(Golden, ATintedAndAHalfRevealedFixture) {
  Node& scene = stage->root().addChild(std::make_unique<Node>(*stage, "scene"));
  auto addTo = [&](const char* cls, const char* name, float x, float y) -> Clip& {
    auto c = stage->makeClip(cls, name);
    c->x = x, c->y = y;
    return static_cast<Clip&>(scene.addChild(std::move(c)));
  };
  Clip& plain = addTo("Swatch", "plain", 60, 60);
  Clip& tinted = addTo("Swatch", "tinted", 180, 60);
  tinted.filters = {ColorMatrix::adjust(0, -60, -80, -60)};
  Clip& revealed = addTo("Star", "revealed", 300, 60);
  stage->animator().transition(revealed, TransitionKind::Photo, Direction::In, 1000, Ease::Linear);
  // Half of the 1000 ms reveal, so the star is drawn with its exposure still partly on.
  stage->advance(500);
  Clip& tintedStar = addTo("Star", "tintedStar", 400, 60);
  tintedStar.filters = {ColorMatrix::adjust(0, -60, -80, -60)};
  (void)plain;

  const Picture pic = drawToPicture(scene, 460, 120, 1.0f, Rgba::hex(0xFFFFFF));
  // The tinted swatch is grey where the plain one is pink.
  EXPECT_EQ(pic.at(60, 60), (Rgba{0xFF, 0x5C, 0x9A, 255}));
  const Rgba g = pic.at(180, 60);
  EXPECT_LT(std::max({g.r, g.g, g.b}) - std::min({g.r, g.g, g.b}), 30);
  expectGolden(pic, "tinted_revealed.png");
}

TEST_F(Golden, TheRendererStretchesTheStageToTheScreenOnEachAxis) {
  add("FixtureScreen", "screen");
  // Drawn at a 400 x 600 screen: half as wide, as tall.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 400, 600, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
  {
    // The inner block ends the Renderer's life before the SDL renderer it was given is destroyed.
    Renderer r(sdl);
    r.clear(Rgba::hex(0));
    r.draw(stage->root(), Transform{400.0f / 800.0f, 1.0f, 0, 0});
    // SDL queues drawing commands; this runs them so that the pixels are there to be read.
    SDL_RenderFlush(sdl);
    expectGolden(readTarget(sdl), "fixture_screen_400x600.png");
  }
  // The renderer draws into the surface, so it has to go first.
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace velmora::stage::testing

namespace velmora::stage::testing {
namespace {

TEST_F(Golden, ADrawingLargerThanOneTextureIsDrawnFromItsVectorInPiecesAndWhole) {
  float ox = 0, oy = 0;
  PicturePtr pic = drawings.picture("wide_banner", &ox, &oy);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width(), 1100);  // rasterised at the display's scale, one pixel a unit
  EXPECT_FLOAT_EQ(ox, -550);
  EXPECT_EQ(pic->at(50, 60), Rgba::hex(0xFF5C9A));
  EXPECT_EQ(pic->at(1050, 60), Rgba::hex(0x2EC4B6));
  // Drawn at twice the stage's scale it is drawn again from its vector, 2200 pixels across:
  // more than one texture.
  Node& holder = stage->root().addChild(std::make_unique<Node>(*stage, "holder"));
  auto node = std::make_unique<PictureNode>(*stage, "wide", pic, ox, oy);
  node->x = 550, node->y = 60;
  holder.addChild(std::move(node));
  const Picture out = drawToPicture(holder, 2200, 240, 2.0f, Rgba::hex(0xFFFFFF));
  EXPECT_EQ(out.at(300, 120), Rgba::hex(0xFF5C9A));
  EXPECT_EQ(out.at(2060, 120), Rgba::hex(0x2EC4B6));  // in the second texture
}

}  // namespace
}  // namespace velmora::stage::testing
