#pragma once
// The small synthesis kit every sound is built from: a seeded noise source, envelopes,
// one-pole filters and oscillators. Everything is a pure function of its inputs, so the
// generator writes the same bytes on every run.
#include <cstdint>

namespace velmora::soundgen {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Equal-tempered pitch: 69 is A4 = 440 Hz, 60 is middle C.
double midiToHz(double midi);

// White noise from a fixed seed (xorshift32); no clock, no std::random_device.
class Noise {
 public:
  explicit Noise(std::uint32_t seed);
  double next();     // [-1, 1)
  double uniform();  // [0, 1)

 private:
  std::uint32_t state_;
};

// Attack-decay-sustain-release. `gate` is how long the note is held, in seconds; the
// release follows it.
struct Adsr {
  double attack;
  double decay;
  double sustain;
  double release;

  double at(double t, double gate) const;
  double length(double gate) const { return gate + release; }
};

// A short linear rise followed by an exponential fall with time constant `decay`: the
// shape of plucks, bells and clicks.
double pluck(double t, double attack, double decay);

// One-pole low-pass: gentle 6 dB/octave smoothing, enough to take the edge off.
class LowPass {
 public:
  LowPass(double cutoffHz, double rate);
  void setCutoff(double cutoffHz);
  double process(double x);

 private:
  double rate_;
  double coeff_ = 0.0;
  double state_ = 0.0;
};

// One-pole high-pass: what is left after the low-pass takes the lows out.
class HighPass {
 public:
  HighPass(double cutoffHz, double rate);
  double process(double x);

 private:
  LowPass low_;
};

// Oscillators take the phase in cycles, so callers can glide the pitch by integrating it.
double sine(double phase);
// Triangle built from its first odd harmonics: soft, and free of aliasing at our pitches.
double softTriangle(double phase);

}  // namespace velmora::soundgen
