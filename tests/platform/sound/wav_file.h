#pragma once
// Reads the generator's WAV files back for the tests: 16-bit PCM only, anything else is
// reported as not valid.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

struct WavFile {
  int rate = 0;
  int channels = 0;
  std::vector<double> samples;  // interleaved, full scale is 1.0

  std::size_t frames() const { return channels == 0 ? 0 : samples.size() / static_cast<std::size_t>(channels); }
  double seconds() const { return rate == 0 ? 0.0 : static_cast<double>(frames()) / rate; }
  double at(std::size_t frame, int channel) const {
    return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
  }
};

// Empty if the file is missing or is not a well-formed 16-bit PCM WAV.
std::optional<WavFile> readWav(const std::string& path);

}  // namespace velmora::test
