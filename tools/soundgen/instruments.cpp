/*
 * Renders single notes and drum hits by computing each sample as a level over time multiplied by a
 * tone or by filtered noise. Voices of steady pitch take their phase straight from time, while
 * those whose pitch moves add it up sample by sample. Each call fills its own buffer and keeps
 * nothing for the next.
 */
#include "instruments.h"

#include <cmath>

#include "synth.h"

namespace velmora::soundgen {

Mono leadNote(double hz, double gate, int rate) {
  const Adsr env{0.012, 0.18, 0.6, 0.16};
  Mono out(samplesFor(env.length(gate), rate));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // Vibrato fades in after the attack so short notes stay clean.
    const double depth = 0.003 * std::min(1.0, std::max(0.0, (t - 0.15) / 0.2));
    // Phase counts cycles, so adding hz / rate per sample keeps the wave continuous while the
    // vibrato bends the pitch by at most about 0.3 percent.
    phase += hz * (1.0 + depth * sine(5.5 * t)) / rate;
    const double tone = softTriangle(phase) + 0.18 * sine(2.0 * phase);
    out[i] = env.at(t, gate) * tone;
  }
  return out;
}

Mono bellNote(double hz, int rate) {
  Mono out(samplesFor(0.9, rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double p = hz * t;
    // A bar bell's partials are not harmonic; the upper ones die away first.
    out[i] = pluck(t, 0.002, 0.22) * sine(p) + 0.25 * pluck(t, 0.002, 0.06) * sine(2.76 * p) +
             0.08 * pluck(t, 0.002, 0.03) * sine(5.4 * p);
  }
  // The zero fade-in leaves the attack untouched; the fade-out takes the last sample to exactly
  // zero.
  fadeEdges(out, rate, 0.0, 0.05);
  return out;
}

Mono keysNote(double hz, double gate, int rate) {
  const double release = 0.08;
  Mono out(samplesFor(gate + release, rate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double p = hz * t;
    const double body = sine(p) + 0.45 * pluck(t, 0.0, 0.12) * sine(2.0 * p);
    // Falls in a straight line to zero at the buffer's end: with a gate of 0.5 s, t = 0.54 gives
    // 0.5.
    const double off = t < gate ? 1.0 : 1.0 - (t - gate) / release;
    out[i] = pluck(t, 0.005, 0.35) * off * body;
  }
  return out;
}

Mono bassNote(double hz, double gate, int rate) {
  const Adsr env{0.006, 0.12, 0.45, 0.07};
  Mono out(samplesFor(env.length(gate), rate));
  LowPass smooth(900.0, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] = env.at(t, gate) * smooth.process(softTriangle(hz * t));
  }
  return out;
}

Mono softKick(int rate) {
  Mono out(samplesFor(0.3, rate));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The pitch drops from 150 Hz towards 55 Hz; after 0.03 s it is about 90 Hz.
    phase += (55.0 + 95.0 * std::exp(-t / 0.03)) / rate;
    out[i] = pluck(t, 0.003, 0.09) * sine(phase);
  }
  fadeEdges(out, rate, 0.0, 0.03);
  return out;
}

Mono shakerTick(std::uint32_t seed, int rate) {
  Mono out(samplesFor(0.08, rate));
  Noise noise(seed);
  HighPass airy(5000.0, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] = pluck(t, 0.003, 0.025) * airy.process(noise.next());
  }
  fadeEdges(out, rate, 0.0, 0.02);
  return out;
}

}  // namespace velmora::soundgen
