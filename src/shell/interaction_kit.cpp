// The mechanisms every screen shares: the custom cursor, hover growth, the hint card and
// the more-games button.
#include "shell/game_root.h"

namespace velmora::shell {

using stage::PointerType;

void GameRoot::cursorDrag() {
  if (stage::Node* cursor = find("dragMc")) {
    stage_->startDrag(*cursor);
    stage_->setSystemPointerVisible(false);
  }
}

void GameRoot::cursorMove(const ScreenInfo& s) {
  stage::Node* cursor = find("dragMc");
  if (!cursor) return;
  const stage::Rect box = cursor->stageBounds();
  bool over = false;
  auto test = [&](const std::string& name) {
    if (stage::Node* b = find(name); b && b->visible && b->stageBounds().overlaps(box)) over = true;
  };
  test("moregames");
  test("snd_mc");
  for (const std::string& b : s.cursorButtons) test(b);
  // Over a button the player sees the system pointer; elsewhere the custom cursor.
  cursor->visible = !over;
  if (over) cursor->x = 1000;
  stage_->setSystemPointerVisible(over);
}

void GameRoot::wireHover(stage::Node& n) {
  n.listen(PointerType::Over, "itemOverFun", [this](stage::PointerEvent& e) { itemOverFun(e); });
}

void GameRoot::itemOverFun(stage::PointerEvent& e) {
  playCue("rollsound");
  // The clip the handler belongs to grows, not the child under the pointer.
  stage::Node* grown = e.currentTarget;
  overMc = grown;
  grown->scaleX += 0.05f;
  grown->scaleY += 0.05f;
  stage_->root().listen(PointerType::Out, "outFun", [this](stage::PointerEvent& ev) { outFun(ev); });
}

void GameRoot::outFun(stage::PointerEvent&) {
  if (stage::Node* n = overMc.get()) {
    n->scaleX -= 0.05f;
    n->scaleY -= 0.05f;
  }
  overMc = {};
  stage_->root().unlisten(PointerType::Out, "outFun");
}

void GameRoot::showHint(int pose) {
  stage::Clip* card = findClip("finalTxt");
  if (!card) return;
  card->show(pose);
  if (stage::Clip* dim = findClip("screenMc")) dim->show(2);
  stage_->animator().transition(*card, stage::TransitionKind::Fly, stage::Direction::In, 1000, stage::Ease::QuintOut, 2);
}

void GameRoot::closeHint(double closingMs) {
  playCue("rollsound1");
  playCue("txtsound");
  if (stage::Clip* dim = findClip("screenMc")) dim->show(1);
  if (stage::Node* card = find("finalTxt"))
    stage_->animator().transition(*card, stage::TransitionKind::Fly, stage::Direction::Out, closingMs,
                                  stage::Ease::QuintOut, 2);
}

void GameRoot::hintPage(stage::Clip& card) {
  // Each hint page gives its skip button the roll-over cue and says its text aloud.
  for (auto& child : card.children()) {
    if (child->name().rfind("skipBut", 0) == 0)
      child->listen(PointerType::Over, "rollsound", [this](stage::PointerEvent&) { playCue("rollsound"); });
  }
}

void GameRoot::logod(stage::PointerEvent&) {
  playCue("rollsound1");
  p_.urls.open(moreGamesUrl);
}

}  // namespace velmora::shell
