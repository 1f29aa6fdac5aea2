#pragma once
// A tiny sequencer: tunes are written as short text lines, one step per eighth note.
#include <string_view>
#include <vector>

namespace velmora::soundgen {

struct Note {
  double midi;  // pitch, 60 = middle C
  int start;    // in steps
  int length;   // in steps
};

// "C4", "F#3", "Bb4" -> MIDI pitch. Throws std::invalid_argument on anything else.
double noteToMidi(std::string_view name);

struct Phrase {
  std::vector<Note> notes;
  int endStep = 0;  // the step after the last note or rest
};

// Reads a line such as "E4/2 G4/1 r/1 C5/4": a note (or r for a rest), '/', its length in
// steps. Notes follow each other from `firstStep`. Throws std::invalid_argument on a typo,
// so a wrong tune stops the build instead of sounding wrong.
Phrase parseNotes(std::string_view line, int firstStep = 0);

}  // namespace velmora::soundgen
