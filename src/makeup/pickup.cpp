// The pick-up panels: a small colour shop on a page of the hint card, where a child takes one
// colour she did not buy. The colour taken is hers as if bought (its state says "taken"), the
// card flies away and the tray makes the colour usable at once.
#include "makeup/studio.h"
#include "makeup/tuning.h"
#include "shell/clips.h"
#include "shell/interaction_kit.h"
#include "shell/sound.h"

namespace velmora::makeup {

void Studio::openPickup(const Pickup& p) {
  const shell::Clips& clips = ctx_.clips;
  const shell::ColourPanel& panel = p.colours;
  ctx_.sound.cue("txtsound");
  clips.show(panel.ok(), 2);
  for (int k = 1; k <= 8; ++k)
    if (stage::Node* s = clips.find(panel.swatch(k))) arm(*s, true);
  // A colour bought in the shop is marked, and the first of them cannot be taken again.
  const std::array<int, 8>& states = ctx_.record.*panel.states;
  for (int k = 1; k <= 8; ++k)
    if (states[std::size_t(k - 1)] == 1) {
      shell::showColourMarks(ctx_, panel, k);
      if (stage::Node* s = clips.find(panel.swatch(k))) arm(*s, false);
      break;
    }
  ctx_.stage.root().unlisten(stage::PointerType::Down, p.handler);
  listenForPresses(ctx_.stage, stage::PointerType::Down, p.handler, [this, &p](const std::string& n) { onPickupPress(p, n); });
}

void Studio::onPickupPress(const Pickup& p, const std::string& name) {
  const shell::ColourPanel& panel = p.colours;
  if (name == panel.ok()) {
    if (ctx_.clips.pose(name) == 1) confirm(p);
    return;
  }
  for (int k = 1; k <= 8; ++k) {
    if (name != panel.swatch(k)) continue;
    stage::Node* s = ctx_.clips.find(name);
    if (s && s->clickable && (ctx_.record.*panel.states)[std::size_t(k - 1)] == 0) shell::pickColour(ctx_, panel, k);
  }
}

void Studio::confirm(const Pickup& p) {
  const shell::Clips& clips = ctx_.clips;
  const shell::ColourPanel& panel = p.colours;
  const int k = shell::pickedColour(ctx_, panel);
  if (!k) return;
  clips.show(panel.ok(), 2);
  if (stage::Node* s = clips.find(panel.swatch(k))) arm(*s, false);
  (ctx_.record.*panel.owned)[std::size_t(k - 1)] = true;
  shell::showColourMarks(ctx_, panel, k);
  clips.show(panel.display(), 1);
  (ctx_.record.*panel.states)[std::size_t(k - 1)] = 2;
  ctx_.kit.closeHint(tuning::kPanelCloseMs);  // with the click cue and the text cue
  ctx_.registry.call(p.regate);
  ctx_.stage.root().unlisten(stage::PointerType::Down, p.handler);
}

}  // namespace velmora::makeup
