/*
 * Sums mono voices into two channels of equal length on a circular timeline, then interleaves them
 * into one levelled sound.
 */
#include "loop_mix.h"

#include <cmath>

#include "synth.h"

namespace velmora::soundgen {

LoopMix::LoopMix(std::size_t frames, int rate) : rate_(rate), left_(frames, 0.0), right_(frames, 0.0) {}

void LoopMix::add(const Mono& voice, std::size_t offset, double gain, double pan) {
  // Centre gives 45 degrees, so both sides get about 0.707 of the gain.
  const double angle = (pan + 1.0) * kPi / 4.0;
  const double toLeft = gain * std::cos(angle);
  const double toRight = gain * std::sin(angle);
  const std::size_t n = left_.size();
  for (std::size_t i = 0; i < voice.size(); ++i) {
    // With 100 frames and an offset of 98, the voice's third sample lands on frame 0.
    const std::size_t at = (offset + i) % n;
    left_[at] += toLeft * voice[i];
    right_[at] += toRight * voice[i];
  }
}

Sound LoopMix::finish(double peak) const {
  Sound sound;
  sound.rate = rate_;
  sound.channels = 2;
  sound.samples.reserve(left_.size() * 2);
  for (std::size_t i = 0; i < left_.size(); ++i) {
    sound.samples.push_back(left_[i]);
    sound.samples.push_back(right_[i]);
  }
  // One gain for both channels keeps the panning intact.
  normalizePeak(sound.samples, peak);
  return sound;
}

}  // namespace velmora::soundgen
