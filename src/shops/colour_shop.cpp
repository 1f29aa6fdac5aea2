/*
 * Runs a colour shop described by one table row: a press is matched by clip name, then either
 * passed to the shared colour-panel helpers or turned into a purchase by confirm. enter() has to
 * come first, since it clears the owned flags, arms the swatches and starts the listening. What
 * may be pressed next is kept on the stage, in poses and clickable flags, while each purchase goes
 * into ctx_.record at once, so leaving has nothing left to save.
 */
#include "shops/colour_shop.h"

#include "shell/interaction_kit.h"
#include "shell/sound.h"
#include "shell/tuning.h"
#include "shops/tuning.h"

namespace velmora::shops {

using shell::ShoppingRecord;
using stage::Prop;

namespace {
// Each screen keeps a reference to its row, so the table is a static that outlives them. Panel
// numbers run on across the shops and of() appends them: the second shop's left panel is 3, so its
// OK is okMc3.
const std::array<ColourShopInstance, 2>& colourShops() {
  static const std::array<ColourShopInstance, 2> table = {{
      {.label = "level1",
       .panels = {{{{1, "one", true, &ShoppingRecord::colorS, &ShoppingRecord::con}, "shade"},
                   {{2, "len", false, &ShoppingRecord::colorL, &ShoppingRecord::conM}, "lens"}}},
       .basket = 5, .checkout = "purchaseMc1", .skip = "skipBut1", .downHandler = "downfun22", .effectClip = "sndM1",
       .hintPage = 2},
      {.label = "level2",
       .panels = {{{{3, "colr", true, &ShoppingRecord::colorb, &ShoppingRecord::conW}, "shM"},
                   {{4, "li", false, &ShoppingRecord::colorc, &ShoppingRecord::conWM}, "lip"}}},
       .basket = 6, .checkout = "purchaseMc2", .skip = "skipBut2", .downHandler = "downfun23", .effectClip = "sndM2",
       .hintPage = 3},
  }};
  return table;
}
}  // namespace

void ColourShop::enter() {
  const shell::Clips& clips = ctx_.clips;
  clips.show(shop_.checkout, 3);
  if (stage::Node* b = clips.find(shop_.checkout)) kit_.arm(*b);
  const std::string basket = "itemMc" + std::to_string(shop_.basket);
  // The slides below start after a delay, so the panels and the basket are parked off the stage
  // first.
  kit_.place(of("panelMc", shop_.panels[0]), Prop::X, tuning::kOffLeftX);
  kit_.place(of("panelMc", shop_.panels[1]), Prop::X, tuning::kOffRightX);
  kit_.place(basket, Prop::Y, tuning::kOffBelowY);
  for (const ColourPanel& panel : shop_.panels) {
    // Each colour shop starts with none of its colours owned.
    (ctx_.record.*panel.colours.owned).fill(false);
    // onPress accepts an OK in pose 1 only, so pose 2 keeps it shut while there is nothing to
    // confirm.
    clips.show(of("okMc", panel), 2);
  }
  shell::showColourMarks(ctx_, shop_.panels[0].colours, 0);  // the left panel's marks show their page, all hidden
  clips.play(shop_.effectClip, 2);
  kit_.slide(of("panelMc", shop_.panels[0]), Prop::X, tuning::kOffLeftX, tuning::kPanelLeftX, tuning::kPanelDelayMs[0]);
  kit_.slide(of("panelMc", shop_.panels[1]), Prop::X, tuning::kOffRightX, tuning::kPanelRightX, tuning::kPanelDelayMs[1]);
  kit_.slide(basket, Prop::Y, tuning::kOffBelowY, tuning::kBasketY, tuning::kColourBasketDelayMs);
  for (const ColourPanel& panel : shop_.panels)
    for (int k = 1; k <= 8; ++k) {
      // Basket items start grey; confirm takes the tint off the one that was bought.
      if (stage::Node* item = clips.find(panel.basketPrefix + std::to_string(k))) ctx_.kit.tint(*item);
      if (stage::Node* colour = clips.find(panel.colours.swatch(k))) kit_.arm(*colour);
    }
  listenForPresses(ctx_.stage, stage::PointerType::Down, shop_.downHandler, [this](const std::string& n) { onPress(n); });
}

void ColourShop::onPress(const std::string& name) {
  const shell::Clips& clips = ctx_.clips;
  if (name == shop_.skip) {
    // The card closes on the way out; the screen is left at once.
    ctx_.kit.closeHint(shell::tuning::kHintCloseLeavingMs);
    ctx_.nav.leave(/*withClickCue=*/false);
    return;
  }
  if (name == shop_.checkout) {
    stage::Node* b = clips.find(name);
    // The flag makes this a one-time press: once the card is opening, another press on the button
    // stops here.
    if (!b || !b->clickable) return;
    ctx_.sound.cue("rollsound1");
    b->clickable = false;
    clips.show(name, 3);
    ctx_.kit.showHint(shop_.hintPage);
    return;
  }
  for (const ColourPanel& panel : shop_.panels) {
    if (name == of("okMc", panel)) {
      if (clips.pose(name) == 1) confirm(panel);
      return;
    }
    for (int k = 1; k <= 8; ++k)
      if (name == panel.colours.swatch(k)) {
        stage::Node* n = clips.find(name);
        // confirm disarms a bought swatch, so an owned colour cannot be picked again.
        if (n && n->clickable) shell::pickColour(ctx_, panel.colours, k);
        return;
      }
  }
}

void ColourShop::confirm(const ColourPanel& panel) {
  const shell::Clips& clips = ctx_.clips;
  ctx_.sound.cue("rollsound1");
  // Colours count from 1 and 0 means none is picked, so this must return before k - 1 is used as
  // an index. Picking colour 3 in the first shop's left panel brings in shade3 and sets owned[2].
  const int k = shell::pickedColour(ctx_, panel.colours);
  if (!k) return;
  // Shutting the OK again keeps a second press from buying the same pick twice.
  clips.show(of("okMc", panel), 2);
  const std::string item = panel.basketPrefix + std::to_string(k);
  if (stage::Node* n = clips.find(item)) ctx_.kit.untint(*n);
  kit_.flyIn(item);
  if (stage::Node* n = clips.find(panel.colours.swatch(k))) kit_.disarm(*n);
  (ctx_.record.*panel.colours.owned)[std::size_t(k - 1)] = true;
  shell::showColourMarks(ctx_, panel.colours, k);
  clips.show(shop_.checkout, 2);
  clips.show(of("thin", panel), 1);
  (ctx_.record.*panel.colours.states)[std::size_t(k - 1)] = 1;
}

std::unique_ptr<shell::Screen> makeColourShop(const shell::ShellContext& ctx, const shell::ScreenRow& row) {
  for (const ColourShopInstance& s : colourShops())
    if (s.label == row.label) return std::make_unique<ColourShop>(ctx, s);
  return nullptr;
}

}  // namespace velmora::shops
