#pragma once
// The two colour shops: two panels of eight colours each; pick a colour, see it large,
// confirm it with the panel's OK and it flies into the basket in full colour, marked and
// owned. Any number of colours may be bought, none included; the checkout button opens the
// hint card, whose skip button leaves.
#include <array>
#include <string>

#include "shell/colour_panel.h"
#include "shell/screen.h"
#include "shell/shopping_record.h"
#include "shops/shop_kit.h"

namespace velmora::shops {

// A shop's panel (panelMc<n>) and the basket row its colours fly into.
struct ColourPanel {
  shell::ColourPanel colours;  // the left panel's pick turns grey
  std::string basketPrefix;    // the basket items' names: prefix + k
};

struct ColourShopInstance {
  std::string label;
  std::array<ColourPanel, 2> panels;  // left (A), right (B)
  int basket;                         // itemMc<basket>
  std::string checkout, skip, downHandler, effectClip;
  int hintPage;
};

class ColourShop final : public shell::Screen {
 public:
  ColourShop(const shell::ShellContext& ctx, const ColourShopInstance& shop) : ctx_(ctx), shop_(shop), kit_(ctx) {}
  void enter() override;

 private:
  void onPress(const std::string& name);
  void confirm(const ColourPanel& panel);
  std::string of(const char* what, const ColourPanel& panel) const { return what + std::to_string(panel.colours.n); }

  const shell::ShellContext& ctx_;
  const ColourShopInstance& shop_;
  ShopKit kit_;
};

std::unique_ptr<shell::Screen> makeColourShop(const shell::ShellContext& ctx, const shell::ScreenRow& row);

}  // namespace velmora::shops
