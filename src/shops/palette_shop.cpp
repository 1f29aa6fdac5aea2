/*
 * Runs the palette shops from one table, with the clips' poses as the working state. A pick sets
 * the pose of the large display, buy copies that pose into a basket slot and lights a star tick,
 * and record() reads the slots into the shopping record. The fourth tick brings in the next
 * button. slideIn() and completionTest() are public because they are also called by registered
 * name, and slideIn() may wait until the hint card is closed.
 */
#include "shops/palette_shop.h"

#include "shell/interaction_kit.h"
#include "shell/shopping_record.h"
#include "shell/sound.h"
#include "shell/tuning.h"
#include "shops/tuning.h"

namespace velmora::shops {

using stage::Prop;

// Palettes are numbered through all the shops, 1 to 4, 5 to 8 and 9 to 12, and the clip names
// carry that number. Inside the class p is 0 to 3, so p = 1 in level3 is palette 6 with the button
// purchase6.
const std::array<PaletteShopInstance, 3>& paletteShops() {
  static const std::array<PaletteShopInstance, 3> table = {{
      {.label = "level4", .firstPalette = 1, .letters = {'b', 'c', 'd', 'e'}, .basket = 1, .starBoard = "starMc",
       .nextButton = "nextbtn2", .downHandler = "downfun2", .effectClip = "sndMc", .slideIn = "tweenM",
       .completionTest = "finalfun", .slidesInAtEntry = true, .picks = &shell::ShoppingRecord::colorMk},
      {.label = "level3", .firstPalette = 5, .letters = {'f', 'g', 'h', 'i'}, .basket = 2, .starBoard = "starMc1",
       .nextButton = "nextbtn3", .downHandler = "downfun3", .effectClip = "sndMc1", .slideIn = "tweenMcs",
       .completionTest = "finalfun1", .slidesInAtEntry = false, .hintSkip = "skipBut8",
       .picks = &shell::ShoppingRecord::colorMs},
      {.label = "level6", .firstPalette = 9, .letters = {'j', 'k', 'l', 'm'}, .basket = 3, .starBoard = "starMc2",
       .nextButton = "nextbtn4", .downHandler = "downfun4", .effectClip = "sndMc2", .slideIn = "",
       .completionTest = "finalfun2", .slidesInAtEntry = true, .picks = &shell::ShoppingRecord::colorMn},
  }};
  return table;
}

// The pointer is into the static table, so it stays valid; an unknown label gives null.
const PaletteShopInstance* paletteShop(const std::string& label) {
  for (const auto& s : paletteShops())
    if (s.label == label) return &s;
  return nullptr;
}

PaletteShop::PaletteShop(const shell::ShellContext& ctx, const PaletteShopInstance& shop)
    : ctx_(ctx), shop_(shop), kit_(ctx) {}

void PaletteShop::enter() {
  const shell::Clips& clips = ctx_.clips;
  for (int p = 0; p < 4; ++p) {
    // A shop that does not slide in at entry waits with its palettes here, off the stage, until
    // slideIn() runs.
    kit_.place(palette(p), Prop::X, p < 2 ? tuning::kOffLeftX : tuning::kOffRightX);
    // The buy button's pose is the palette's stage of progress: 3 nothing picked, 2 picked, 1
    // bought.
    clips.show(numbered("purchase", p), 3);
    // Products use poses 1 to 8, so 9 marks a slot that holds none.
    clips.show(numbered("tool", p), 9);
    for (int k = 1; k <= 8; ++k)
      if (stage::Node* n = clips.find(product(p, k))) kit_.arm(*n);
  }
  kit_.place(shop_.nextButton, Prop::X, tuning::kOffRightX);
  kit_.place("itemMc" + std::to_string(shop_.basket), Prop::Y, tuning::kOffBelowY);
  kit_.resetStarBoard(shop_.starBoard);
  if (shop_.slidesInAtEntry) slideIn();
  listenForPresses(ctx_.stage, stage::PointerType::Down, shop_.downHandler, [this](const std::string& n) { onPress(n); });
}

void PaletteShop::slideIn() {
  ctx_.clips.play(shop_.effectClip, 2);
  const std::string basket = "itemMc" + std::to_string(shop_.basket);
  kit_.slide(basket, Prop::Y, tuning::kOffBelowY, tuning::kBasketY, tuning::kBasketDelayMs);
  for (int p = 0; p < 4; ++p)
    kit_.slide(palette(p), Prop::X, p < 2 ? tuning::kOffLeftX : tuning::kOffRightX,
               p < 2 ? tuning::kPaletteLeftX : tuning::kPaletteRightX, tuning::kPaletteDelayMs[p]);
}

void PaletteShop::onPress(const std::string& name) {
  if (!shop_.hintSkip.empty() && name == shop_.hintSkip) {
    ctx_.kit.closeHint(shell::tuning::kHintCloseMs);
    slideIn();
    return;
  }
  for (int p = 0; p < 4; ++p) {
    if (name == numbered("purchase", p)) {
      if (ctx_.clips.pose(name) == 2) buy(p);
      return;
    }
    // In level3 a press on g4 matches p = 1, k = 4. The clickable test then drops it if that
    // palette has been bought.
    for (int k = 1; k <= 8; ++k)
      if (name == product(p, k)) {
        stage::Node* n = ctx_.clips.find(name);
        if (n && n->clickable) pick(p, k);
        return;
      }
  }
}

void PaletteShop::pick(int p, int k) {
  const shell::Clips& clips = ctx_.clips;
  ctx_.sound.cue("rollsound1");
  // The whole row is redone on each pick, so after a change of mind just the newest product is
  // grey.
  for (int j = 1; j <= 8; ++j)
    if (stage::Node* n = clips.find(product(p, j))) j == k ? ctx_.kit.tint(*n) : ctx_.kit.untint(*n);
  // buy puts this mark back to pose 1, so product k sits one further on: product 3 is pose 4.
  clips.show(numbered("tickMc", p), k + 1);
  // This pose is where the pick is remembered; buy reads it back.
  clips.show(numbered("things", p), k);
  kit_.reveal(numbered("things", p));
  clips.show(numbered("purchase", p), 2);
}

void PaletteShop::buy(int p) {
  const shell::Clips& clips = ctx_.clips;
  ctx_.sound.cue("rollsound1");
  clips.show(numbered("purchase", p), 1);
  if (stage::Node* n = clips.find(palette(p))) ctx_.kit.tint(*n);
  // All eight must go dead: another pick would put the buy button back in pose 2 and let the
  // palette be bought again.
  for (int k = 1; k <= 8; ++k)
    if (stage::Node* n = clips.find(product(p, k))) kit_.disarm(*n);
  clips.show(numbered("tickMc", p), 1);
  kit_.lightTick(shop_.starBoard, p + 1);
  // This has to follow lightTick, because the test counts the tick just lit.
  completionTest();
  const std::string slot = numbered("tool", p);
  // The slot takes its product before it flies in, so the right one is seen flying; display pose 6
  // becomes slot pose 6.
  clips.show(slot, clips.pose(numbered("things", p)));
  kit_.flyIn(slot);
}

void PaletteShop::completionTest() {
  if (kit_.allTicksLit(shop_.starBoard)) kit_.slideInNextButton(shop_.nextButton);
}

// The poses are read from the stage, so this must run while the shop's clips still stand there. A
// slot nobody filled would be written as 9.
void PaletteShop::record() {
  // The basket's slots hold what was bought: product pick q of the shop.
  std::array<int, 4>& picks = ctx_.record.*shop_.picks;
  for (int q = 0; q < 4; ++q) picks[std::size_t(q)] = ctx_.clips.pose(numbered("tool", q));
}

std::unique_ptr<shell::Screen> makePaletteShop(const shell::ShellContext& ctx, const shell::ScreenRow& row) {
  const PaletteShopInstance* shop = paletteShop(row.label);
  if (!shop) return nullptr;
  return std::make_unique<PaletteShop>(ctx, *shop);
}

}  // namespace velmora::shops
