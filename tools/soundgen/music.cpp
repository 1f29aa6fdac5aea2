#include "music.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "instruments.h"
#include "loop_mix.h"
#include "sequencer.h"
#include "synth.h"

namespace velmora::soundgen {
namespace {

// Sixteen bars in C major at about 131 beats a minute. One step is an eighth note; the
// step is a whole number of samples so every note lands on an exact sample.
constexpr int kRate = 44100;
constexpr std::size_t kStep = 10080;
constexpr int kStepsPerBar = 8;
constexpr int kBars = 16;

// The tune, one bar a line: a rising call, an answer, then a higher second half that
// turns back to G so the end leads straight into the first bar again.
constexpr std::array<std::string_view, kBars> kMelody = {
    "E4/2 G4/2 C5/2 G4/2",      "B4/2 A4/1 G4/1 D4/4",      "C5/2 B4/1 A4/1 E4/2 A4/2",
    "A4/3 G4/1 F4/2 r/2",       "E4/2 G4/2 C5/2 E5/2",      "D5/2 C5/1 A4/1 F4/4",
    "G4/2 A4/1 B4/1 D5/2 B4/2", "C5/6 r/2",                 "A4/1 A4/1 C5/2 A4/2 F4/2",
    "B4/1 B4/1 D5/2 B4/2 G4/2", "G4/2 E4/2 B4/2 G4/2",      "A4/2 C5/2 E5/4",
    "F5/2 E5/1 D5/1 C5/2 A4/2", "G4/2 E4/1 G4/1 C5/4",      "D5/2 C5/1 B4/1 A4/2 B4/2",
    "D5/4 B4/2 G4/2",
};

struct Chord {
  std::string_view bass;   // root the bass bounces on
  std::string_view fifth;  // the note it bounces to
  std::array<std::string_view, 3> keys;  // close voicing around middle C
};

constexpr Chord kC{"C3", "G2", {"C4", "E4", "G4"}};
constexpr Chord kG{"G2", "D3", {"B3", "D4", "G4"}};
constexpr Chord kAm{"A2", "E3", {"A3", "C4", "E4"}};
constexpr Chord kF{"F2", "C3", {"A3", "C4", "F4"}};
constexpr Chord kEm{"E2", "B2", {"B3", "E4", "G4"}};

constexpr std::array<Chord, kBars> kChords = {kC, kG, kAm, kF, kC, kF, kG, kC,
                                              kF, kG, kEm, kAm, kF, kC, kG, kG};

double stepSeconds(double steps) { return steps * static_cast<double>(kStep) / kRate; }
std::size_t frameOf(int step) { return static_cast<std::size_t>(step) * kStep; }

void addMelody(LoopMix& mix) {
  for (int bar = 0; bar < kBars; ++bar) {
    const Phrase phrase = parseNotes(kMelody[static_cast<std::size_t>(bar)], bar * kStepsPerBar);
    for (const Note& n : phrase.notes) {
      const double hz = midiToHz(n.midi);
      // Slightly detached notes bounce more than legato ones.
      mix.add(leadNote(hz, stepSeconds(n.length - 0.25), kRate), frameOf(n.start), 0.34, -0.15);
      // The music box joins for the second half, an octave up, to lift it.
      if (bar >= kBars / 2) mix.add(bellNote(2.0 * hz, kRate), frameOf(n.start), 0.10, 0.35);
    }
  }
}

void addBassAndChords(LoopMix& mix) {
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[static_cast<std::size_t>(bar)];
    const int first = bar * kStepsPerBar;
    // Oom-pah: root, fifth, root an octave up, fifth, one on each beat.
    const double root = noteToMidi(chord.bass);
    const double fifth = noteToMidi(chord.fifth);
    const std::array<double, 4> line = {root, fifth, root + 12.0, fifth};
    for (int beat = 0; beat < 4; ++beat) {
      const double hz = midiToHz(line[static_cast<std::size_t>(beat)]);
      mix.add(bassNote(hz, stepSeconds(0.8), kRate), frameOf(first + 2 * beat), 0.36, 0.0);
    }
    // Chord plucks on the off-beats two and four.
    for (int beat : {1, 3}) {
      for (std::string_view key : chord.keys) {
        mix.add(keysNote(midiToHz(noteToMidi(key)), stepSeconds(1.5), kRate),
                frameOf(first + 2 * beat), 0.12, 0.3);
      }
    }
  }
}

void addPercussion(LoopMix& mix) {
  const Mono kick = softKick(kRate);
  for (int bar = 0; bar < kBars; ++bar) {
    const int first = bar * kStepsPerBar;
    mix.add(kick, frameOf(first), 0.30, 0.0);
    mix.add(kick, frameOf(first + 4), 0.24, 0.0);
    for (int step = 0; step < kStepsPerBar; ++step) {
      // Off-beat ticks a touch louder, swinging gently from side to side.
      const double gain = step % 2 == 1 ? 0.06 : 0.035;
      const auto seed = static_cast<std::uint32_t>(1000 + first + step);
      mix.add(shakerTick(seed, kRate), frameOf(first + step), gain, step % 2 == 1 ? 0.4 : -0.4);
    }
  }
}

}  // namespace

Sound renderMusic() {
  LoopMix mix(frameOf(kBars * kStepsPerBar), kRate);
  addBassAndChords(mix);
  addMelody(mix);
  addPercussion(mix);
  return mix.finish(0.5);  // about -6 dBFS at the loudest moment
}

}  // namespace velmora::soundgen
