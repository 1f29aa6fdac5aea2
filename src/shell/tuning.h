#pragma once
// The numbers that tune the shell: timings, places, the tint and the growth of a hovered clip.
#include <string_view>

namespace velmora::shell::tuning {

// Every screen entry: the cover fades away.
inline constexpr double kCoverFadeMs = 700;
// Things that fly in from above the stage's top centre use this start point of the animator.
inline constexpr int kFromTopCentre = 2;
inline constexpr double kFlyInMs = 1000;
// A picked colour is revealed like a photograph being taken.
inline constexpr double kRevealMs = 1000;
// The hint card closes faster where the screen is left at once.
inline constexpr double kHintCloseMs = 800;
inline constexpr double kHintCloseLeavingMs = 400;
// The title screen's intro logo hides itself after this long.
inline constexpr double kIntroLogoMs = 4000;
// The tap hint (a hand over a ring) hides itself after this long.
inline constexpr double kTapHintMs = 4000;

// A hovered clip grows by this much on each axis (added, not multiplied).
inline constexpr float kHoverGrowth = 0.05f;
// The tint of chosen, sold and not-owned things: brightness, contrast, saturation, hue.
struct TintAdjustment {
  float brightness, contrast, saturation, hueDeg;
};
inline constexpr TintAdjustment kGreyTint{0, -60, -80, -60};

// The shell's buttons on every screen.
inline constexpr float kMoreGamesX = 60, kMoreGamesY = 58;
inline constexpr float kSoundToggleX = 742, kSoundToggleY = 58;
// The last two screens bring it in from far off the left edge (their rows say where and when).
inline constexpr float kMoreGamesSlideFromX = -1000;
inline constexpr double kMoreGamesSlideMs = 1000;
// The custom cursor steps aside here while the system pointer shows.
inline constexpr float kCursorAwayX = 1000;

// Sound.
inline constexpr int kMusicRepeats = 1000;
inline constexpr float kMusicVolume = 0.8f;

// A saved look: the scene as a JPEG of the stage's size, offered to the save under this name.
inline constexpr int kLookWidth = 800, kLookHeight = 600;
inline constexpr const char* kLookName = "Velmora.jpg";

// The publisher's store page of its apps (the more-games button).
inline constexpr std::string_view kPublisherStoreName = "Tarnwick";
inline constexpr std::string_view kPublisherSearchLink = "market://search?q=pub:";

// The grown-up's gate: how many digits its entry takes (one more than any answer has, so a
// finger that goes on tapping does not land on it by filling the entry), and how long every
// link rests after a wrong answer: the first rest, doubled at each wrong answer after it up
// to the longest, until a right answer.
inline constexpr int kGateEntryDigits = 4;
inline constexpr double kGateFirstRestMs = 20000;
inline constexpr double kGateLongestRestMs = 60 * 60 * 1000;

}  // namespace velmora::shell::tuning
