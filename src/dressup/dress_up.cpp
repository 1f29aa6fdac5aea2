/*
 * One table drives the screen: a row ties a button to the purchase it shows and to the layer of
 * the model it changes. Entering poses the buttons from the shopping record and slides them in; a
 * press carries the button's pose over to the layer, spends the button and shows its tick. The
 * press then calls finalMc through the registry, which comes back to the completion test of the
 * current screen. Progress is read from the visible ticks, matched to buttons by row index, so
 * they are hidden on entry.
 */
#include "dressup/dress_up.h"

#include "dressup/final_screen.h"

#include <vector>

#include "dressup/tuning.h"
#include "shell/clips.h"
#include "shell/interaction_kit.h"
#include "shell/shopping_record.h"
#include "shell/sound.h"

namespace velmora::dressup {
namespace {

constexpr const char* kModel = "bgMc.ModelMc";
constexpr const char* kBoard = "starM1";

// One item button: the rack whose purchase it shows, the layer of hers it changes, and how.
struct ItemButton {
  std::string button, item;
  int rack;        // colorMj<rack>
  std::string layer;
  // With shift 1, item 2 shows the layer's pose 3; with shift 0, item 5 shows pose 5.
  int shift;       // the layer shows item p at pose p + shift
  int items;       // items 1..items exist
  bool reveal;
  bool left;
  double delayMs;
};

const std::vector<ItemButton>& buttons() {
  static const std::vector<ItemButton> table = {
      {"Mcc1", "dr1", 1, "dress", 1, 3, false, true, 100},
      {"Mcc2", "dr2", 2, "earrings", 1, 3, true, true, 400},
      {"Mcc3", "dr3", 3, "chain", 1, 3, true, true, 900},
      {"Mcc4", "dr4", 4, "shoe", 1, 3, true, false, 2000},
      // The sunglasses and the handbag follow the shoes that were bought.
      {"Mcc5", "dr6", 4, "sunglass", 0, 8, true, false, 1400},
      {"Mcc6", "dr5", 4, "handbags", 0, 8, true, false, 1700},
  };
  return table;
}

std::string tick(std::size_t i) { return std::string(kBoard) + ".tk" + std::to_string(i + 1); }

}  // namespace

void DressUp::enter() {
  const shell::Clips& clips = ctx_.clips;
  clips.setVisible("bgMc.bg1", true);
  clips.setVisible("bgMc.bg2", false);
  if (stage::Node* model = clips.find(kModel)) {
    model->scaleX = model->scaleY = tuning::kModelScale;
    model->x = tuning::kModelX, model->y = tuning::kModelY;
  }
  for (const ItemButton& b : buttons()) {
    // Racks count from 1, the record from 0. The pose set here is what a press reads back as the
    // item number.
    clips.show(b.button + "." + b.item, ctx_.record.colorMj[std::size_t(b.rack - 1)]);
    if (stage::Node* n = clips.find(b.button)) {
      n->x = b.left ? tuning::kOffLeftX : tuning::kOffRightX;
      // The delay staggers the arrivals: Mcc1 starts at 100 ms and is in place at 1100, Mcc4, the
      // last, at 3000.
      ctx_.stage.animator().tween(*n, stage::Prop::X, n->x, b.left ? tuning::kLeftX : tuning::kRightX, tuning::kSlideMs,
                                  stage::Ease::QuintOut, b.delayMs);
      n->clickable = true;
      ctx_.kit.wireHover(*n);
    }
  }
  if (stage::Node* show = clips.find("showbut")) show->x = tuning::kOffRightX;
  clips.play("sndMc4", 2);
  clips.show(kBoard, 2);
  for (std::size_t i = 0; i < buttons().size(); ++i) clips.setVisible(tick(i), false);
  listenForPresses(ctx_.stage, stage::PointerType::Down, "downfun12", [this](const std::string& n) { onPress(n); });
}

void DressUp::onPress(const std::string& name) {
  const shell::Clips& clips = ctx_.clips;
  for (std::size_t i = 0; i < buttons().size(); ++i) {
    const ItemButton& b = buttons()[i];
    stage::Node* n = clips.find(b.button);
    if (name != b.button || !n || !n->clickable) continue;
    ctx_.sound.cue("dreeupsound");
    const int p = clips.pose(b.button + "." + b.item);
    const std::string layer = std::string(kModel) + "." + b.layer;
    // A pose outside the row's range leaves her layer as it is, yet the button is still spent and
    // ticked below, so the screen can be completed.
    if (p >= 1 && p <= b.items) {
      clips.show(layer, p + b.shift);
      if (stage::Node* l = clips.find(layer); l && b.reveal) ctx_.kit.reveal(*l);
    }
    // A spent button fails the clickable test above, so a second press on it does nothing.
    n->clickable = false;
    ctx_.kit.unwireHover(*n);
    clips.show(kBoard, 2);
    clips.setVisible(tick(i), true);
    clips.play(tick(i) + ".starMc", 2);
    ctx_.kit.tint(*n);
    ctx_.sound.cue("iconsound");
    // The tick must be visible before this call, or the sixth press would not bring in the show
    // button.
    ctx_.registry.call("finalMc");
    return;
  }
}

void DressUp::completionTest() {
  for (std::size_t i = 0; i < buttons().size(); ++i)
    if (!ctx_.clips.shown(tick(i))) return;
  if (stage::Node* show = ctx_.clips.find("showbut"))
    ctx_.stage.animator().tween(*show, stage::Prop::X, show->x, tuning::kShowButtonX, tuning::kSlideMs,
                                stage::Ease::QuintOut, tuning::kShowButtonDelayMs);
}

std::unique_ptr<shell::Screen> makeDressUp(const shell::ShellContext& ctx, const shell::ScreenRow&) {
  return std::make_unique<DressUp>(ctx);
}

void registerDressUpNames(const shell::ShellContext& ctx) {
  // The registered functions keep this pointer, so the context must outlive them.
  const shell::ShellContext* c = &ctx;
  ctx.registry.addFunction("finalMc", [c] {
    // The cast gives null while another screen is current, and the call then does nothing.
    if (auto* d = dynamic_cast<DressUp*>(c->nav.currentScreen())) d->completionTest();
  });
  // The final screen's save and print (their buttons are out of a child's reach).
  ctx.registry.addFunction("onSavePictureButtonClicked", [c] {
    if (auto* f = dynamic_cast<FinalScreen*>(c->nav.currentScreen())) f->savePicture();
  });
  ctx.registry.addFunction("printFunc", [c] {
    if (auto* f = dynamic_cast<FinalScreen*>(c->nav.currentScreen())) f->print();
  });
  // What became of the last picture saved there, as the game was told.
  ctx.registry.addField("savedPicture", [c] {
    auto* f = dynamic_cast<FinalScreen*>(c->nav.currentScreen());
    return std::string(f ? f->savedPicture() : "");
  });
}

}  // namespace velmora::dressup
