#include <gtest/gtest.h>

#include "stage/color_matrix.h"

namespace velmora::stage {
namespace {

std::array<int, 4> through(const ColorMatrix& m, std::array<std::uint8_t, 4> px) {
  m.apply(px.data());
  return {px[0], px[1], px[2], px[3]};
}

TEST(ColorMatrix, TheGreyTintTurnsTheShopPinkIntoAFlatGrey) {
  // The tint of chosen and sold items: brightness 0, contrast -60, saturation -80, hue -60.
  const ColorMatrix grey = ColorMatrix::adjust(0, -60, -80, -60);
  const auto out = through(grey, {0xFF, 0x5C, 0x9A, 255});
  // Pinned from this implementation and checked by eye: a soft, slightly warm mid grey.
  EXPECT_EQ(out, (std::array<int, 4>{132, 127, 138, 255}));
  const int spread = std::max({out[0], out[1], out[2]}) - std::min({out[0], out[1], out[2]});
  EXPECT_LT(spread, 30);  // nearly colourless
  // Contrast -60 pulls black and white towards the middle.
  EXPECT_GT(through(grey, {0, 0, 0, 255})[0], 60);
  EXPECT_LT(through(grey, {255, 255, 255, 255})[0], 200);
  EXPECT_EQ(through(grey, {10, 20, 30, 77})[3], 77);  // alpha untouched
}

TEST(ColorMatrix, ZeroAdjustmentIsTheIdentityAndCompositionRunsRightToLeft) {
  EXPECT_EQ(through(ColorMatrix::adjust(0, 0, 0, 0), {12, 200, 99, 255}), (std::array<int, 4>{12, 200, 99, 255}));
  const ColorMatrix brighter = ColorMatrix::brightness(20);  // +51
  const ColorMatrix flat = ColorMatrix::saturation(-100);
  // `flat.after(brighter)` brightens first, then flattens.
  EXPECT_EQ(through(flat.after(brighter), {200, 0, 0, 255}), through(flat, {251, 51, 51, 255}));
  const ColorMatrix softer = ColorMatrix::contrast(-50);
  EXPECT_EQ(through(softer.after(brighter), {100, 100, 100, 255})[0], 139);  // (100 + 51) / 2 + 63.75
  EXPECT_EQ(through(brighter.after(softer), {100, 100, 100, 255})[0], 165);  // 100 / 2 + 63.75 + 51
  EXPECT_EQ(through(ColorMatrix::hue(360), {200, 40, 90, 255}), (std::array<int, 4>{200, 40, 90, 255}));
}

TEST(ColorMatrix, TowardsWhiteIsTheOverexposureOfThePhotoReveal) {
  EXPECT_EQ(through(ColorMatrix::towardsWhite(1), {0, 100, 200, 128}), (std::array<int, 4>{255, 255, 255, 128}));
  EXPECT_EQ(through(ColorMatrix::towardsWhite(0.5f), {0, 100, 200, 255}), (std::array<int, 4>{128, 178, 228, 255}));
}

}  // namespace
}  // namespace velmora::stage
