#pragma once
// The two colour shops: two panels of eight colours each; pick a colour, see it large,
// confirm it with the panel's OK and it flies into the basket in full colour, marked and
// owned. Any number of colours may be bought, none included; the checkout button opens the
// hint card, whose skip button leaves.
#include <array>
#include <string>

#include "shell/screen.h"
#include "shell/shopping_record.h"
#include "shops/shop_kit.h"

namespace velmora::shops {

struct ColourPanel {
  int n;                       // panelMc<n>, thin<n>, okMc<n>, tickc<n>
  std::string colourPrefix;    // the colours' names: prefix + k
  std::string basketPrefix;    // the basket items' names: prefix + k
  bool tintsPick;              // a picked colour turns grey (the left panel)
  std::array<int, 8> shell::ShoppingRecord::*states;
  std::array<bool, 8> shell::ShoppingRecord::*owned;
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
  void pick(const ColourPanel& panel, int k);
  void confirm(const ColourPanel& panel);
  // The marks rule: mark k shows while colour k is the panel's pick or is bought.
  void showMarks(const ColourPanel& panel, int picked);
  std::string of(const char* what, const ColourPanel& panel) const { return what + std::to_string(panel.n); }

  const shell::ShellContext& ctx_;
  const ColourShopInstance& shop_;
  ShopKit kit_;
};

std::unique_ptr<shell::Screen> makeColourShop(const shell::ShellContext& ctx, const shell::ScreenRow& row);

}  // namespace velmora::shops
