#include "fixture.h"

namespace velmora::stage::testing {
namespace {

using Timeline = StageFixture;

constexpr double kFrameMs = 1000.0 / 30.0;

TEST_F(Timeline, PlayingRunsEachPoseActionOnceAndStopsWhereToldTo) {
  Clip& c = add("Counter", "c");  // starts at pose 1 and plays
  EXPECT_EQ(c.pose(), 1);
  stage->advance(kFrameMs * 10);
  EXPECT_EQ(c.pose(), 5);
  EXPECT_FALSE(c.playing());
  EXPECT_EQ(log, (std::vector<std::string>{"clapsound", "onThree:c", "onLast:c"}));
}

TEST_F(Timeline, ShowingAPoseRunsItsActionsEveryTime) {
  Clip& c = add("Counter", "c");
  c.show(3);
  c.show(3);
  EXPECT_EQ(log, (std::vector<std::string>{"onThree:c", "onThree:c"}));
  EXPECT_FALSE(c.playing());
  stage->advance(1000);
  EXPECT_EQ(c.pose(), 3);  // shown poses stay
}

TEST_F(Timeline, PlayFromALabelRunsOnFromThere) {
  Clip& c = add("Counter", "c");
  c.stop();
  ASSERT_TRUE(c.playLabel("three"));
  EXPECT_EQ(log, (std::vector<std::string>{"onThree:c"}));
  stage->advance(kFrameMs * 2);
  EXPECT_EQ(c.pose(), 5);
  EXPECT_FALSE(c.playLabel("nowhere"));
}

TEST_F(Timeline, ThirtyPosesASecondOnTheVirtualClock) {
  Clip& h = add("Holder", "h");
  h.play(2);  // pose 1 stops the holder; from 2 it runs on
  stage->advance(kFrameMs * 2 - 0.5);
  EXPECT_EQ(h.pose(), 3);
  stage->advance(1.0);
  EXPECT_EQ(h.pose(), 4);
  EXPECT_EQ(stage->frames(), 2u);
}

TEST_F(Timeline, ChildrenLiveOnlyOnTheirSpanAndComeBackFresh) {
  Clip& h = add("Holder", "h");
  EXPECT_EQ(h.childByName("kid"), nullptr);
  h.show(3);
  Node* kid = h.childByName("kid");
  ASSERT_NE(kid, nullptr);
  NodeRef first(kid);
  kid->asClip()->show(4);  // the child's own state...
  h.show(6);
  EXPECT_EQ(h.childByName("kid"), kid);  // ...is kept inside the span
  EXPECT_EQ(kid->asClip()->pose(), 4);
  h.show(7);
  EXPECT_EQ(h.childByName("kid"), nullptr);
  stage->collect();
  EXPECT_FALSE(first);  // freed once the holder left its span
  h.show(5);
  Clip* again = h.childByName("kid")->asClip();
  EXPECT_EQ(again->pose(), 1);  // fresh, at its pose 1
  EXPECT_FLOAT_EQ(again->x, 10);
}

TEST_F(Timeline, KeyframesMoveAPlacedChildBetweenPoses) {
  Clip& h = add("Holder", "h");
  Node* mover = h.childByName("mover");
  h.show(3);
  EXPECT_FLOAT_EQ(mover->x, 50);
  EXPECT_FLOAT_EQ(mover->y, 20);
  h.show(9);
  EXPECT_FLOAT_EQ(mover->x, 100);
}

TEST_F(Timeline, DataActionsReachTheGame) {
  colorMk1 = 6;
  Clip& stand = add("Stand", "stand");
  EXPECT_EQ(clipAt("stand.bru1").pose(), 6);

  // A child may be made at the pose a field holds when it comes, not when the holder did.
  Clip& tray = add("Tray", "tray");
  colorMk1 = 3;
  tray.show(2);
  EXPECT_EQ(clipAt("tray.bru2").pose(), 3);
  colorMk1 = 5;
  tray.show(1);
  tray.show(2);
  EXPECT_EQ(clipAt("tray.bru2").pose(), 5);

  Clip& h = add("Holder", "h");
  h.show(8);
  EXPECT_EQ(log.back(), "stop cryChannel");

  Clip& sh = add("SendHolder", "sh");  // its child sends it to pose 4 on the child's pose 2
  stage->advance(kFrameMs * 1.5);
  EXPECT_EQ(sh.pose(), 4);
  EXPECT_FALSE(sh.playing());
  EXPECT_EQ(log.back(), "onLast:sh");
  EXPECT_EQ(sh.childByName("sender"), nullptr);  // pose 4 is outside the sender's span
  (void)stand;
}

TEST_F(Timeline, ABehaviourWrittenInCodeRunsOnItsPose) {
  Clip& v = add("Vanishing", "v");
  stage->advance(3999);
  EXPECT_TRUE(v.visible);
  stage->advance(1);
  EXPECT_FALSE(v.visible);
}

TEST_F(Timeline, PoseActionsThatJumpForeverAreCutShort) {
  Clip& l = add("Looper", "l");
  stage->advance(kFrameMs * 20);  // pose 2 plays "back" (4), pose 4 shows 1
  EXPECT_EQ(l.pose(), 1);
  EXPECT_FALSE(l.playing());
}

TEST_F(Timeline, AnActionThatRemovesItsClipEndsThePose) {
  onThree = [this](Clip* c) {
    log.push_back("removing");
    c->parent()->removeChild(c);
  };
  Clip& c = add("Counter", "c");
  NodeRef ref(&c);
  stage->advance(kFrameMs * 10);
  EXPECT_FALSE(ref);
  EXPECT_EQ(log, (std::vector<std::string>{"clapsound", "removing"}));
}

TEST(TimelineShow, AChildPlacedWithAPoseIsMadeThereAndStaysThere) {
  ClipLibrary lib;
  lib.loadJson(R"({"classes": {
      "Eight": {"poses": 8},
      "Shelf": {"place": [{"clip": "Eight", "name": "b3", "show": 3}, {"clip": "Eight", "name": "b1"}]}}})",
               "t.json");
  Registry reg;
  DrawingSet drawings;
  Stage stage(lib, reg, drawings);
  Node& shelf = stage.root().addChild(stage.makeClip("Shelf", "shelf"));
  auto* b3 = shelf.childByName("b3")->asClip();
  auto* b1 = shelf.childByName("b1")->asClip();
  EXPECT_EQ(b3->pose(), 3);
  EXPECT_FALSE(b3->playing());
  stage.advance(1000);
  EXPECT_EQ(b3->pose(), 3);
  EXPECT_NE(b1->pose(), 1);  // the other one plays on as usual
}

}  // namespace
}  // namespace velmora::stage::testing
