// The names the shops answer to: the dream bubble's steps called by the effect and dream
// clips, the basket copies' behaviour, and the shops' own steps for scripts.
#include <map>
#include <vector>

#include "shell/interaction_kit.h"
#include "shell/shopping_record.h"
#include "shell/sound.h"
#include "shops/palette_shop.h"
#include "shops/rack_shop.h"
#include "shops/shop_kit.h"
#include "shops/tuning.h"

namespace velmora::shops {
namespace {

using shell::ShoppingRecord;

// The dream bubble opens on the pose that holds a shop's dream...
void openDream(const shell::ShellContext& ctx, int pose) { ctx.clips.show("dreamMc", pose); }

// ...and zooms away when the dream is over.
void closeDream(const shell::ShellContext& ctx) {
  ctx.sound.cue("dreeupsound");
  if (stage::Node* d = ctx.clips.find("dreamMc"))
    ctx.stage.animator().transition(*d, stage::TransitionKind::Zoom, stage::Direction::Out, tuning::kDreamZoomMs,
                                    stage::Ease::Linear);
}

// A checkout tray's copy of a colour basket greys what is not owned; each row's marker
// ends on the state of its colour 8.
struct CopiedRow {
  const char* prefix;
  std::array<bool, 8> ShoppingRecord::*owned;
  const char* marker;
};
const std::map<std::string, std::vector<CopiedRow>>& colourCopies() {
  static const std::map<std::string, std::vector<CopiedRow>> table = {
      {"mmd1_320", {{"lens", &ShoppingRecord::conM, "tickj1"}, {"shade", &ShoppingRecord::con, "tickj2"}}},
      {"mmd2_322", {{"shM", &ShoppingRecord::conW, "tickj3"}, {"lip", &ShoppingRecord::conWM, "tickj4"}}},
  };
  return table;
}

void markOwnedColours(const shell::ShellContext& ctx, stage::Clip& copy) {
  auto it = colourCopies().find(copy.clipClass().name);
  if (it == colourCopies().end()) return;
  for (const CopiedRow& row : it->second) {
    const std::array<bool, 8>& owned = ctx.record.*row.owned;
    stage::Clip* marker = copy.childByName(row.marker) ? copy.childByName(row.marker)->asClip() : nullptr;
    for (int k = 1; k <= 8; ++k) {
      const bool mine = owned[std::size_t(k - 1)];
      if (stage::Node* item = copy.childByName(row.prefix + std::to_string(k))) mine ? ctx.kit.untint(*item) : ctx.kit.tint(*item);
      if (marker) marker->show(mine ? 1 : 2);
    }
  }
}

template <class ShopScreen>
ShopScreen* current(const shell::ShellContext& ctx) {
  return dynamic_cast<ShopScreen*>(ctx.nav.currentScreen());
}

}  // namespace

void registerShopNames(const shell::ShellContext& ctx) {
  stage::Registry& r = ctx.registry;
  const shell::ShellContext* c = &ctx;
  // The dream bubble: which pose holds which shop's dream, and the steps that close it.
  for (auto [name, pose] : {std::pair{"Mj1", 3}, std::pair{"Mj14", 2}, std::pair{"Mj11", 4}})
    r.addFunction(name, [c, pose = pose] { openDream(*c, pose); });
  for (const char* name : {"Mj2", "Mj15", "Mj12"}) r.addFunction(name, [c] { closeDream(*c); });
  r.addBehaviour("dreamZoomIn", [c](stage::Clip& bubble) {
    c->stage.animator().transition(bubble, stage::TransitionKind::Zoom, stage::Direction::In, tuning::kDreamZoomMs,
                                   stage::Ease::Linear);
  });
  r.addBehaviour("markOwnedColours", [c](stage::Clip& copy) { markOwnedColours(*c, copy); });
  // Each palette shop's slide-in and completion test, when that shop is the current screen.
  for (const PaletteShopInstance& shop : paletteShops()) {
    const std::string label = shop.label;
    if (!shop.slideIn.empty())
      r.addFunction(shop.slideIn, [c, label] {
        if (auto* s = current<PaletteShop>(*c); s && s->instance().label == label) s->slideIn();
      });
    r.addFunction(shop.completionTest, [c, label] {
      if (auto* s = current<PaletteShop>(*c); s && s->instance().label == label) s->completionTest();
    });
  }
  r.addFunction("txtfun1", [c] {
    if (auto* s = current<PaletteShop>(*c); s && s->instance().label == "level3") c->kit.showHint(8);
  });
  r.addFunction("twq1", [c] {
    if (auto* s = current<RackShop>(*c)) s->twq1();
  });
  r.addFunction("finalfun3", [c] {
    if (auto* s = current<RackShop>(*c)) s->finalfun3();
  });
}

}  // namespace velmora::shops
