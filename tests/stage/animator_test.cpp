/*
 * Checks easing curves, tweens, transitions and timers against values worked out by hand. The
 * tests give the animator a clip and times in milliseconds, move the clock with stage->advance,
 * and read the clip's own fields between steps. The easing table needs no stage; the other tests
 * share StageFixture.
 */
#include "fixture.h"
#include "stage/easing.h"

namespace velmora::stage::testing {
namespace {

// The wanted values follow 1 - (1 - t)^2 for QuadOut and 1 - (1 - t)^5 for QuintOut: at 0.2 the
// latter gives 1 - 0.32768 = 0.67232. A time of 1.5 has to be held at 1, since the bare formula
// would give 1.03125.
TEST(Easing, ValuesAtKnownTimes) {
  struct Case {
    Ease e;
    float t, want;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},   {Ease::Linear, 1.0f, 1.0f},
      {Ease::QuadOut, 0.5f, 0.75f},   {Ease::QuadOut, 0.25f, 0.4375f},
      {Ease::QuintOut, 0.5f, 0.96875f}, {Ease::QuintOut, 0.2f, 0.67232f},
      {Ease::QuintOut, 0.0f, 0.0f},   {Ease::QuintOut, 1.5f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(ease(c.e, c.t), c.want, 1e-5) << int(c.e) << " at " << c.t;
}

using Motion = StageFixture;

TEST_F(Motion, ATweenSetsItsStartAtOnceWaitsItsDelayAndEndsExactly) {
  Clip& s = add("Star", "s", 0, 100);
  bool done = false;
  stage->animator().tween(s, Prop::X, 1000, 200, 1000, Ease::QuintOut, 500, [&] { done = true; });
  EXPECT_FLOAT_EQ(s.x, 1000);
  stage->advance(500);
  EXPECT_FLOAT_EQ(s.x, 1000);
  stage->advance(500);
  // Of the 1000 ms so far 500 were delay, so the tween is half way: 1 - 0.5^5 = 0.96875 of the 800
  // units, which is x 225.
  EXPECT_NEAR(s.x, 1000 - 800 * 0.96875f, 0.01);
  EXPECT_FALSE(done);
  stage->advance(500);
  EXPECT_FLOAT_EQ(s.x, 200);
  EXPECT_TRUE(done);
}

TEST_F(Motion, ANewTweenOfTheSamePropertyReplacesTheOld) {
  Clip& s = add("Star", "s");
  int firstDone = 0;
  stage->animator().tween(s, Prop::Y, 0, 100, 1000, Ease::Linear, 0, [&] { ++firstDone; });
  stage->advance(500);
  stage->animator().tween(s, Prop::Y, 50, 0, 100, Ease::Linear);
  // The first tween would have ended on y 100 at 1000 ms, so this outlasts both. Ending on 0 with
  // no callback shows that the first was dropped, not finished early.
  stage->advance(2000);
  EXPECT_FLOAT_EQ(s.y, 0);
  EXPECT_EQ(firstDone, 0);
}

TEST_F(Motion, FlyInFromTopCentreStartsAboveTheStageAtX400AndLandsHome) {
  Node& holder = stage->root().addChild(std::make_unique<Node>(*stage, "holder"));
  holder.x = 100;  // the card's own place is in its holder's coordinates
  Clip& card = static_cast<Clip&>(holder.addChild(stage->makeClip("Button", "card")));
  card.x = 300, card.y = 250;
  stage->animator().transition(card, TransitionKind::Fly, Direction::In, 1000, Ease::QuintOut, 2);
  // The start is checked before any advance: the transition moves the card at once, so it is not
  // seen at home for a frame.
  EXPECT_FLOAT_EQ(card.localToStage({0, 0}).x, 400);
  EXPECT_LE(card.stageBounds().bottom(), 0.01f);  // just above the top edge
  EXPECT_GT(card.stageBounds().bottom(), -1.0f);
  stage->advance(1000);
  EXPECT_FLOAT_EQ(card.x, 300);
  EXPECT_FLOAT_EQ(card.y, 250);
  EXPECT_TRUE(card.visible);
}

TEST_F(Motion, AnOutTransitionEndsHiddenAtHomeEvenWhenItInterruptsAnIn) {
  Clip& card = add("Button", "card", 300, 250);
  stage->animator().transition(card, TransitionKind::Fly, Direction::In, 1000, Ease::QuintOut, 2);
  stage->advance(300);
  // After 300 of 1000 ms the card has come about 0.83 of the way (1 - 0.7^5), so this transition
  // has to end at the home the first one knew, not at the place where it finds the card.
  stage->animator().transition(card, TransitionKind::Fly, Direction::Out, 400, Ease::QuintOut, 2);
  stage->advance(200);
  EXPECT_LT(card.y, 250);
  stage->advance(200);
  EXPECT_FALSE(card.visible);
  EXPECT_FLOAT_EQ(card.x, 300);
  EXPECT_FLOAT_EQ(card.y, 250);
}

TEST_F(Motion, FadeAndZoomRunBetweenNothingAndTheOwnLook) {
  Clip& a = add("Star", "a");
  stage->animator().transition(a, TransitionKind::Fade, Direction::Out, 700, Ease::QuintOut);
  EXPECT_FLOAT_EQ(a.alpha, 1);
  stage->advance(700);
  EXPECT_FALSE(a.visible);
  // The clip is hidden by visible while its own alpha is back at 1, so setting visible is enough
  // to show it again.
  EXPECT_FLOAT_EQ(a.alpha, 1);
  Clip& z = add("Star", "z");
  z.scaleX = z.scaleY = 0.5;
  stage->animator().transition(z, TransitionKind::Zoom, Direction::In, 400, Ease::Linear);
  EXPECT_FLOAT_EQ(z.scaleX, 0);
  stage->advance(200);
  EXPECT_FLOAT_EQ(z.scaleY, 0.25);
  stage->advance(200);
  EXPECT_FLOAT_EQ(z.scaleX, 0.5);
}

TEST_F(Motion, PhotoRevealStartsNearWhiteAndEndsUntouched) {
  Clip& s = add("Swatch", "s");
  s.filters = {ColorMatrix::saturation(-100)};
  stage->animator().transition(s, TransitionKind::Photo, Direction::In, 1000, Ease::Linear);
  ASSERT_TRUE(s.exposure.has_value());
  std::uint8_t px[4] = {0xFF, 0x5C, 0x9A, 255};
  s.exposure->apply(px);
  EXPECT_GE(px[1], 220);  // the darkest channel is washed out
  stage->advance(500);
  // apply works on the pixel in place, so the half-way check needs a fresh copy of the colour.
  std::uint8_t mid[4] = {0xFF, 0x5C, 0x9A, 255};
  s.exposure->apply(mid);
  EXPECT_LT(mid[1], px[1]);
  stage->advance(500);
  EXPECT_FALSE(s.exposure.has_value());
  EXPECT_EQ(s.filters.size(), 1u);  // the reveal leaves the filter list alone
}

TEST_F(Motion, TimersFireInTimeOrderThenInTheOrderTheyWereMade) {
  auto& a = stage->animator();
  std::vector<std::string> order;
  a.after(100, [&] { order.push_back("b100"); });
  a.after(50, [&] { order.push_back("a50"); });
  a.after(100, [&] { order.push_back("c100"); });
  int ticks = 0;
  const auto tick = a.every(40, [&] { order.push_back("tick" + std::to_string(++ticks)); });
  const auto never = a.after(60, [&] { order.push_back("never"); });
  a.after(30, [&] { a.cancel(never); });
  // At 30 the timer due at 60 is cancelled; ticks come at 40, 80 and 120, a50 between the first
  // two, and the two timers due at 100 in the order made. The tick due exactly at the end of the
  // advance still fires.
  stage->advance(120);
  a.cancel(tick);
  stage->advance(1000);
  EXPECT_EQ(order, (std::vector<std::string>{"tick1", "a50", "tick2", "b100", "c100", "tick3"}));
}

TEST_F(Motion, ATimerFiresAtItsExactTimeWithinAnAdvance) {
  Clip& s = add("Star", "s");
  double seenAt = -1;
  stage->animator().tween(s, Prop::X, 0, 1000, 1000, Ease::Linear);
  stage->animator().after(250, [&] { seenAt = s.x; });
  // One long advance covers both the timer and the whole tween. The callback must see x as it is
  // at 250 ms, not the 1000 that the clip ends on.
  stage->advance(5000);
  EXPECT_FLOAT_EQ(seenAt, 250);
}

}  // namespace
}  // namespace velmora::stage::testing
