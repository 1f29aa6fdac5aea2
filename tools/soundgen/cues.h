#pragma once
// The short one-shot cues of the game's interface and activities, all mono at kCueRate.
// Each returns raw samples; the catalogue sets the level and smooths the edges.
#include "buffer.h"

namespace velmora::soundgen {

inline constexpr int kCueRate = 44100;

Mono buttonClick();
Mono buttonHover();
Mono hintCardDing();
Mono iconSparkle();
Mono dreamyRise();
Mono spray();
Mono claps();
Mono heater();
Mono shower();
Mono timerTicks();
Mono twinkles();
Mono cameraShutter();

}  // namespace velmora::soundgen
