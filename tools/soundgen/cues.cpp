#include "cues.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "synth.h"

namespace velmora::soundgen {
namespace {

constexpr int kRate = kCueRate;

double timeOf(std::size_t i) { return static_cast<double>(i) / kRate; }

// A bell struck at `hz`: the fundamental rings, the brighter partials fade first.
Mono bell(double hz, double seconds, double ring) {
  Mono out(samplesFor(seconds, kRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double p = hz * t;
    out[i] = pluck(t, 0.002, ring) * sine(p) + 0.3 * pluck(t, 0.002, ring * 0.4) * sine(2.0 * p) +
             0.12 * pluck(t, 0.002, ring * 0.2) * sine(3.0 * p);
  }
  return out;
}

// A clear high ping with a slightly inharmonic overtone, for twinkles and sparkles.
Mono ping(double hz, double seconds, double ring) {
  Mono out(samplesFor(seconds, kRate));
  // Past about 9 kHz the overtone only sounds shrill, so the highest pings go without it.
  const double overtone = 2.76 * hz < 9000.0 ? 0.2 : 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    out[i] = pluck(t, 0.0015, ring) * (sine(hz * t) + overtone * sine(2.76 * hz * t));
  }
  return out;
}

}  // namespace

// btn: a soft, round "bop" when a button is pressed: a sine that drops quickly in pitch.
Mono buttonClick() {
  Mono out(samplesFor(0.12, kRate));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    phase += (330.0 + 520.0 * std::exp(-t / 0.012)) / kRate;
    out[i] = pluck(t, 0.0015, 0.028) * (sine(phase) + 0.2 * sine(2.0 * phase));
  }
  return out;
}

// btns: the finger rolls over a button: a light, high tick of a tiny chime (C7 and G7).
Mono buttonHover() {
  Mono out(samplesFor(0.18, kRate));
  Noise noise(7);
  HighPass crisp(4000.0, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double chime = pluck(t, 0.001, 0.04) * sine(2093.0 * t) +
                         0.4 * pluck(t, 0.001, 0.025) * sine(3136.0 * t);
    out[i] = chime + 0.3 * pluck(t, 0.0005, 0.002) * crisp.process(noise.next());
  }
  return out;
}

// txtsud: a hint card's text appears: a soft two-note door-bell "ding-dong", E5 then C5.
Mono hintCardDing() {
  Mono out(samplesFor(0.9, kRate), 0.0);
  addAt(out, bell(659.26, 0.9, 0.22), 0, 1.0);
  addAt(out, bell(523.25, 0.62, 0.25), samplesFor(0.28, kRate), 1.0);
  out.resize(samplesFor(0.9, kRate));
  return out;
}

// iconsud: an icon pops up: a quick, bright C-major arpeggio up to C7 with a glint on top.
Mono iconSparkle() {
  Mono out(samplesFor(0.6, kRate), 0.0);
  constexpr std::array<double, 4> kArpeggio = {1046.5, 1318.5, 1568.0, 2093.0};
  for (std::size_t n = 0; n < kArpeggio.size(); ++n) {
    addAt(out, ping(kArpeggio[n], 0.6 - 0.06 * n, 0.1), samplesFor(0.06 * n, kRate), 1.0);
  }
  addAt(out, ping(4186.0, 0.3, 0.05), samplesFor(0.2, kRate), 0.35);
  out.resize(samplesFor(0.6, kRate));
  return out;
}

// dreeupsud1: a dreamy, rising shimmer as the girl is dressed up: three slightly detuned
// voices glide up two octaves (G4 to G6), softly wavering, fading in and out.
Mono dreamyRise() {
  const double seconds = 1.3;
  Mono out(samplesFor(seconds, kRate));
  constexpr std::array<double, 3> kDetune = {1.0, 1.0035, 0.9965};
  std::array<double, 3> phase = {0.0, 0.3, 0.6};
  double octavePhase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double hz = 392.0 * std::pow(4.0, std::min(t / 1.1, 1.0));
    double voice = 0.0;
    for (std::size_t v = 0; v < kDetune.size(); ++v) {
      phase[v] += hz * kDetune[v] / kRate;
      voice += sine(phase[v]);
    }
    octavePhase += 2.0 * hz / kRate;
    const double shimmer = 0.75 + 0.25 * sine(7.0 * t);
    const double swell = std::min(t / 0.25, 1.0) * std::min((seconds - t) / 0.4, 1.0);
    out[i] = swell * shimmer * (voice / 3.0 + 0.25 * sine(octavePhase));
  }
  return out;
}

// spray: a short airy "psst" of a perfume or hair spray: high, band-limited noise.
Mono spray() {
  Mono out(samplesFor(0.5, kRate));
  Noise noise(11);
  HighPass airy(2500.0, kRate);
  LowPass soft1(7000.0, kRate);
  LowPass soft2(7000.0, kRate);  // two gentle stages take the hiss off the top
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double level = std::min(t / 0.015, 1.0) * (t < 0.25 ? 1.0 : std::exp(-(t - 0.25) / 0.07));
    out[i] = level * soft2.process(soft1.process(airy.process(noise.next())));
  }
  return out;
}

// clap: a little round of applause: four hand claps, each a burst of mid noise that
// flutters three times before it decays, none quite like the others.
Mono claps() {
  Mono out(samplesFor(1.0, kRate), 0.0);
  constexpr std::array<double, 4> kWhen = {0.0, 0.2, 0.4, 0.62};
  constexpr std::array<double, 4> kGain = {0.8, 0.9, 0.85, 1.0};
  for (std::size_t c = 0; c < kWhen.size(); ++c) {
    Mono clap(samplesFor(0.25, kRate));
    Noise noise(static_cast<std::uint32_t>(100 + c));
    HighPass body(800.0 + 150.0 * static_cast<double>(c), kRate);
    LowPass top1(2600.0, kRate);
    LowPass top2(4000.0, kRate);
    for (std::size_t i = 0; i < clap.size(); ++i) {
      const double t = timeOf(i);
      const double flutter = pluck(t, 0.0005, 0.003) + pluck(t - 0.008, 0.0005, 0.003) +
                             pluck(t - 0.016, 0.0005, 0.004);
      const double level = 0.7 * flutter + pluck(t - 0.02, 0.001, 0.05);
      clap[i] = level * top2.process(top1.process(body.process(noise.next())));
    }
    addAt(out, clap, samplesFor(kWhen[c], kRate), kGain[c]);
  }
  out.resize(samplesFor(1.0, kRate));
  return out;
}

// heater: the warm hood of the spa: a soft low whoosh that swells and settles over a
// gentle 110 Hz hum.
Mono heater() {
  const double seconds = 1.1;
  Mono out(samplesFor(seconds, kRate));
  Noise noise(23);
  LowPass warm1(500.0, kRate);
  LowPass warm2(500.0, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // The air opens up then closes a little: the whoosh.
    const double cutoff = 300.0 + 700.0 * std::sin(kPi * std::min(t / seconds, 1.0));
    warm1.setCutoff(cutoff);
    warm2.setCutoff(cutoff);
    const double air = 3.0 * warm2.process(warm1.process(noise.next()));
    const double hum = 0.25 * (sine(110.0 * t) + 0.3 * sine(220.0 * t) + 0.1 * sine(330.0 * t));
    const double swell = std::min(t / 0.3, 1.0) * std::min((seconds - t) / 0.35, 1.0);
    out[i] = swell * (air + hum);
  }
  return out;
}

// shower2: water from the spa shower: a fluttering band of noise with little droplets
// plinking in it, then a soft tail as it stops.
Mono shower() {
  const double seconds = 1.3;
  Mono out(samplesFor(seconds, kRate));
  Noise noise(31);
  Noise flutterNoise(37);
  HighPass high(1500.0, kRate);
  LowPass low1(6000.0, kRate);
  LowPass low2(8000.0, kRate);
  LowPass flutterSmooth(30.0, kRate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double flutter = 0.7 + 4.0 * flutterSmooth.process(flutterNoise.next());
    const double level = std::min(t / 0.05, 1.0) * (t < 0.8 ? 1.0 : std::exp(-(t - 0.8) / 0.15));
    out[i] = level * flutter * low2.process(low1.process(high.process(noise.next())));
  }
  // Droplets: tiny rising plinks at seeded moments while the water runs.
  Noise drops(41);
  for (int d = 0; d < 25; ++d) {
    const double when = 0.03 + 0.8 * drops.uniform();
    const double hz = 1800.0 + 1700.0 * drops.uniform();
    Mono plink(samplesFor(0.06, kRate));
    double phase = 0.0;
    for (std::size_t i = 0; i < plink.size(); ++i) {
      const double t = timeOf(i);
      phase += hz * (1.0 + 0.6 * t / 0.06) / kRate;
      plink[i] = pluck(t, 0.001, 0.015) * sine(phase);
    }
    addAt(out, plink, samplesFor(when, kRate), 0.35 + 0.3 * drops.uniform());
  }
  out.resize(samplesFor(seconds, kRate));
  return out;
}

// timer1: a little clock: tick, tock, tick, tock, then a bright "ding" when time is up.
Mono timerTicks() {
  Mono out(samplesFor(1.4, kRate), 0.0);
  Noise noise(53);
  for (int k = 0; k < 4; ++k) {
    const double hz = k % 2 == 0 ? 2400.0 : 1600.0;  // tick high, tock low
    const double ring = k % 2 == 0 ? 0.008 : 0.012;
    Mono tick(samplesFor(0.08, kRate));
    HighPass click(3000.0, kRate);
    for (std::size_t i = 0; i < tick.size(); ++i) {
      const double t = timeOf(i);
      tick[i] = pluck(t, 0.0005, ring) * sine(hz * t) +
                0.4 * pluck(t, 0.0002, 0.0015) * click.process(noise.next());
    }
    addAt(out, tick, samplesFor(0.15 * k, kRate), 0.8);
  }
  addAt(out, bell(1318.5, 0.78, 0.25), samplesFor(0.62, kRate), 1.0);
  out.resize(samplesFor(1.4, kRate));
  return out;
}

// effect2: sparkle: a cluster of high twinkles at seeded moments on a pentatonic scale
// from C7 up to C8, like light glinting off something new.
Mono twinkles() {
  Mono out(samplesFor(0.9, kRate), 0.0);
  constexpr std::array<double, 6> kScale = {2093.0, 2349.3, 2637.0, 3136.0, 3520.0, 4186.0};
  Noise pick(61);
  for (int k = 0; k < 12; ++k) {
    const double when = 0.6 * pick.uniform();
    const double hz = kScale[static_cast<std::size_t>(pick.uniform() * kScale.size())];
    const double ring = 0.05 + 0.03 * pick.uniform();
    addAt(out, ping(hz, 0.3, ring), samplesFor(when, kRate), 0.5 + 0.5 * pick.uniform());
  }
  out.resize(samplesFor(0.9, kRate));
  return out;
}

// camera: her look is kept: the two soft clicks of a toy camera's shutter, open and shut,
// then a small bright chime as the picture goes into the album.
Mono cameraShutter() {
  Mono out(samplesFor(0.55, kRate), 0.0);
  Noise noise(23);
  HighPass snap(1800.0, kRate);
  LowPass round(6000.0, kRate);
  for (std::size_t i = 0; i < samplesFor(0.12, kRate); ++i) {
    const double t = timeOf(i);
    const double clicks = pluck(t, 0.0004, 0.006) + 0.8 * pluck(t - 0.07, 0.0004, 0.008);
    out[i] = clicks * round.process(snap.process(noise.next())) +
             0.25 * pluck(t, 0.0008, 0.01) * sine(620.0 * t) + 0.2 * pluck(t - 0.07, 0.0008, 0.012) * sine(480.0 * t);
  }
  addAt(out, ping(1760.0, 0.35, 0.09), samplesFor(0.16, kRate), 0.35);
  addAt(out, ping(2637.0, 0.3, 0.07), samplesFor(0.22, kRate), 0.25);
  out.resize(samplesFor(0.55, kRate));
  return out;
}

}  // namespace velmora::soundgen
