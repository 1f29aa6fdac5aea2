#pragma once
// Places, sizes and timings of the album.
#include "shell/tuning.h"

namespace velmora::album::tuning {

// A page holds two rows of three of her looks, each a small copy of the saved picture in a
// photo frame.
inline constexpr int kColumns = 3, kRows = 2, kPerPage = kColumns * kRows;
inline constexpr float kThumbWidth = 192, kThumbHeight = 144;
inline constexpr float kThumbScale = kThumbWidth / float(shell::tuning::kLookWidth);
inline constexpr float kFirstColumnX = 182, kColumnStep = 218;
inline constexpr float kFirstRowY = 222, kRowStep = 190;

// The small copies kept, in bytes of pixels: the page shown and the pages either side of it
// always, and the most recently shown others up to this (about four pages at 800 x 600).
inline constexpr std::size_t kThumbnailBytes = 3u << 20;
// Pictures asked of the store at once; the rest wait their turn, the page shown first.
inline constexpr int kReadsAtOnce = 3;

// A finger moved this far across the page, mostly sideways, turns it.
inline constexpr float kSwipeUnits = 60;
inline constexpr float kSwipeSlant = 1.5f;  // how much more across than up or down

// The album button pops up when the first look is kept; it bounces when a look flies in.
inline constexpr double kButtonPopMs = 400;
inline constexpr float kButtonBounceScale = 1.25f;
inline constexpr double kButtonBounceMs = 350;

// The camera flash over the scene: white for a moment, then fading; and the picture flying
// into the album button.
inline constexpr double kFlashHoldMs = 60, kFlashMs = 420;
inline constexpr float kFlightStartScale = 0.8f, kFlightEndScale = 0.08f;
inline constexpr double kFlightDelayMs = 150, kFlightMs = 750;

// The album rises onto the stage as it opens.
inline constexpr double kOpenMs = 400;

}  // namespace velmora::album::tuning
