#pragma once
// A stereo mix whose end joins its start: whatever rings past the last sample wraps round
// to the beginning, exactly as it would while the music plays on in a loop. That is what
// makes the background tune loop without a seam or a click.
#include <cstddef>
#include <vector>

#include "buffer.h"

namespace velmora::soundgen {

class LoopMix {
 public:
  LoopMix(std::size_t frames, int rate);

  // Adds a voice at frame `offset`; pan -1 is left, 0 centre, +1 right (equal power).
  void add(const Mono& voice, std::size_t offset, double gain, double pan);
  std::size_t frames() const { return left_.size(); }
  int rate() const { return rate_; }
  // Interleaved stereo, scaled so the loudest sample sits at `peak`.
  Sound finish(double peak) const;

 private:
  int rate_;
  std::vector<double> left_;
  std::vector<double> right_;
};

}  // namespace velmora::soundgen
