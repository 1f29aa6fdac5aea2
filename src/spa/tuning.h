#pragma once
// Places and timings of the spa: where the supply panel, the timer clock and the next button
// come to rest, and how they slide in and out.
namespace velmora::spa::tuning {

// Everything waits outside the stage on the right.
inline constexpr float kParkedX = 1000;
inline constexpr float kPanelX = 677.75f;
inline constexpr float kClockX = 679.55f;
inline constexpr float kNextButtonX = 744.35f;

// In: quintic ease-out over a second after a short wait. Out: quadratic ease-out, at once.
inline constexpr double kInMs = 1000;
inline constexpr double kOutMs = 1100;
inline constexpr double kPanelDelayMs = 400, kPanelQuickDelayMs = 200, kClockDelayMs = 400;

// The hint arrow's pose that shows no hint, and the cursor's empty hand.
inline constexpr int kNoHint = 1;
inline constexpr int kEmptyHand = 2;

}  // namespace velmora::spa::tuning
