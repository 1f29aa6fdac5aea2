/*
 * Runs the make-up screen from the category and pick-up tables. Entering it resets the model and
 * the tray, then one click listener passes the name of what was pressed to onClick, which compares
 * it with the names in the tables. A press can turn the tray's page, put an item on the model,
 * take a category off or open a pick-up panel. What is owned is read from the shopping record at
 * each press, so a colour just taken counts at once.
 */
#include "makeup/studio.h"

#include "makeup/tuning.h"
#include "shell/clips.h"
#include "shell/interaction_kit.h"
#include "shell/shared_scene.h"
#include "shell/sound.h"
#include "shell/tuning.h"

namespace velmora::makeup {
namespace {

constexpr const char* kTray = "panelM";
constexpr const char* kModel = "bgMc.ModelMc";

// The layers the studio puts back at every visit, besides its categories'.
constexpr std::pair<const char*, int> kAccessories[] = {{"sunglass", 9}, {"handbags", 9}, {"eyeshadeAnim", 9}};

}  // namespace

void Studio::enter() {
  const shell::Clips& clips = ctx_.clips;
  // The scene is built here and kept by the next screens; a new game builds it afresh.
  if (!clips.find("bgMc"))
    if (auto scene = ctx_.stage.makeClip(sceneClass_, "bgMc")) ctx_.scene.layer().addChild(std::move(scene));
  // A scene kept from an earlier visit still wears that visit's make-up, so each layer goes back
  // to its starting pose, for example brows to 1 and blush to 9.
  for (const Category& c : categories()) clips.show(layer(c), c.studioPose);
  for (auto [name, pose] : kAccessories) clips.show(std::string(kModel) + "." + name, pose);
  clips.setVisible(std::string(kModel) + ".bubbleMc", false);
  clips.setVisible("bgMc.bg1", false);
  clips.setVisible("bgMc.bg2", true);
  if (stage::Node* model = clips.find(kModel)) {
    model->scaleX = model->scaleY = tuning::kModelScale;
    model->x = tuning::kModelX, model->y = tuning::kModelY;
  }
  for (const Category& c : categories())
    if (stage::Node* b = clips.find(c.button)) arm(*b, true);
  // The tray opens on the lenses, gated by its own page, then armed.
  clips.show(kTray, categories().front().trayPose);
  // This must follow the showing of the page: gating disarms the colours not owned, and arming all
  // eight again lets a tap on a grey one reach its pick-up panel.
  armPage(categories().front());
  listenForPresses(ctx_.stage, stage::PointerType::Click, "fun1", [this](const std::string& n) { onClick(n); });
}

void Studio::arm(stage::Node& n, bool on) const {
  n.clickable = on;
  on ? ctx_.kit.wireHover(n) : ctx_.kit.unwireHover(n);
}

void Studio::armPage(const Category& c) {
  for (int k = 1; k <= 8; ++k)
    if (stage::Node* item = ctx_.clips.find(c.items + std::to_string(k))) arm(*item, true);
  if (stage::Node* close = ctx_.clips.find(c.close)) arm(*close, true);
}

void Studio::gate(const Category& c) {
  if (!c.owned) return;
  const std::array<bool, 8>& owned = ctx_.record.*c.owned;
  // Items count from 1 and the owned list from 0, so item 3 reads owned[2]. An item that is not on
  // the stage is skipped.
  for (int k = 1; k <= 8; ++k) {
    stage::Node* item = ctx_.clips.find(c.items + std::to_string(k));
    if (!item) continue;
    const bool mine = owned[std::size_t(k - 1)];
    mine ? ctx_.kit.untint(*item) : ctx_.kit.tint(*item);
    arm(*item, mine);
  }
}

void Studio::onClick(const std::string& name) {
  const shell::Clips& clips = ctx_.clips;
  if (name == "skipBut9") ctx_.kit.closeHint(shell::tuning::kHintCloseMs);
  for (const Category& c : categories())
    if (name == c.button) {
      ctx_.sound.cue("rollsound1");
      clips.show(kTray, c.trayPose);
      armPage(c);
      ctx_.kit.fadeCover();
    }
  for (const Category& c : categories()) {
    for (int k = 1; k <= 8; ++k) {
      if (name != c.items + std::to_string(k)) continue;
      stage::Node* item = clips.find(name);
      // For colours the record decides, because armPage makes items clickable whether owned or
      // not. A free item needs its node to be present and clickable.
      const bool usable = c.owned ? (ctx_.record.*c.owned)[std::size_t(k - 1)] : item && item->clickable;
      if (usable) apply(c, k);
    }
    if (name == c.close) {
      ctx_.sound.cue("rollsound1");
      clips.show(layer(c), c.closePose);
    }
  }
  // Applying an item does not change what is owned, so the same press cannot both put a colour on
  // and open its panel: this loop takes just the colours the record lacks.
  for (const Pickup& p : pickups()) {
    const Category* c = category(p.category);
    for (int k = 1; c && k <= 8; ++k)
      if (name == c->items + std::to_string(k) && !(ctx_.record.*c->owned)[std::size_t(k - 1)]) {
        ctx_.sound.cue("rollsound1");
        ctx_.kit.showHint(p.cardPose);
      }
  }
}

void Studio::apply(const Category& c, int k) {
  const shell::Clips& clips = ctx_.clips;
  ctx_.sound.cue("rollsound1");
  const std::string l = layer(c);
  switch (c.effect) {
    case Effect::Star:
      clips.play(std::string(kModel) + ".starMc", 2);
      clips.show(l, k);
      break;
    case Effect::Reveal:
      clips.show(l, k);
      clips.play(std::string(kModel) + ".a1", 2);
      if (stage::Node* n = clips.find(l)) ctx_.kit.reveal(*n);
      break;
    case Effect::Sweep:
      clips.show(l, k);
      clips.show(std::string(kModel) + ".eyeshadeAnim", k);
      clips.play(std::string(kModel) + ".eyeshadeAnim.S1", 2);
      break;
    // The shift counts in this case alone; the other effects show pose k itself.
    case Effect::None: clips.show(l, k + c.itemPoseShift); break;
  }
}

// The studio keeps a reference to ctx, which must outlive it, but holds its own copy of the
// scene's class name.
std::unique_ptr<shell::Screen> makeStudio(const shell::ShellContext& ctx, const shell::ScreenRow& row) {
  return std::make_unique<Studio>(ctx, row.sharedScene);
}

}  // namespace velmora::makeup
