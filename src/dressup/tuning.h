#pragma once
// Places and timings of the dress-up.
#include "shell/tuning.h"

namespace velmora::dressup::tuning {

// She stands whole in the middle of the room.
inline constexpr float kModelScale = 0.3f, kModelX = 417.35f, kModelY = 322.55f;
// The item buttons wait outside the stage and slide in, quintic ease-out over a second.
inline constexpr float kLeftX = 67.55f, kRightX = 716.55f, kOffLeftX = -1000, kOffRightX = 1000;
inline constexpr double kSlideMs = 1000;
// The more-games button waits off the stage and comes in after the six, the last to arrive.
inline constexpr float kDressUpMoreGamesX = 119.85f;
inline constexpr double kDressUpMoreGamesDelayMs = 2300;
// The show button comes in once all six are on.
inline constexpr float kShowButtonX = 730.3f;
inline constexpr double kShowButtonDelayMs = 300;

// The final screen: she slides in, then the replay button; the save button comes in over it
// and the album button above that, the print button across on the left, low down and clear
// of the end promo picture's frame.
inline constexpr double kFinalModelDelayMs = 100;
inline constexpr float kReplayX = 738.35f;
inline constexpr double kReplayDelayMs = 900;
inline constexpr float kSaveX = kReplayX, kAlbumX = kReplayX, kPrintX = 800 - kReplayX;
inline constexpr double kSaveDelayMs = 1000, kAlbumDelayMs = 1100, kPrintDelayMs = 1000;
// The more-games button comes in just behind her, before the replay button.
inline constexpr float kFinalMoreGamesX = 120.95f;
inline constexpr double kFinalMoreGamesDelayMs = 400;
// The saved picture.
inline constexpr int kPictureWidth = shell::tuning::kLookWidth, kPictureHeight = shell::tuning::kLookHeight;
inline constexpr const char* kPictureName = shell::tuning::kLookName;

}  // namespace velmora::dressup::tuning
