/*
 * Gives the screens their common pointer feedback and small animations. Clips are looked up by
 * name at each call, and a lookup that finds nothing skips its step, so the same calls serve
 * screens with different clips. Hover runs as a pair: itemOverFun enlarges a clip, remembers it in
 * overMc_ and listens on the stage root for the pointer leaving, and outFun reverses all three.
 * The cursor works in two steps as well, with cursorDrag starting the drag and cursorMove choosing
 * which pointer is seen.
 */
#include "shell/interaction_kit.h"

#include "shell/field_text.h"
#include "shell/tuning.h"

namespace velmora::shell {

using stage::PointerType;

namespace {
// The button and the moreGamesUrl field both use this, so a scenario reads the same address that a
// click opens.
std::string moreGamesUrl() {
  return std::string(tuning::kPublisherSearchLink) + std::string(tuning::kPublisherStoreName);
}
}  // namespace

// Several of these lambdas capture the kit itself, so it must live for as long as the registry may
// call them.
void InteractionKit::registerNames(stage::Registry& r) {
  r.addFunction("cursorDrag", [this] { cursorDrag(); });
  r.addBehaviour("hintPage", [this](stage::Clip& c) { hintPage(c); });
  // The tap hint hides itself a while after it first shows.
  r.addBehaviour("hideAfter4s", [this](stage::Clip& c) {
    // The clip may be gone when the timer fires; the reference then gives null, where a plain
    // pointer would dangle.
    stage::NodeRef ref(&c);
    stage_.animator().after(tuning::kTapHintMs, [ref] {
      if (stage::Node* n = ref.get()) n->visible = false;
    });
  });
  r.addField("overMc", [this] {
    stage::Node* n = overMc_.get();
    return n ? n->name() : std::string();
  });
  // Which cursor handlers listen on the stage now (exactly one while a screen is shown).
  r.addField("cursorHandlers", [this] {
    std::string out;
    // A prefix test: the keys "moveFunnA", "rollsound" and "moveFunnB" would give
    // "moveFunnA,moveFunnB".
    for (const std::string& k : stage_.root().listenerKeys(PointerType::Move))
      if (k.rfind("moveFunn", 0) == 0) out += (out.empty() ? "" : ",") + k;
    return out;
  });
  r.addField("moreGamesUrl", [] { return moreGamesUrl(); });
  r.addField("systemPointer", [this] { return fieldText(stage_.systemPointerVisible()); });
}

void InteractionKit::cursorDrag() {
  if (stage::Node* cursor = clips_.find("dragMc")) {
    stage_.startDrag(*cursor);
    stage_.setSystemPointerVisible(false);
  }
}

// Compares the cursor clip's bounding box with each button's box, not the exact pointer position,
// so touching a button with the cursor's edge is enough. Hidden or absent buttons do not count.
void InteractionKit::cursorMove(const std::vector<std::string>& buttons) {
  stage::Node* cursor = clips_.find("dragMc");
  if (!cursor) return;
  const stage::Rect box = cursor->stageBounds();
  auto overlaps = [&](const std::string& name) {
    stage::Node* b = clips_.find(name);
    return b && b->visible && b->stageBounds().overlaps(box);
  };
  bool over = overlaps("moregames") || overlaps("snd_mc");
  for (const std::string& b : buttons) over = over || overlaps(b);
  cursor->visible = !over;
  // Only the move away is done here; bringing x back is left to the drag that cursorDrag started.
  if (over) cursor->x = tuning::kCursorAwayX;
  stage_.setSystemPointerVisible(over);
}

void InteractionKit::wireHover(stage::Node& n) {
  n.listen(PointerType::Over, "itemOverFun", [this](stage::PointerEvent& e) { itemOverFun(e); });
}

// This stops further growth but does not shrink a clip that is already grown: overMc_ and the
// listener on the root stay, so the next Out still restores its size.
void InteractionKit::unwireHover(stage::Node& n) { n.unlisten(PointerType::Over, "itemOverFun"); }

void InteractionKit::itemOverFun(stage::PointerEvent& e) {
  sound_.cue("rollsound");
  // The clip the handler belongs to grows, not the child under the pointer.
  stage::Node* grown = e.currentTarget;
  overMc_ = grown;
  // Growth is added, not multiplied, so outFun must subtract the same constant: a clip at scale 1
  // goes to 1 + kHoverGrowth and back to 1.
  grown->scaleX += tuning::kHoverGrowth;
  grown->scaleY += tuning::kHoverGrowth;
  stage_.root().listen(PointerType::Out, "outFun", [this](stage::PointerEvent&) { outFun(); });
}

void InteractionKit::outFun() {
  // Null when the clip has been destroyed or forgetHover was called; then only the listener is
  // left to remove.
  if (stage::Node* n = overMc_.get()) {
    n->scaleX -= tuning::kHoverGrowth;
    n->scaleY -= tuning::kHoverGrowth;
  }
  overMc_ = {};
  stage_.root().unlisten(PointerType::Out, "outFun");
}

// tint() applies this matrix and tinted() compares against it, so it must be built before the
// first tint; until then greyTint_ is a default matrix.
void InteractionKit::buildGreyTint() {
  const auto& g = tuning::kGreyTint;
  greyTint_ = stage::ColorMatrix::adjust(g.brightness, g.contrast, g.saturation, g.hueDeg);
}

void InteractionKit::showHint(int pose) {
  stage::Clip* card = clips_.clip("finalTxt");
  // Leaving here also keeps the dim layer off, so the screen is not dimmed without a card.
  if (!card) return;
  card->show(pose);
  clips_.show("screenMc", 2);
  stage_.animator().transition(*card, stage::TransitionKind::Fly, stage::Direction::In, tuning::kFlyInMs,
                               stage::Ease::QuintOut, tuning::kFromTopCentre);
}

void InteractionKit::closeHint(double closingMs) {
  sound_.cue("rollsound1");
  sound_.cue("txtsound");
  // The dim layer goes back to pose 1 whether or not the card is found, undoing the pose 2 set by
  // showHint.
  clips_.show("screenMc", 1);
  if (stage::Node* card = clips_.find("finalTxt"))
    stage_.animator().transition(*card, stage::TransitionKind::Fly, stage::Direction::Out, closingMs,
                                 stage::Ease::QuintOut, tuning::kFromTopCentre);
}

void InteractionKit::hintPage(stage::Clip& card) {
  // Each hint page gives its skip button the roll-over cue.
  for (auto& child : card.children())
    if (child->name().rfind("skipBut", 0) == 0)
      child->listen(PointerType::Over, "rollsound", [this](stage::PointerEvent&) { sound_.cue("rollsound"); });
}

void InteractionKit::reveal(stage::Node& n) {
  stage_.animator().transition(n, stage::TransitionKind::Photo, stage::Direction::In, tuning::kRevealMs,
                               stage::Ease::Linear);
}

void InteractionKit::fadeCover() {
  if (stage::Node* cover = clips_.find("maskAnim")) {
    // The cover may be hidden from before, and a fade on a hidden clip would not be seen.
    cover->visible = true;
    stage_.animator().transition(*cover, stage::TransitionKind::Fade, stage::Direction::Out, tuning::kCoverFadeMs,
                                 stage::Ease::QuintOut);
  }
}

void InteractionKit::playEntryAnimation() { clips_.play("maskanim1", 2); }

void InteractionKit::armMoreGames() {
  stage::Node* more = clips_.find("moregames");
  if (!more) return;
  // Puts the button at its fixed place first, so a slide has to be started after this call or its
  // x would be overwritten.
  more->x = tuning::kMoreGamesX, more->y = tuning::kMoreGamesY;
  more->clickable = true;
  wireHover(*more);
  more->listen(PointerType::Click, "logod", [this](stage::PointerEvent&) {
    sound_.cue("rollsound1");
    urls_.open(moreGamesUrl());
  });
}

void InteractionKit::slideInMoreGames(float toX, double delayMs) {
  // Starts from a fixed x and not from where the button stands, and leaves y as armMoreGames set
  // it.
  if (stage::Node* more = clips_.find("moregames"))
    stage_.animator().tween(*more, stage::Prop::X, tuning::kMoreGamesSlideFromX, toX, tuning::kMoreGamesSlideMs,
                            stage::Ease::QuintOut, delayMs);
}

}  // namespace velmora::shell
