/*
 * Turns durations into sample counts and levels, fades and mixes sample buffers in place, so that
 * sounds can be built in pieces and then combined.
 */
#include "buffer.h"

#include <algorithm>
#include <cmath>

namespace velmora::soundgen {

std::size_t samplesFor(double seconds, int rate) {
  // Rounds to the nearest sample: 0.003 s at 44100 Hz is 132.3, so 132.
  return static_cast<std::size_t>(std::lround(seconds * rate));
}

double peakOf(const std::vector<double>& samples) {
  double peak = 0.0;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

void normalizePeak(std::vector<double>& samples, double peak) {
  const double current = peakOf(samples);
  // An empty or silent buffer is left as it is, since the gain would divide by zero.
  if (current <= 0.0) return;
  const double gain = peak / current;
  for (double& s : samples) s *= gain;
}

void fadeEdges(Mono& samples, int rate, double inSeconds, double outSeconds) {
  const std::size_t n = samples.size();
  const std::size_t in = std::min(n, samplesFor(inSeconds, rate));
  const std::size_t out = std::min(n, samplesFor(outSeconds, rate));
  // A zero-length fade skips the loop, so it never divides by zero.
  for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<double>(i) / static_cast<double>(in);
  for (std::size_t i = 0; i < out; ++i) {
    samples[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
  }
}

void addAt(Mono& into, const Mono& part, std::size_t offset, double gain) {
  if (into.size() < offset + part.size()) into.resize(offset + part.size(), 0.0);
  for (std::size_t i = 0; i < part.size(); ++i) into[offset + i] += gain * part[i];
}

}  // namespace velmora::soundgen
