// The names the studio answers to: the tray's gating (its pages call them), the hint card's
// re-gating after a colour is taken, the pick-up panels' opening and the start hint.
#include "makeup/studio.h"
#include "shell/clips.h"
#include "shell/interaction_kit.h"

namespace velmora::makeup {
namespace {

Studio* current(const shell::ShellContext& ctx) { return dynamic_cast<Studio*>(ctx.nav.currentScreen()); }

}  // namespace

void registerMakeupNames(const shell::ShellContext& ctx) {
  stage::Registry& r = ctx.registry;
  const shell::ShellContext* c = &ctx;
  for (const Category& cat : categories()) {
    if (cat.gate.empty()) continue;
    r.addFunction(cat.gate, [c, &cat] {
      if (Studio* s = current(*c)) s->gate(cat);
    });
  }
  // After a colour is taken: only the page the tray shows needs it, the others gate when shown.
  for (const Pickup& p : pickups())
    r.addFunction(p.regate, [c, &p] {
      const Category* cat = category(p.category);
      if (Studio* s = current(*c); s && cat && c->clips.pose("panelM") == cat->trayPose) s->gate(*cat);
    });
  r.addFunction("txtfun2", [c] { c->kit.showHint(9); });
  r.addBehaviour("pickupPanel", [c](stage::Clip& card) {
    const Pickup* p = pickupOfCard(card.pose());
    if (Studio* s = current(*c); s && p) s->openPickup(*p);
  });
}

}  // namespace velmora::makeup
