#pragma once
// Places and timings of the shops: where shelves, panels and baskets come to rest, how they
// slide in, and how long a reveal, a fly-in or a zoom takes.
namespace velmora::shops::tuning {

// Everything slides in from outside the stage.
inline constexpr float kOffLeftX = -1000, kOffRightX = 1000, kOffBelowY = 1000;
inline constexpr double kSlideMs = 1000;  // quintic ease-out
inline constexpr float kBasketY = 526.85f;

// Palette shops.
inline constexpr float kPaletteLeftX = 129.95f, kPaletteRightX = 679.75f;
inline constexpr double kBasketDelayMs = 100;
inline constexpr double kPaletteDelayMs[4] = {400, 900, 1400, 1900};
// Rack shop: the same delays, its own columns.
inline constexpr float kRackLeftX = 138.5f, kRackRightX = 694.6f;
// Colour shops.
inline constexpr float kPanelLeftX = 129.3f, kPanelRightX = 678.3f;
inline constexpr double kPanelDelayMs[2] = {200, 500};
inline constexpr double kColourBasketDelayMs = 900;

// Bought things fly in from the top centre.
inline constexpr double kFlyInMs = 1000;
// The next button comes in once the shop is complete.
inline constexpr float kNextButtonX = 743.2f;
inline constexpr double kNextButtonMs = 1100;  // quadratic ease-out
// The dream bubble zooms in and out, linear.
inline constexpr double kDreamZoomMs = 400;

// Checkouts: the picture slides in from the right, the pay button rises from below.
inline constexpr float kCheckoutPictureX = 453.65f, kPayButtonY = 548.65f;
inline constexpr double kCheckoutPictureDelayMs = 200, kPayButtonDelayMs = 400;

}  // namespace velmora::shops::tuning
