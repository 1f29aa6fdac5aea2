// Screens 3 to 18 until their own content exists: a background, the hint card where the
// screen has one, and the control that leaves the screen, so the whole play order can be
// walked. Each screen's own subsystem replaces its part of this.
#include "shell/game_root.h"

namespace velmora::shell {

using stage::PointerType;

namespace {
// Screens that carry the hint card, with the page shown on entry (0 = none).
int entryHintPose(int screen) { return screen == 6 ? 8 : screen == 16 ? 9 : 0; }
bool hasHintCard(int screen) { return screen == 4 || screen == 5 || screen == 6 || screen == 16; }
}  // namespace

void GameRoot::placeholderContent(const ScreenInfo& s) {
  // Each colour shop starts with none of its colours owned.
  if (s.number == 4) record.resetShop1Flags();
  if (s.number == 5) record.resetShop2Flags();
  stage::Node* screen = screenLayer_->childByName(s.label);
  if (!screen) return;
  if (hasHintCard(s.number)) {
    // The dim layer and the card sit over the screen's own clips.
    if (auto dim = stage_->makeClip("screen_dim", "screenMc")) screen->addChild(std::move(dim));
    if (auto card = stage_->makeClip("dfgfh7_9", "finalTxt")) {
      card->x = 400, card->y = 300;
      screen->addChild(std::move(card));
    }
  }
  if (int pose = entryHintPose(s.number)) showHint(pose);

  if (s.number == 4 || s.number == 5) {
    // The colour shops leave from their hint card: the checkout button opens it, its skip
    // button closes it and goes on.
    const std::string checkout = s.number == 4 ? "purchaseMc1" : "purchaseMc2";
    const std::string skip = s.number == 4 ? "skipBut1" : "skipBut2";
    const int page = s.number == 4 ? 2 : 3;
    if (stage::Node* b = find(checkout)) {
      b->clickable = true;
      wireHover(*b);
    }
    const ScreenInfo* info = &s;
    stage_->root().listen(PointerType::Down, s.leaveHandler, [this, info, checkout, skip, page](stage::PointerEvent& e) {
      const std::string& name = e.target ? e.target->name() : std::string();
      if (name == checkout) {
        stage::Node* b = find(checkout);
        if (!b || !b->clickable) return;
        b->clickable = false;
        playCue("rollsound1");
        showHint(page);
      } else if (name == skip) {
        closeHint(400);
        disarm(*info);
        gotoLabel(info->next);
      }
    });
    return;
  }
  if (s.number == 6 || s.number == 16) {
    // The hint page shown on entry closes from its skip button.
    const std::string handler = s.number == 6 ? "downfun3" : "fun1";
    const std::string skip = s.number == 6 ? "skipBut8" : "skipBut9";
    const PointerType type = s.number == 16 ? PointerType::Click : PointerType::Down;
    stage_->root().listen(type, handler, [this, skip](stage::PointerEvent& e) {
      if (e.target && e.target->name() == skip) closeHint(800);
    });
  }
  armLeaveControl(s);
}

}  // namespace velmora::shell
