#pragma once
// Sample buffers and the level tools that finish every sound before it is written.
#include <cstddef>
#include <vector>

namespace velmora::soundgen {

using Mono = std::vector<double>;

// A finished sound: interleaved samples in [-1, 1] at a sample rate, 1 or 2 channels.
struct Sound {
  int rate = 44100;
  int channels = 1;
  std::vector<double> samples;
};

std::size_t samplesFor(double seconds, int rate);
double peakOf(const std::vector<double>& samples);
// Scales so the loudest sample sits at `peak` (a linear level, 0.5 is about -6 dBFS).
void normalizePeak(std::vector<double>& samples, double peak);
// Short linear fades so a one-shot starts and ends exactly at silence (no click).
void fadeEdges(Mono& samples, int rate, double inSeconds, double outSeconds);
// Adds `part` into `into` starting at `offset`, growing `into` if needed.
void addAt(Mono& into, const Mono& part, std::size_t offset, double gain);

}  // namespace velmora::soundgen
