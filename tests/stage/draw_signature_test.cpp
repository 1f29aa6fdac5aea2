/*
 * Checks that the signature of a node tree changes when what would be drawn changes and stays
 * equal otherwise, and that RedrawCheck turns this into a yes or no for each frame. The fixture
 * builds one small scene; a test takes a reading with now(), acts on the scene or advances its
 * time, and compares a second reading. Signatures are only compared with others from the same
 * stage, not with fixed numbers. Table tests rebuild the stage for each row, so no row inherits
 * changes from the one before.
 */
#include "stage/draw_signature.h"

#include <functional>

#include "fixture.h"
#include "stage/picture_node.h"

namespace velmora::stage::testing {
namespace {

// A small scene: a still star, a holder with its mover, a text field and a picture of our own.
struct DrawSignature : StageFixture {
  // These pointers do not own their nodes; the stage's tree does. They dangle once a node is
  // removed and collected or the stage is reset, until build() sets them again.
  Clip* star = nullptr;
  Clip* holder = nullptr;
  TextNode* label = nullptr;
  PictureNode* swatch = nullptr;
  // Shared with the swatch node, so a test can write a pixel of a picture that is already on show.
  std::shared_ptr<Picture> pixels;

  void SetUp() override {
    StageFixture::SetUp();
    build();
  }
  // A new stage with the scene, for each case of a table.
  void fresh() {
    // Destroys the old stage before the new one is made; assigning alone would have both alive for
    // a moment.
    stage.reset();
    stage = std::make_unique<Stage>(library, registry, drawings, text.get());
    build();
  }
  void build() {
    star = &add("Star", "star", 100, 100);
    holder = &add("Holder", "holder", 300, 200);
    TextStyle style;
    style.text = "Hello";
    label = static_cast<TextNode*>(&stage->root().addChild(std::make_unique<TextNode>(*stage, "label", style)));
    pixels = std::make_shared<Picture>(8, 8, Rgba::hex(0x336699));
    swatch = static_cast<PictureNode*>(&stage->root().addChild(std::make_unique<PictureNode>(*stage, "swatch", pixels)));
    stage->advance(100);
  }
  // Reads from the root node itself, so a change to the root's own scale counts too.
  std::uint64_t now() const { return drawSignature(stage->root()); }
};

TEST_F(DrawSignature, EveryKindOfChangeIsSeenAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void(DrawSignature&)> act;
    bool changes;
    // Runs ahead of the first reading, so what it does is not counted as a change. Rows that leave
    // it out get an empty function, which the loop skips.
    std::function<void(DrawSignature&)> before = {};
  };
  const Case cases[] = {
      {"time passes over still clips", [](DrawSignature& f) { f.stage->advance(500); }, false},
      {"a clip sent to the pose it shows", [](DrawSignature& f) { f.holder->show(1); }, false},
      {"a node moved", [](DrawSignature& f) { f.star->x += 0.25f; }, true},
      {"a node scaled", [](DrawSignature& f) { f.star->scaleY = 1.5f; }, true},
      {"a node faded", [](DrawSignature& f) { f.holder->alpha = 0.5f; }, true},
      {"a node hidden", [](DrawSignature& f) { f.star->visible = false; }, true},
      {"a child moved", [](DrawSignature& f) { f.holder->find("mover")->y = 7; }, true},
      {"a filter added", [](DrawSignature& f) { f.star->filters = {ColorMatrix::saturation(-80)}; }, true},
      {"a filter changed", [](DrawSignature& f) { f.star->filters = {ColorMatrix::saturation(-80)}; }, true,
       [](DrawSignature& f) { f.star->filters = {ColorMatrix::saturation(-60)}; }},
      {"a filter put back as it was", [](DrawSignature& f) { f.star->filters = {ColorMatrix::hue(30)}; }, false,
       [](DrawSignature& f) { f.star->filters = {ColorMatrix::hue(30)}; }},
      {"an exposure", [](DrawSignature& f) { f.star->exposure = ColorMatrix::towardsWhite(0.5f); }, true},
      {"a text changed", [](DrawSignature& f) { f.label->setText("Hello!"); }, true},
      {"a text set to what it says", [](DrawSignature& f) { f.label->setText("Hello"); }, false},
      {"a pixel of a shown picture written", [](DrawSignature& f) { f.pixels->set(1, 1, Rgba::hex(0xFFFFFF)); }, true},
      {"another picture shown", [](DrawSignature& f) { f.swatch->setPicture(std::make_shared<Picture>(8, 8)); }, true},
      {"a node added", [](DrawSignature& f) { f.add("Ring", "ring", 10, 10); }, true},
      {"a node removed",
       [](DrawSignature& f) {
         f.stage->root().removeChild(f.star);
         f.stage->collect();
       },
       true},
      {"two children swapped",
       [](DrawSignature& f) {
         // Adding the star back puts it after its siblings. Its own fields stay the same and only
         // the painting order differs, so the signature has to depend on order.
         auto moved = f.stage->root().detachChild(f.star);
         f.stage->root().addChild(std::move(moved));
       },
       true},
      {"a child moved into another holder at the same place",
       [](DrawSignature& f) {
         // The star keeps its own x and y, but they now count from the holder instead of the root.
         // The signature must therefore reflect where a node hangs, not just the values it
         // carries.
         auto moved = f.stage->root().detachChild(f.star);
         f.holder->addChild(std::move(moved));
       },
       true},
      {"the root squeezed", [](DrawSignature& f) { f.stage->root().scaleY = 0.9f; }, true},
  };
  for (const Case& c : cases) {
    fresh();
    if (c.before) c.before(*this);
    const std::uint64_t before = now();
    c.act(*this);
    EXPECT_EQ(now() != before, c.changes) << c.what;
  }
}

TEST_F(DrawSignature, WhatIsHiddenOrTransparentDoesNotCount) {
  const std::uint64_t shown = now();
  star->visible = false;
  const std::uint64_t hidden = now();
  EXPECT_NE(hidden, shown);
  // Anything done to a hidden node, or below a transparent one, draws nothing.
  star->x = 400, star->alpha = 0.3f, star->filters = {ColorMatrix::hue(90)};
  EXPECT_EQ(now(), hidden);
  holder->alpha = 0;
  const std::uint64_t transparent = now();
  holder->find("mover")->x = 55;
  EXPECT_EQ(now(), transparent);
  // The star comes back with the position, alpha and filter it was given while hidden, so those
  // ignored edits count from here on.
  star->visible = true;
  EXPECT_NE(now(), transparent);
}

// A window checks the signature before every frame: it must not decode the drawings it
// walks (a window's frame does not wait for a decoder), and one decoded later changes it.
TEST_F(DrawSignature, ADrawingNotDecodedYetIsNotDecodedForItAndChangesItOnceDecoded) {
  // The drawing's box comes from info(), which lets the node be built without decoding anything.
  const DrawingSet::Drawing* d = drawings.info("ring");
  ASSERT_NE(d, nullptr);
  auto& ring = static_cast<PictureNode&>(stage->root().addChild(
      std::make_unique<PictureNode>(*stage, "ring", drawings, "ring", Rect{d->x, d->y, d->w, d->h})));
  const std::uint64_t before = now();
  EXPECT_FALSE(drawings.isDecoded("ring"));
  // Asking the node for its picture is what decodes the drawing, so the first reading has to be
  // taken before this line.
  ASSERT_NE(ring.picture(), nullptr);
  EXPECT_NE(now(), before);
}

TEST_F(DrawSignature, APlayingClipChangesEveryPoseItMovesOnAndStillsWhenItStops) {
  // The holder's mover runs from (0, 0) on pose 1 to (100, 40) on pose 5, then rests until
  // the holder stops on pose 10.
  holder->play(2);
  std::vector<bool> changed;
  std::uint64_t last = now();
  // Play starts on pose 2 and each step advances one pose, so changed[i] belongs to pose i + 3:
  // index 0 is pose 3 and index 4 is pose 7. Pose 10 is reached at index 7, which leaves indexes
  // 10 and 11 well after the stop.
  for (int frame = 0; frame < 12; ++frame) {
    stage->advance(1000.0 / Stage::kPosesPerSecond);
    const std::uint64_t s = now();
    changed.push_back(s != last);
    last = s;
  }
  // Poses 3..5 move the mover; the counter child comes on pose 3 and goes on pose 7.
  EXPECT_TRUE(changed[0]) << "pose 3";
  EXPECT_TRUE(changed[1]) << "pose 4";
  EXPECT_TRUE(changed[2]) << "pose 5";
  EXPECT_TRUE(changed[4]) << "pose 7: the counter goes";
  EXPECT_EQ(holder->pose(), 10);
  EXPECT_FALSE(changed[10]) << "stopped";
  EXPECT_FALSE(changed[11]) << "stopped";
}

TEST_F(DrawSignature, TweensTransitionsAndTimersChangeItOnlyWhileTheyRun) {
  struct Case {
    const char* what;
    std::function<void(DrawSignature&)> start;
  };
  const Case cases[] = {
      {"a tween", [](DrawSignature& f) { f.stage->animator().tween(*f.star, Prop::X, 0, 200, 300, Ease::QuintOut); }},
      {"a delayed tween",
       [](DrawSignature& f) { f.stage->animator().tween(*f.star, Prop::Y, 0, 200, 200, Ease::Linear, 100); }},
      {"a photo reveal",
       [](DrawSignature& f) {
         f.stage->animator().transition(*f.star, TransitionKind::Photo, Direction::In, 300, Ease::Linear);
       }},
      {"a fade out",
       [](DrawSignature& f) {
         f.stage->animator().transition(*f.holder, TransitionKind::Fade, Direction::Out, 300, Ease::Linear);
       }},
      {"a timer that hides a node",
       [](DrawSignature& f) {
         // The timer holds a NodeRef rather than a plain pointer, so it does nothing if the star
         // has gone by the time it fires.
         NodeRef ref(f.star);
         f.stage->animator().after(150, [ref] {
           if (Node* n = ref.get()) n->visible = false;
         });
       }},
  };
  for (const Case& c : cases) {
    fresh();
    c.start(*this);
    std::uint64_t last = now();
    int changes = 0;
    for (int step = 0; step < 30; ++step) {  // 600 ms in 20 ms steps
      stage->advance(20);
      const std::uint64_t s = now();
      if (s != last) ++changes;
      // The longest row ends at 300 ms, the delayed tween being 100 + 200. Step 20 compares the
      // reading at 420 ms with the one at 400 ms, so both lie after the end of every row.
      if (step >= 20) {
        EXPECT_EQ(s, last) << c.what << ": still after it ended, step " << step;
      }
      last = s;
    }
    // One change is enough, since the timer row alters the scene a single time.
    EXPECT_GE(changes, 1) << c.what;
  }
}

TEST_F(DrawSignature, ARedrawCheckReportsTheFirstFrameChangesAndForgetting) {
  RedrawCheck check;
  EXPECT_TRUE(check.changed(stage->root())) << "nothing drawn yet";
  // Takes no tree, so it can only settle what the last changed() looked at; call changed() first.
  // Asking alone settles nothing, which is why a change keeps being reported until the frame is
  // marked as drawn.
  check.markDrawn();
  EXPECT_FALSE(check.changed(stage->root()));
  star->x += 1;
  EXPECT_TRUE(check.changed(stage->root()));
  EXPECT_TRUE(check.changed(stage->root())) << "still not drawn";
  check.markDrawn();
  EXPECT_FALSE(check.changed(stage->root()));
  // Makes the next check report a change although the scene is the same, as before the first
  // frame.
  check.forget();
  EXPECT_TRUE(check.changed(stage->root()));
}

}  // namespace
}  // namespace velmora::stage::testing
