#include "shops/checkout.h"

#include <array>
#include <string>

#include "shops/shop_kit.h"
#include "shops/tuning.h"

namespace velmora::shops {
namespace {

// The checkouts by label; the number is the shop's place in the play order.
struct CheckoutInstance {
  const char* label;
  const char* picture;
  const char* payButton;
};
constexpr std::array<CheckoutInstance, 6> kCheckouts = {{{"purchase1", "pur1", "purbtn1"},
                                                         {"purchase2", "pur2", "purbtn2"},
                                                         {"purchase3", "pur3", "purbtn3"},
                                                         {"purchase4", "pur4", "purbtn4"},
                                                         {"purchase5", "pur5", "purbtn5"},
                                                         {"purchase6", "pur6", "purbtn6"}}};

class Checkout final : public shell::Screen {
 public:
  Checkout(const shell::ShellContext& ctx, const CheckoutInstance& c) : c_(c), kit_(ctx) {}

  void enter() override {
    using stage::Prop;
    // The pay button takes a press from the start: the navigator arms it as the leave control.
    kit_.slide(c_.picture, Prop::X, tuning::kOffRightX, tuning::kCheckoutPictureX, tuning::kCheckoutPictureDelayMs);
    kit_.slide(c_.payButton, Prop::Y, tuning::kOffBelowY, tuning::kPayButtonY, tuning::kPayButtonDelayMs);
  }

 private:
  const CheckoutInstance& c_;
  ShopKit kit_;
};

}  // namespace

std::unique_ptr<shell::Screen> makeCheckout(const shell::ShellContext& ctx, const shell::ScreenRow& row) {
  for (const CheckoutInstance& c : kCheckouts)
    if (row.label == c.label) return std::make_unique<Checkout>(ctx, c);
  return nullptr;
}

}  // namespace velmora::shops
