/*
 * Moves, reveals and arms clips for the shop screens and keeps the star board that counts
 * purchases. Clips are looked up by path at each call, and the moving helpers skip a path that is
 * not found. A tick's visibility is the count itself: resetStarBoard clears it, lightTick adds to
 * it and allTicksLit reads it.
 */
#include "shops/shop_kit.h"

#include "shell/interaction_kit.h"
#include "shell/sound.h"
#include "shell/tuning.h"
#include "shops/tuning.h"

namespace velmora::shops {

void ShopKit::place(const std::string& path, stage::Prop axis, float v) const {
  if (stage::Node* n = ctx_.clips.find(path)) (axis == stage::Prop::X ? n->x : n->y) = v;
}

// The start is given, not read from the clip, so a repeated slide begins at from again.
void ShopKit::slide(const std::string& path, stage::Prop axis, float from, float to, double delayMs) const {
  if (stage::Node* n = ctx_.clips.find(path))
    ctx_.stage.animator().tween(*n, axis, from, to, tuning::kSlideMs, stage::Ease::QuintOut, delayMs);
}

void ShopKit::reveal(const std::string& path) const {
  if (stage::Node* n = ctx_.clips.find(path)) ctx_.kit.reveal(*n);
}

void ShopKit::flyIn(const std::string& path) const {
  // Plain tuning:: means the shops' numbers; the shell has a kFlyInMs too, so the prefixes matter.
  if (stage::Node* n = ctx_.clips.find(path))
    ctx_.stage.animator().transition(*n, stage::TransitionKind::Fly, stage::Direction::In, tuning::kFlyInMs,
                                     stage::Ease::QuintOut, shell::tuning::kFromTopCentre);
}

void ShopKit::resetStarBoard(const std::string& board) const {
  ctx_.clips.show(board, 2);
  for (int p = 1; p <= 4; ++p) ctx_.clips.setVisible(board + ".tk" + std::to_string(p), false);
}

void ShopKit::lightTick(const std::string& board, int p) const {
  // For board starMc1 and p = 2 the tick is starMc1.tk2 and its star starMc1.tk2.starMc.
  const std::string tick = board + ".tk" + std::to_string(p);
  ctx_.clips.setVisible(tick, true);
  ctx_.sound.cue("iconsound");
  ctx_.clips.play(tick + ".starMc", 2);
}

bool ShopKit::allTicksLit(const std::string& board) const {
  for (int p = 1; p <= 4; ++p)
    if (!ctx_.clips.shown(board + ".tk" + std::to_string(p))) return false;
  return true;
}

void ShopKit::slideInNextButton(const std::string& button) const {
  if (stage::Node* n = ctx_.clips.find(button))
    ctx_.stage.animator().tween(*n, stage::Prop::X, tuning::kOffRightX, tuning::kNextButtonX, tuning::kNextButtonMs,
                                stage::Ease::QuadOut);
}

// Press handlers test clickable themselves; arm and disarm keep that flag and the hover wiring in
// step.
void ShopKit::arm(stage::Node& n) const {
  n.clickable = true;
  ctx_.kit.wireHover(n);
}

void ShopKit::disarm(stage::Node& n) const {
  n.clickable = false;
  ctx_.kit.unwireHover(n);
}

}  // namespace velmora::shops
