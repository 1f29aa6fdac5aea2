#pragma once
// The three palette shops: four palettes of eight products each; pick one a palette, see it
// large, buy it into the basket; when all four are bought the next button slides in, and
// pressing it records the four products.
#include <array>
#include <string>

#include "shell/screen.h"
#include "shell/shopping_record.h"
#include "shops/shop_kit.h"

namespace velmora::shops {

struct PaletteShopInstance {
  std::string label;
  int firstPalette;                  // palettes firstPalette .. firstPalette + 3
  std::array<char, 4> letters;       // the products of palette p are letters[p] + "1".."8"
  int basket;                        // itemMc<basket>
  std::string starBoard, nextButton, downHandler, effectClip;
  std::string slideIn, completionTest;  // the names of its slide-in and completion test
  bool slidesInAtEntry;              // else when the hint card is closed
  std::string hintSkip;              // the hint card's skip button, if it has one
  std::array<int, 4> shell::ShoppingRecord::*picks;  // where leaving writes the four products
};

class PaletteShop final : public shell::Screen {
 public:
  PaletteShop(const shell::ShellContext& ctx, const PaletteShopInstance& shop);
  void enter() override;
  void record() override;

  const PaletteShopInstance& instance() const { return shop_; }
  void slideIn();        // tweenM, tweenMcs
  void completionTest(); // finalfun, finalfun1, finalfun2

 private:
  std::string palette(int p) const { return "pallete" + std::to_string(shop_.firstPalette + p); }
  std::string numbered(const char* what, int p) const { return what + std::to_string(shop_.firstPalette + p); }
  std::string product(int p, int k) const { return std::string(1, shop_.letters[std::size_t(p)]) + std::to_string(k); }
  void onPress(const std::string& name);
  void pick(int p, int k);
  void buy(int p);

  const shell::ShellContext& ctx_;
  const PaletteShopInstance& shop_;
  ShopKit kit_;
};

std::unique_ptr<shell::Screen> makePaletteShop(const shell::ShellContext& ctx, const shell::ScreenRow& row);
// The palette shop a row of the table names (null for other rows).
const PaletteShopInstance* paletteShop(const std::string& label);
const std::array<PaletteShopInstance, 3>& paletteShops();

}  // namespace velmora::shops
