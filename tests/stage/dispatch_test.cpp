#include "fixture.h"

namespace velmora::stage::testing {
namespace {

using Dispatch = StageFixture;

// Records which node heard an event, with the event's target.
struct Ear {
  // This is the fixture's log by reference, shared with the registry's actions, so entries from
  // both stand in one order.
  std::vector<std::string>& log;
  void on(Node& n, PointerType t, const std::string& key = "ear") {
    // The handler keeps this and n by reference, so the Ear and the node must both be alive
    // whenever an event can still reach it.
    n.listen(t, key, [this, &n](PointerEvent& e) { log.push_back(n.name() + "<-" + e.target->name()); });
  }
};

TEST_F(Dispatch, TheTopmostClipIsTheTargetAndTheEventBubblesToTheStage) {
  Clip& g = add("Group", "group", 400, 300);
  Ear ear{log};
  ear.on(stage->root(), PointerType::Down);
  ear.on(g, PointerType::Down);
  ear.on(clipAt("group.s1"), PointerType::Down);
  stage->pointerDown({360, 300});  // the middle of the left star
  // The target stays s1 all the way up; only the listening node changes from entry to entry.
  EXPECT_EQ(log, (std::vector<std::string>{"s1<-s1", "group<-s1", "stage<-s1"}));
}

TEST_F(Dispatch, AClipWhoseChildrenTakeNoEventsIsReportedItself) {
  // Declared in its class...
  add("Button", "playBut", 400, 300);
  EXPECT_EQ(stage->hitTest({400, 300})->name(), "playBut");
  EXPECT_EQ(stage->hitTest({400, 355})->name(), "playBut");  // on its label text
  // ...or set by a pose action.
  add("Wholesome", "whole", 200, 100);
  EXPECT_EQ(stage->hitTest({160, 100})->name(), "whole");
  add("Group", "group", 600, 100);
  // Group is the counter-case: its children do take events, so the star itself is reported and not
  // the group around it.
  EXPECT_EQ(stage->hitTest({560, 100})->name(), "s1");
}

TEST_F(Dispatch, HitsFollowThePicturesAlphaAndInvisibleHitAreas) {
  add("Ring", "ring", 100, 100);
  EXPECT_EQ(stage->hitTest({140, 100})->name(), "ring");  // on the band
  EXPECT_EQ(stage->hitTest({100, 100})->name(), "stage"); // the hole
  add("Star", "star", 300, 100);
  EXPECT_EQ(stage->hitTest({300, 100})->name(), "star");
  EXPECT_EQ(stage->hitTest({336, 136})->name(), "stage"); // inside the box, outside the star
  add("HitButton", "hb", 500, 100);
  EXPECT_EQ(stage->hitTest({500, 100})->name(), "hb");    // the ring's hole, covered by a hit area
  Node& hidden = add("Star", "hiddenStar", 700, 100);
  hidden.visible = false;
  EXPECT_EQ(stage->hitTest({700, 100})->name(), "stage");
}

// A clip shrunk to nothing (a zoom that starts from nought) covers no point: not its own
// place, and not the whole stage either.
TEST_F(Dispatch, AClipShrunkToNothingTakesNoPress) {
  add("Star", "under", 300, 100);
  for (auto [sx, sy] : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}}) {
    Node& star = add("Star", "flat", 700, 500);
    star.scaleX = sx, star.scaleY = sy;
    EXPECT_EQ(stage->hitTest({300, 100})->name(), "under") << sx << " x " << sy;
    EXPECT_EQ(stage->hitTest({700, 500})->name(), "stage") << sx << " x " << sy;
    star.parent()->removeChild(&star);
  }
}

TEST_F(Dispatch, ATransparentCursorOnTopNeverTakesThePress) {
  add("Star", "star", 300, 100);
  Clip& cursor = add("Cursor", "dragMc", 295, 95);
  // The flag is already off when the clip is added, with no call by the test. The cursor was added
  // after the star and so lies above it, yet the press goes through.
  EXPECT_FALSE(cursor.mouseEnabled);
  EXPECT_EQ(stage->hitTest({300, 100})->name(), "star");
}

TEST_F(Dispatch, RegisteringTheSameHandlerTwiceFiresItOnce) {
  Clip& star = add("Star", "star", 300, 100);
  int calls = 0;
  EXPECT_TRUE(star.listen(PointerType::Click, "downfun", [&](PointerEvent&) { ++calls; }));
  // A handler is known by its event type and key together, so this one is refused, while the same
  // key under Down is accepted. The first press then counts Down and Click, and after the unlisten
  // only Down is left: 2, then 3.
  EXPECT_FALSE(star.listen(PointerType::Click, "downfun", [&](PointerEvent&) { ++calls; }));
  EXPECT_TRUE(star.listen(PointerType::Down, "downfun", [&](PointerEvent&) { ++calls; }));
  press({300, 100});
  EXPECT_EQ(calls, 2);
  star.unlisten(PointerType::Click, "downfun");
  press({300, 100});
  EXPECT_EQ(calls, 3);
}

TEST_F(Dispatch, AHandlerMayRemoveItsOwnClip) {
  Clip& g = add("Group", "group", 400, 300);
  Clip& s1 = clipAt("group.s1");
  NodeRef ref(&s1);
  Ear ear{log};
  // The clip leaves the tree in the middle of its own event. The group and the stage still hear it
  // and read the target's name, so the node has to outlive the dispatch.
  s1.listen(PointerType::Down, "remove", [&](PointerEvent&) { g.removeChild(&s1); });
  ear.on(g, PointerType::Down);
  ear.on(stage->root(), PointerType::Down);
  stage->pointerDown({360, 300});
  EXPECT_EQ(log, (std::vector<std::string>{"group<-s1", "stage<-s1"}));
  EXPECT_FALSE(ref);  // freed once the dispatch was over
  // The release comes when the pressed clip no longer exists, so the stage must not reach for it.
  stage->pointerUp({360, 300});
}

TEST_F(Dispatch, AHandlerMayReplaceTheWholeScreen) {
  Node& screen = stage->root().addChild(std::make_unique<Node>(*stage, "screen1"));
  screen.addChild(stage->makeClip("Group", "group"));
  Clip& s1 = clipAt("screen1.group.s1");
  int rootHeard = 0, oldScreenHeard = 0;
  s1.listen(PointerType::Click, "leave", [&](PointerEvent&) {
    // Here an ancestor on the event's path goes, not just the target. The root is still in the
    // tree and hears the click once, but the removed screen is passed over.
    stage->root().removeChild(&screen);
    stage->root().addChild(std::make_unique<Node>(*stage, "screen2"));
  });
  screen.listen(PointerType::Click, "old", [&](PointerEvent&) { ++oldScreenHeard; });
  stage->root().listen(PointerType::Click, "root", [&](PointerEvent&) { ++rootHeard; });
  // The group stands at (0, 0) here, so its left star is at x -40, as it was at 360 for a group at
  // 400.
  press({-40, 0});
  EXPECT_EQ(rootHeard, 1);
  EXPECT_EQ(oldScreenHeard, 0);  // the removed screen hears nothing more
  EXPECT_NE(stage->root().find("screen2"), nullptr);
  EXPECT_EQ(stage->root().find("screen1"), nullptr);
}

TEST_F(Dispatch, AClickNeedsTheDownAndTheUpOnTheSameClip) {
  add("Star", "a", 100, 100);
  add("Star", "b", 300, 100);
  Ear ear{log};
  ear.on(stage->root(), PointerType::Click);
  stage->pointerDown({100, 100});
  stage->pointerUp({300, 100});
  // The root would hear a click bubbling from either star, so an empty log rules out both.
  EXPECT_TRUE(log.empty());
  press({300, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"stage<-b"}));
}

TEST_F(Dispatch, RollOverAndOutAsThePointerEntersAndLeaves) {
  add("Star", "a", 100, 100);
  Ear ear{log};
  ear.on(stage->root(), PointerType::Over, "over");
  ear.on(stage->root(), PointerType::Out, "out");
  stage->pointerMove({10, 10});
  stage->pointerMove({100, 100});
  stage->pointerMove({102, 100});
  stage->pointerMove({10, 10});
  // Both entries read alike because Over and Out name the same target. The count matters: the move
  // from 100 to 102 stays on the clip and adds nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"stage<-a", "stage<-a"}));
  EXPECT_EQ(stage->root().find("a")->name(), "a");
}

// In a window a pointer passing over a drawing not decoded yet does not wait for it: its
// box stands for its shape meanwhile; a press decodes it, to answer right.
TEST_F(Dispatch, InAWindowAPassingPointerDoesNotWaitForADrawingToBeDecoded) {
  stage->setWindowed(true);
  add("Star", "a", 300, 100);
  ASSERT_FALSE(drawings.isDecoded("star"));
  Ear ear{log};
  ear.on(stage->root(), PointerType::Over, "over");
  stage->pointerMove({336, 136});  // inside the star's box, outside the star
  EXPECT_FALSE(drawings.isDecoded("star"));
  EXPECT_EQ(log, (std::vector<std::string>{"stage<-a"}));
  EXPECT_EQ(stage->hitTest({336, 136})->name(), "stage");
  EXPECT_TRUE(drawings.isDecoded("star"));
}

TEST_F(Dispatch, KeysMayBePreventedAndStopped) {
  std::vector<std::string> heard;
  stage->listenKey("first", [&](KeyEvent& e) {
    heard.push_back("first");
    if (e.code == KeyCode::Back) {
      e.preventDefault();
      e.stopImmediatePropagation();
    }
  });
  EXPECT_FALSE(stage->listenKey("first", [&](KeyEvent&) { heard.push_back("again"); }));
  stage->listenKey("second", [&](KeyEvent&) { heard.push_back("second"); });
  EXPECT_FALSE(stage->keyDown(KeyCode::Other));
  // keyDown returns true when a handler prevented the default. Stopping the event also keeps it
  // from the second listener, so Back adds only one entry.
  EXPECT_TRUE(stage->keyDown(KeyCode::Back));
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(Dispatch, ADraggedClipFollowsThePointerAndBoxesOverlapInStageUnits) {
  Clip& cursor = add("Cursor", "dragMc");
  Clip& star = add("Star", "star", 300, 100);
  stage->startDrag(cursor);
  stage->pointerMove({120, 80});
  EXPECT_FLOAT_EQ(cursor.x, 120);
  EXPECT_FLOAT_EQ(cursor.y, 80);
  EXPECT_FALSE(cursor.stageBounds().overlaps(star.stageBounds()));
  stage->pointerMove({250, 70});  // the cursor's box reaches the star's left edge
  EXPECT_TRUE(cursor.stageBounds().overlaps(star.stageBounds()));
  // The bounds are worked out when asked for: the star's left edge draws in towards x 300 without
  // any advance in between.
  star.scaleX = 0.2;  // bounds follow scale
  EXPECT_FALSE(cursor.stageBounds().overlaps(star.stageBounds()));
}

// A dialog over a screen: the group of two stars on a holder of its own, a star of the screen
// beside it. Whatever the pointer does while the dialog shows stays inside the dialog.
struct DialogScene {
  Node* holder;
  Clip* dialog;
  Clip* under;
};

DialogScene dialogOver(StageFixture& f, std::vector<std::string>& log) {
  Clip& under = f.add("Star", "under", 100, 100);
  Node& holder = f.stage->root().addChild(std::make_unique<Node>(*f.stage, "overlays"));
  auto group = f.stage->makeClip("Group", "dialog");
  group->x = 400, group->y = 300;
  Clip& dialog = static_cast<Clip&>(holder.addChild(std::move(group)));
  f.stage->addModal(dialog);
  for (PointerType t : {PointerType::Down, PointerType::Up, PointerType::Click, PointerType::Move})
    for (Node* n : {&f.stage->root(), &holder, static_cast<Node*>(&dialog), static_cast<Node*>(&under),
                    f.stage->root().findPath("dialog.s1")})
      n->listen(t, "ear", [&log, n](PointerEvent& e) { log.push_back(n->name() + "<-" + e.target->name()); });
  return {&holder, &dialog, &under};
}

TEST_F(Dispatch, AShownDialogTakesEveryPointerEventAndNothingOutsideItHearsOne) {
  struct Case {
    const char* what;
    std::function<void(DialogScene&)> arrange;
    Point at;
    std::vector<std::string> heard;  // by a press there
  };
  const std::vector<Case> cases = {
      {"on the dialog's star", [](DialogScene&) {}, {360, 300}, {"s1<-s1", "dialog<-s1"}},
      {"beside the dialog, on the screen's star", [](DialogScene&) {}, {100, 100}, {"dialog<-dialog"}},
      {"on nothing at all", [](DialogScene&) {}, {700, 550}, {"dialog<-dialog"}},
      {"the dialog hidden", [](DialogScene& d) { d.dialog->visible = false; }, {100, 100},
       {"under<-under", "stage<-under"}},
      {"its holder hidden", [](DialogScene& d) { d.holder->visible = false; }, {100, 100},
       {"under<-under", "stage<-under"}},
      {"the dialog removed", [this](DialogScene& d) { d.holder->removeChild(d.dialog); stage->collect(); },
       {100, 100}, {"under<-under", "stage<-under"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stage->root().removeAllChildren();
    stage->collect();
    DialogScene d = dialogOver(*this, log);
    c.arrange(d);
    log.clear();
    stage->pointerDown(c.at);
    // Down, then up and click on the same target: each heard by the same nodes.
    std::vector<std::string> thrice;
    for (int i = 0; i < 3; ++i) thrice.insert(thrice.end(), c.heard.begin(), c.heard.end());
    stage->pointerUp(c.at);
    EXPECT_EQ(log, thrice);
    log.clear();
    stage->pointerMove(c.at);
    EXPECT_EQ(log, c.heard) << "a move";
  }
}

TEST_F(Dispatch, WhileADialogShowsTheDraggedClipStaysAndTheSystemPointerShows) {
  Clip& cursor = add("Cursor", "dragMc");
  stage->startDrag(cursor);
  stage->setSystemPointerVisible(false);
  stage->pointerMove({120, 80});
  DialogScene d = dialogOver(*this, log);
  EXPECT_TRUE(stage->systemPointerVisible());
  EXPECT_EQ(stage->modal(), d.dialog);
  stage->pointerMove({500, 400});
  EXPECT_FLOAT_EQ(cursor.x, 120);
  EXPECT_FLOAT_EQ(cursor.y, 80);
  EXPECT_EQ(stage->dragged(), &cursor);  // still in hand
  d.dialog->visible = false;
  EXPECT_FALSE(stage->systemPointerVisible());  // the game's own choice again
  stage->pointerMove({510, 410});
  EXPECT_FLOAT_EQ(cursor.x, 510);
  EXPECT_FLOAT_EQ(cursor.y, 410);
}

TEST_F(Dispatch, OfTwoDialogsThePaintedLaterTakesThePointer) {
  DialogScene low = dialogOver(*this, log);
  auto top = stage->makeClip("Star", "top");
  top->x = 100, top->y = 100;
  Clip& over = static_cast<Clip&>(stage->root().addChild(std::move(top)));
  stage->addModal(over);
  stage->addModal(over);  // once is enough
  EXPECT_EQ(stage->modal(), &over);
  EXPECT_EQ(stage->hitTest({360, 300}), &over);  // the lower dialog's star is not reached
  // A dialog inside a dialog is painted over it.
  Node* s1 = low.dialog->findPath("s1");
  stage->addModal(*s1);
  over.visible = false;
  EXPECT_EQ(stage->modal(), s1);
  EXPECT_EQ(stage->hitTest({440, 300}), s1);
}

TEST_F(Dispatch, ADialogEndsTheRollOverOfWhatItCoversAndStartsNoneUnderIt) {
  add("Star", "a", 100, 100);
  Ear ear{log};
  ear.on(stage->root(), PointerType::Over, "over");
  ear.on(stage->root(), PointerType::Out, "out");
  stage->pointerMove({100, 100});
  ASSERT_EQ(log, (std::vector<std::string>{"stage<-a"}));
  Node& dialog = stage->root().addChild(std::make_unique<Node>(*stage, "dialog"));
  stage->addModal(dialog);
  stage->pointerMove({101, 100});  // the pointer is on the dialog now, not on the star
  stage->pointerMove({100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"stage<-a", "stage<-a"}));
  dialog.visible = false;
  stage->pointerMove({102, 100});  // off the dialog, which has gone, and back onto the star
  EXPECT_EQ(log, (std::vector<std::string>{"stage<-a", "stage<-a", "stage<-dialog", "stage<-a"}));
}

// The census a long run watches for leaks: what a screen adds comes off again when it goes,
// handlers on a removed clip included, and spent tweens and one-shot timers are not held.
TEST_F(Dispatch, TheCensusCountsOutWhatIsRemovedOrSpent) {
  // Counts are compared with this baseline, because a new stage already holds nodes of its own.
  const Stage::Census before = stage->census();
  Clip& g = add("Group", "group", 400, 300);
  g.listen(PointerType::Down, "a", [](PointerEvent&) {});
  g.listen(PointerType::Down, "a", [](PointerEvent&) {});  // the same key twice is one handler
  clipAt("group.s1").listen(PointerType::Click, "b", [](PointerEvent&) {});
  stage->listenKey("k", [](KeyEvent&) {});
  stage->animator().after(100, [] {});
  stage->animator().tween(g, Prop::X, 0, 10, 200, Ease::Linear);
  const Stage::Census during = stage->census();
  EXPECT_GT(during.nodes, before.nodes);
  EXPECT_EQ(during.listeners, before.listeners + 2);
  EXPECT_EQ(during.keyListeners, before.keyListeners + 1);
  EXPECT_EQ(during.timers, before.timers + 1);
  EXPECT_EQ(during.tweens, before.tweens + 1);

  stage->advance(300);
  // A key listener belongs to the stage and not to a clip, so removing the group would not take it
  // off.
  stage->unlistenKey("k");
  stage->root().removeChild(&g);
  // The group and its children count as one retired entry, since only the top of the removed
  // branch was taken off.
  EXPECT_EQ(stage->census().retired, 1u);  // freed at the next safe point
  stage->collect();
  const Stage::Census after = stage->census();
  EXPECT_EQ(after.nodes, before.nodes);
  EXPECT_EQ(after.listeners, before.listeners);
  EXPECT_EQ(after.keyListeners, before.keyListeners);
  EXPECT_EQ(after.timers, before.timers);
  EXPECT_EQ(after.tweens, before.tweens);
  EXPECT_EQ(after.retired, 0u);
}

}  // namespace
}  // namespace velmora::stage::testing
