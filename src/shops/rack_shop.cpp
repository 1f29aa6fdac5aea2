/*
 * Runs the rack shop: the arrows turn a rack's display through three items, buy copies the shown
 * item's pose into a basket slot, and record() saves the four slots. Progress is held in the
 * clips, as button poses, the arrows' clickable flags and the star board's ticks. enter() parks
 * everything before calling twq1(), which slides it in, and each purchase ends in the finalfun3()
 * test for the next button.
 */
#include "shops/rack_shop.h"

#include "shell/interaction_kit.h"
#include "shell/shopping_record.h"
#include "shell/sound.h"
#include "shops/tuning.h"

namespace velmora::shops {

using stage::Prop;

namespace {
// Rack r = 1..4 (the table's index r - 1): its clip, the side it comes from, where it rests.
struct Rack {
  float fromX, toX;
};
constexpr Rack kRacks[4] = {{tuning::kOffLeftX, tuning::kRackLeftX},
                            {tuning::kOffLeftX, tuning::kRackLeftX},
                            {tuning::kOffRightX, tuning::kRackRightX},
                            {tuning::kOffRightX, tuning::kRackRightX}};
constexpr const char* kBoard = "starMc3";
constexpr const char* kNext = "nextbtn5";
constexpr const char* kBasket = "itemMc4";

// The palette shops use numbers up to 12, so racks 1 to 4 take 13 to 16: rack(1) is pallete13. The
// arrows are numbered by the rack itself, as in left1.
std::string rack(int r) { return "pallete" + std::to_string(12 + r); }
std::string display(int r) { return "things" + std::to_string(12 + r); }
std::string buyButton(int r) { return "purchase" + std::to_string(12 + r); }
std::string slot(int r) { return "tool" + std::to_string(12 + r); }
std::string left(int r) { return "left" + std::to_string(r); }
std::string right(int r) { return "right" + std::to_string(r); }
}  // namespace

void RackShop::enter() {
  const shell::Clips& clips = ctx_.clips;
  for (int r = 1; r <= 4; ++r) {
    kit_.place(rack(r), Prop::X, kRacks[r - 1].fromX);
    // Items are poses 1 to 3, so 4 marks an empty slot.
    clips.show(slot(r), 4);
    // Buying needs pose 2, which step() sets, so a rack must be leafed through at least once
    // before its item can be bought.
    clips.show(buyButton(r), 3);
  }
  kit_.place(kNext, Prop::X, tuning::kOffRightX);  // the navigator arms it as the leave control
  kit_.place(kBasket, Prop::Y, tuning::kOffBelowY);
  twq1();
  kit_.resetStarBoard(kBoard);
  for (int r = 1; r <= 4; ++r)
    for (const std::string& arrow : {left(r), right(r)})
      if (stage::Clip* a = clips.clip(arrow)) {
        // The flag is set directly, not through kit_.arm, so the arrows get no hover wiring.
        a->clickable = true;
        a->play(2);
      }
  listenForPresses(ctx_.stage, stage::PointerType::Down, "downfun5", [this](const std::string& n) { onPress(n); });
}

void RackShop::twq1() {
  ctx_.clips.play("sndMc3", 2);
  kit_.slide(kBasket, Prop::Y, tuning::kOffBelowY, tuning::kBasketY, tuning::kBasketDelayMs);
  for (int r = 1; r <= 4; ++r)
    kit_.slide(rack(r), Prop::X, kRacks[r - 1].fromX, kRacks[r - 1].toX, tuning::kPaletteDelayMs[r - 1]);
}

void RackShop::onPress(const std::string& name) {
  const shell::Clips& clips = ctx_.clips;
  for (int r = 1; r <= 4; ++r) {
    for (int side = 0; side < 2; ++side) {
      const std::string arrow = side == 0 ? left(r) : right(r);
      if (name != arrow) continue;
      stage::Node* a = clips.find(arrow);
      // The left arrow steps forward and the right one back. On a bought rack the arrows are dead
      // and the press is dropped.
      if (a && a->clickable) step(r, arrow, side == 0 ? +1 : -1);
      return;
    }
    if (name == buyButton(r)) {
      if (clips.pose(name) == 2) buy(r);
      return;
    }
  }
}

void RackShop::step(int r, const std::string& arrow, int by) {
  const shell::Clips& clips = ctx_.clips;
  ctx_.sound.cue("rollsound1");
  // Only the first rack's arrow starts its loop again; the others loop on untouched.
  if (r == 1) clips.play(arrow, 2);
  // The added 3 keeps the sum from going negative, where % would give a negative remainder. From
  // item 1 with by = -1 it is 2 % 3 + 1 = 3; without it the result would be pose 0.
  const int item = clips.pose(display(r));
  clips.show(display(r), (item - 1 + by + 3) % 3 + 1);  // left: 3 -> 1, right: 1 -> 3
  clips.show(buyButton(r), 2);
}

void RackShop::buy(int r) {
  const shell::Clips& clips = ctx_.clips;
  ctx_.sound.cue("rollsound1");
  clips.show(buyButton(r), 1);
  if (stage::Node* n = clips.find(rack(r))) ctx_.kit.tint(*n);
  kit_.lightTick(kBoard, r);
  // The tick has to be lit before this test, or the fourth purchase would not bring in the next
  // button.
  finalfun3();
  for (const std::string& arrow : {left(r), right(r)})
    if (stage::Clip* a = clips.clip(arrow)) {
      a->show(1);
      // With both arrows dead, step() can no longer reopen the buy button, so each rack is bought
      // once.
      a->clickable = false;
    }
  // The shown item's pose becomes the slot's, and record() later reads it from there.
  clips.show(slot(r), clips.pose(display(r)));
  kit_.flyIn(slot(r));
}

void RackShop::finalfun3() {
  if (kit_.allTicksLit(kBoard)) kit_.slideInNextButton(kNext);
}

// Slots count from 13 and the array from 0: the pose of tool13 goes to colorMj[0].
void RackShop::record() {
  for (int r = 1; r <= 4; ++r) ctx_.record.colorMj[std::size_t(r - 1)] = ctx_.clips.pose(slot(r));
}

// There is one rack shop, so the row is not looked at and the result is never null.
std::unique_ptr<shell::Screen> makeRackShop(const shell::ShellContext& ctx, const shell::ScreenRow&) {
  return std::make_unique<RackShop>(ctx);
}

}  // namespace velmora::shops
