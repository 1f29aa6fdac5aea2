/*
 * Turns a text line into timed notes. parseNotes splits it at spaces, hands the part before the
 * slash to noteToMidi and advances a step counter by the length after it. Both use parseCount for
 * digits, and malformed text throws with the offending piece quoted, so no partial phrase is
 * returned.
 */
#include "sequencer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace velmora::soundgen {
namespace {

// Accepts digits only, so a sign is refused and "C-1" throws.
int parseCount(std::string_view digits, std::string_view token) {
  if (digits.empty()) throw std::invalid_argument("missing number in note '" + std::string(token) + "'");
  int value = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      throw std::invalid_argument("bad number in note '" + std::string(token) + "'");
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

double noteToMidi(std::string_view name) {
  // Indexed from A, but octaves start at C, hence A and B sit highest.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
    throw std::invalid_argument("bad note name '" + std::string(name) + "'");
  }
  int semitone = kSemitone[name[0] - 'A'];
  std::string_view rest = name.substr(1);
  if (rest[0] == '#') {
    ++semitone;
    rest.remove_prefix(1);
  } else if (rest[0] == 'b') {
    --semitone;
    rest.remove_prefix(1);
  }
  const int octave = parseCount(rest, name);
  // Bb4 gives 12 * 5 + 11 - 1 = 70.
  return 12.0 * (octave + 1) + semitone;
}

Phrase parseNotes(std::string_view line, int firstStep) {
  Phrase phrase;
  int step = firstStep;
  std::size_t pos = 0;
  while (pos < line.size()) {
    if (line[pos] == ' ') {
      ++pos;
      continue;
    }
    // The last token has no space after it; min turns npos into the line's end.
    const std::size_t end = std::min(line.find(' ', pos), line.size());
    const std::string_view token = line.substr(pos, end - pos);
    pos = end;
    const std::size_t slash = token.find('/');
    if (slash == std::string_view::npos) {
      throw std::invalid_argument("note '" + std::string(token) + "' has no length");
    }
    const int length = parseCount(token.substr(slash + 1), token);
    if (length <= 0) throw std::invalid_argument("note '" + std::string(token) + "' has no length");
    const std::string_view name = token.substr(0, slash);
    // A rest adds no note but still takes time: "E4/2 r/1 C5/4" from 0 starts C5 at 3 and ends at
    // 7.
    if (name != "r") phrase.notes.push_back({noteToMidi(name), step, length});
    step += length;
  }
  phrase.endStep = step;
  return phrase;
}

}  // namespace velmora::soundgen
