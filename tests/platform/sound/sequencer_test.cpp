// The generator's tune notation: a typo must stop the build, not play a wrong note.
#include "sequencer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace velmora::soundgen {
namespace {

TEST(SoundSequencer, ReadsNoteNames) {
  const struct {
    const char* name;
    double midi;
  } kCases[] = {{"C4", 60}, {"A4", 69}, {"B3", 59}, {"F#3", 54}, {"Bb4", 70}, {"C10", 132}, {"G2", 43}};
  for (const auto& c : kCases) EXPECT_EQ(noteToMidi(c.name), c.midi) << c.name;
}

TEST(SoundSequencer, LaysNotesAndRestsEndToEnd) {
  const Phrase phrase = parseNotes("E4/2  r/1 G4/1 C5/4 r/2", 8);
  ASSERT_EQ(phrase.notes.size(), 3u);
  EXPECT_EQ(phrase.notes[0].midi, 64);
  EXPECT_EQ(phrase.notes[0].start, 8);
  EXPECT_EQ(phrase.notes[0].length, 2);
  EXPECT_EQ(phrase.notes[1].start, 11);  // after the rest
  EXPECT_EQ(phrase.notes[2].start, 12);
  EXPECT_EQ(phrase.notes[2].length, 4);
  EXPECT_EQ(phrase.endStep, 18);  // the trailing rest counts
}

TEST(SoundSequencer, RejectsTypos) {
  for (const std::string line : {"E4", "E4/", "E4/0", "H4/2", "E/2", "E4/x", "C#/1", "r2"}) {
    EXPECT_THROW(parseNotes(line), std::invalid_argument) << line;
  }
}

}  // namespace
}  // namespace velmora::soundgen
