#pragma once
// The voices of the background tune. Each renders one note, release tail included, as a
// mono buffer; `gate` is how long the note is held, in seconds.
#include <cstdint>

#include "buffer.h"

namespace velmora::soundgen {

// Round, flute-like lead: a soft triangle with a little warmth and a late, slight vibrato.
Mono leadNote(double hz, double gate, int rate);
// Music-box bell that doubles the tune an octave up in the second half.
Mono bellNote(double hz, int rate);
// Soft electric-piano pluck for the off-beat chords.
Mono keysNote(double hz, double gate, int rate);
// Short, round bass note for the bouncing root-fifth line.
Mono bassNote(double hz, double gate, int rate);
// A soft thump on the strong beats, felt more than heard.
Mono softKick(int rate);
// A quiet shaker tick from filtered noise; the seed varies each tick a little.
Mono shakerTick(std::uint32_t seed, int rate);

}  // namespace velmora::soundgen
