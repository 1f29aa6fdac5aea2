/*
 * Carries out the step tables on the clips. A pointer-down goes to tap(), which picks a row by the
 * pressed name and, for panel and towel, the pose shown, and to apply(), which picks one by the
 * tool in the hand; both end in run(). A Call act goes out through the registry and comes back by
 * runStep() into run(), so one press can chain several steps. A row matches only in the state an
 * earlier step left, so pose numbers must agree between rows.
 */
#include "spa/treatment.h"

#include "shell/clips.h"
#include "shell/shopping_record.h"
#include "shell/sound.h"
#include "spa/tuning.h"

namespace velmora::spa {
namespace {

constexpr const char* kPanel = "iconMc1";
constexpr const char* kClock = "clockMc";
constexpr const char* kNext = "nextbtn1";
constexpr const char* kArrow = "arrowMc";
constexpr const char* kCursor = "dragMc";

}  // namespace

void Treatment::enter() {
  const shell::Clips& clips = ctx_.clips;
  // The finishing product waits on the parked panel; everything that slides waits outside.
  clips.show(kPanel, 7);
  for (const char* parked : {kNext, kPanel, kClock})
    if (stage::Node* n = clips.find(parked)) n->x = tuning::kParkedX;
  if (stage::Node* n = clips.find(kNext)) n->clickable = true;
  // The stand shows the brush and jars in the colours that were bought.
  for (const StandTool& t : standColours())
    if (const stage::Registry::Field* f = ctx_.registry.field(t.field); f && f->number) clips.show(t.clip, f->number());
  // funA1 finds this object through nav.currentScreen(), so the screen must already be the current
  // one here.
  ctx_.registry.call("funA1");
  listenForPresses(ctx_.stage, stage::PointerType::Down, "downfun1", [this](const std::string& n) { tap(n); });
  ctx_.stage.root().listen(stage::PointerType::Down, "upFun1", [alive = alive(), this](stage::PointerEvent&) {
    if (alive.lock()) apply();
  });
}

void Treatment::tap(const std::string& pressed) {
  const shell::Clips& clips = ctx_.clips;
  for (const Tap& t : taps()) {
    if (t.target != pressed) continue;
    stage::Node* n = clips.find(t.target);
    if (!n || !n->clickable) continue;
    // The panel has rows for poses 1, 2 and 7 and the towel for 1 and 3: at pose 2 the first panel
    // row is passed over and the second one runs.
    if (t.pose && clips.pose(t.target) != t.pose) continue;
    ctx_.sound.cue("rollsound1");
    // Cleared before the acts run, because they may make clips clickable again.
    n->clickable = false;
    if (!t.pose) clips.show(kArrow, tuning::kNoHint);  // a hotspot was used: no hint meanwhile
    run(t.acts);
    return;
  }
}

void Treatment::apply() {
  const shell::Clips& clips = ctx_.clips;
  stage::Clip* cursor = clips.clip(kCursor);
  if (!cursor) return;
  for (const Apply& a : applies()) {
    // Each cursor pose has one row in the table, so a tool that misses its target ends the search
    // and stays in the hand.
    if (a.cursor != cursor->pose()) continue;
    stage::Node* target = clips.find(a.target);
    if (!target || !cursor->stageBounds().overlaps(target->stageBounds())) return;
    ctx_.sound.cue("rollsound1");
    // Hint and hand are emptied before the acts, which may fill them: with cursor pose 5 on
    // hitMc6, funA5 sets arrow pose 6, and clearing later would wipe it.
    clips.show(kArrow, tuning::kNoHint);
    cursor->show(tuning::kEmptyHand);
    run(a.acts);
    return;
  }
}

void Treatment::runStep(const StepFunction& step) { run(step.acts); }

void Treatment::slideX(const char* path, float from, float to, double ms, bool quintic, double delayMs) {
  if (stage::Node* n = ctx_.clips.find(path))
    ctx_.stage.animator().tween(*n, stage::Prop::X, from, to, ms, quintic ? stage::Ease::QuintOut : stage::Ease::QuadOut,
                                delayMs);
}

void Treatment::run(const std::vector<Act>& acts) {
  const shell::Clips& clips = ctx_.clips;
  // A slide in starts where the clip stands now, so a panel called back halfway out doesn't jump
  // to 1000 first.
  auto here = [&](const char* path) {
    stage::Node* n = clips.find(path);
    return n ? n->x : tuning::kParkedX;
  };
  for (const Act& a : acts) {
    // A step may leave the screen (a script's call, say): nothing more of it then.
    if (!alive().lock()) return;
    using K = Act::Kind;
    switch (a.kind) {
      case K::Arrow: clips.show(kArrow, a.n); break;
      case K::Cursor: clips.show(kCursor, a.n); break;
      case K::Pose: clips.show(a.path, a.n); break;
      case K::Play:
        // The cast makes both branches void, as the conditional needs: playLabel() returns a bool,
        // play() nothing.
        if (stage::Clip* c = clips.clip(a.path)) a.label.empty() ? c->play(a.n) : (void)c->playLabel(a.label);
        break;
      case K::Clickable:
        if (stage::Node* n = clips.find(a.path)) n->clickable = true;
        break;
      case K::Hide: clips.setVisible(a.path, false); break;
      case K::Show: clips.setVisible(a.path, true); break;
      case K::PanelIn: slideX(kPanel, here(kPanel), tuning::kPanelX, tuning::kInMs, true, a.n); break;
      case K::PanelOut: slideX(kPanel, tuning::kPanelX, tuning::kParkedX, tuning::kOutMs, false, 0); break;
      case K::ClockIn: slideX(kClock, here(kClock), tuning::kClockX, tuning::kInMs, true, tuning::kClockDelayMs); break;
      case K::ClockOut: slideX(kClock, tuning::kClockX, tuning::kParkedX, tuning::kOutMs, false, 0); break;
      case K::NextIn: slideX(kNext, tuning::kParkedX, tuning::kNextButtonX, tuning::kOutMs, false, 0); break;
      case K::Call: ctx_.registry.call(a.path); break;
    }
  }
}

std::unique_ptr<shell::Screen> makeTreatment(const shell::ShellContext& ctx, const shell::ScreenRow&) {
  return std::make_unique<Treatment>(ctx);
}

}  // namespace velmora::spa
