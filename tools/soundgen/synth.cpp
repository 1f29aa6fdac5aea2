/*
 * Computes sounds one sample at a time. Envelopes and oscillators depend on their arguments alone,
 * while Noise and the filters carry state between calls, so the order and number of those calls
 * shape the result.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace velmora::soundgen {

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Xorshift maps zero to zero for good, so seed 0 is replaced.
Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

double Noise::uniform() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 4294967296.0;
}

double Noise::next() { return uniform() * 2.0 - 1.0; }

double Adsr::at(double t, double gate) const {
  if (t < 0.0) return 0.0;
  // Level reached while held; the release starts from there, even if the gate was short.
  auto held = [this](double u) {
    // With attack 0 this test fails and the division is skipped; decay works likewise.
    if (u < attack) return u / attack;
    const double d = u - attack;
    if (d < decay) return 1.0 - (1.0 - sustain) * (d / decay);
    return sustain;
  };
  if (t < gate) return held(t);
  const double r = t - gate;
  if (r >= release) return 0.0;
  // With attack 0.1 and gate 0.05 the release falls from 0.5, not from sustain.
  return held(gate) * (1.0 - r / release);
}

double pluck(double t, double attack, double decay) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

LowPass::LowPass(double cutoffHz, double rate) : rate_(rate) { setCutoff(cutoffHz); }

void LowPass::setCutoff(double cutoffHz) {
  // Stays below half the sample rate: at 44100 the ceiling is 19845 Hz.
  const double hz = std::clamp(cutoffHz, 1.0, rate_ * 0.45);
  coeff_ = 1.0 - std::exp(-kTwoPi * hz / rate_);
}

double LowPass::process(double x) {
  state_ += coeff_ * (x - state_);
  return state_;
}

HighPass::HighPass(double cutoffHz, double rate) : low_(cutoffHz, rate) {}

// Advances the inner low-pass, so call it once per sample.
double HighPass::process(double x) { return x - low_.process(x); }

double sine(double phase) { return std::sin(kTwoPi * phase); }

// At phase 0.25 all four terms add up, peaking near 0.95.
double softTriangle(double phase) {
  // Odd harmonics at 1/n^2 with alternating sign, as a triangle, cut after the 7th.
  return (8.0 / (kPi * kPi)) * (sine(phase) - sine(3.0 * phase) / 9.0 + sine(5.0 * phase) / 25.0 -
                                sine(7.0 * phase) / 49.0);
}

}  // namespace velmora::soundgen
