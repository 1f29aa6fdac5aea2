// Pictures of the scene made off the game thread: recorded when asked for, so that they show
// the scene of that moment however it changes while the worker draws, byte for byte what a
// picture drawn at once would have been; and the pixels such a picture reads are not let go
// by a window meanwhile.
#include <future>

#include "fixture.h"
#include "stage/picture_node.h"
#include "stage/renderer.h"
#include "stage/snapshot.h"
#include "support/software_target.h"

namespace velmora::stage::testing {
namespace {

using SnapshotTest = StageFixture;

constexpr SnapshotForm kForm{800, 600, Rgba{255, 255, 255, 255}, 100};

// What a window draws into.
using Window = ::velmora::testing::SoftwareTarget;

std::vector<std::uint8_t> snapshotNow(const Node& scene) {
  return snapshotJpeg(scene, kForm.width, kForm.height, kForm.background, kForm.quality);
}

// A picture that has let its pixels go and reads them back only when `opened` is: the
// worker drawing a record that holds it waits there, as it would on a slow read.
PicturePtr heldUpPicture(std::shared_future<void> opened) {
  Picture pixels(120, 90, Rgba::hex(0x3366CC), 1.0f);
  auto pic = std::make_shared<Picture>(pixels);
  pic->setReload([pixels, opened]() -> std::optional<Picture> {
    opened.wait();
    return pixels;
  });
  pic->releasePixels(PictureNode::kHitAlpha);
  return pic;
}

Node& addPicture(Node& holder, const std::string& name, PicturePtr pic, float x, float y) {
  Node& n = holder.addChild(std::make_unique<PictureNode>(holder.stage(), name, std::move(pic)));
  n.x = x, n.y = y;
  return n;
}

// What a child saves is the scene when she pressed: the picture is recorded then, and
// whatever happens to the scene before the worker draws it (a sparkle moving on, a tint going,
// a clip taken away with its pictures, the screen left) is not in it.
TEST_F(SnapshotTest, APictureMadeLaterIsTheSceneWhenItWasAskedForByteForByte) {
  Window window;
  Node& scene = stage->root().addChild(std::make_unique<Node>(*stage, "scene"));
  Node& bg = addPicture(scene, "bg", drawings.picture("backdrop"), 0, 0);
  Node& star = addPicture(scene, "star", drawings.picture("star"), 300, 200);
  star.filters = {ColorMatrix::towardsWhite(0.4f)};
  star.scaleX = -1.5f, star.alpha = 0.7f;
  Node& badge = addPicture(scene, "badge", std::make_shared<Picture>(80, 60, Rgba::hex(0xE0407F, 200)), 600, 400);
  // A window drew it first: the backdrop gave its pixels up and is read back for the picture.
  Renderer shown(window.sdl, true);
  shown.draw(stage->root(), Transform{});
  shown.finishBackgroundWork();
  shown.draw(stage->root(), Transform{});
  ASSERT_TRUE(static_cast<PictureNode&>(bg).loadedPicture()->released());
  const std::vector<std::uint8_t> atPress = snapshotNow(scene);
  ASSERT_FALSE(atPress.empty());

  std::vector<std::vector<std::uint8_t>> made;
  stage->snapshots().take(scene, kForm, [&](std::vector<std::uint8_t> jpeg) { made.push_back(std::move(jpeg)); });
  star.x += 150, star.filters.clear();
  scene.removeChild(&badge);
  stage->collect();
  bg.visible = false;
  const std::vector<std::uint8_t> changed = snapshotNow(scene);
  ASSERT_NE(changed, atPress) << "the scene did not change";

  stage->snapshots().finish();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(made[0] == atPress) << "the picture is not the scene at the moment it was asked for";
  EXPECT_EQ(stage->snapshots().waiting(), 0u);
}

// A window lets a large picture's pixels go once its look is uploaded. While a picture of the
// scene is being made it keeps them: the worker may be reading them that very moment. Once the
// picture is made they go as before.
TEST_F(SnapshotTest, PixelsAPictureReadsAreNotLetGoUntilItIsMade) {
  Window window;
  Node& scene = stage->root().addChild(std::make_unique<Node>(*stage, "scene"));
  // The window shows the backdrop; the held-up picture is only in the saved scene.
  Node& shownPart = scene.addChild(std::make_unique<Node>(*stage, "shown"));
  const PicturePtr backdrop = drawings.picture("backdrop");
  Node& bg = addPicture(shownPart, "bg", backdrop, 0, 0);
  std::promise<void> open;
  addPicture(scene, "front", heldUpPicture(open.get_future().share()), 500, 300);

  // The window asks its worker for the backdrop's look: not uploaded yet, the pixels still there.
  Renderer shown(window.sdl, true);
  shown.draw(shownPart, Transform{});
  ASSERT_FALSE(backdrop->released());

  std::vector<std::uint8_t> made;
  stage->snapshots().take(scene, kForm, [&](std::vector<std::uint8_t> jpeg) { made = std::move(jpeg); });
  // The worker waits on the front picture; meanwhile the window uploads the backdrop's look.
  shown.finishBackgroundWork();
  shown.draw(shownPart, Transform{});
  EXPECT_FALSE(backdrop->released()) << "let go while a picture of the scene may be reading it";

  open.set_value();
  stage->snapshots().finish();
  EXPECT_TRUE(!made.empty() && made == snapshotNow(scene));
  // Made: the next look of it uploaded lets the pixels go.
  bg.scaleX = bg.scaleY = 0.5f;
  shown.draw(shownPart, Transform{});
  shown.finishBackgroundWork();
  shown.draw(shownPart, Transform{});
  EXPECT_TRUE(backdrop->released());
}

// A stage that goes (the game closed) while its pictures are being made waits for the one
// being drawn and hands none over: whoever asked has gone with it.
TEST_F(SnapshotTest, AStageThatGoesWhileAPictureIsMadeHandsNothingOver) {
  Node& scene = stage->root().addChild(std::make_unique<Node>(*stage, "scene"));
  addPicture(scene, "bg", drawings.picture("backdrop"), 0, 0);
  int handed = 0;
  for (int i = 0; i < 3; ++i) stage->snapshots().take(scene, kForm, [&](std::vector<std::uint8_t>) { ++handed; });
  stage.reset();
  EXPECT_EQ(handed, 0);
}

}  // namespace
}  // namespace velmora::stage::testing
