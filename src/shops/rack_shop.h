#pragma once
// The rack shop: four racks of three items, leafed through with two looping arrows and
// bought with the rack's buy button; the next button records the four items.
#include <string>

#include "shell/screen.h"
#include "shops/shop_kit.h"

namespace velmora::shops {

class RackShop final : public shell::Screen {
 public:
  explicit RackShop(const shell::ShellContext& ctx) : ctx_(ctx), kit_(ctx) {}
  void enter() override;
  void record() override;
  void twq1();       // the slide-in
  void finalfun3();  // the completion test

 private:
  void onPress(const std::string& name);
  void step(int r, const std::string& arrow, int by);
  void buy(int r);

  const shell::ShellContext& ctx_;
  ShopKit kit_;
};

std::unique_ptr<shell::Screen> makeRackShop(const shell::ShellContext& ctx, const shell::ScreenRow& row);

}  // namespace velmora::shops
