#pragma once
// The six checkouts, one design: the tray with what the shop's basket holds slides in from
// the right, the pay button rises from below, and paying goes on to the next shop.
#include "shell/screen.h"

namespace velmora::shops {

std::unique_ptr<shell::Screen> makeCheckout(const shell::ShellContext& ctx, const shell::ScreenRow& row);

}  // namespace velmora::shops
