#pragma once
// Decodes the generator's Ogg Vorbis files back for the tests, with libvorbisfile: what a
// player hears, sample for sample, at the length the stream says it has.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

struct DecodedSound {
  int rate = 0;
  int channels = 0;
  std::vector<double> samples;  // interleaved, full scale is 1.0

  std::size_t frames() const { return channels == 0 ? 0 : samples.size() / static_cast<std::size_t>(channels); }
  double seconds() const { return rate == 0 ? 0.0 : static_cast<double>(frames()) / rate; }
  double at(std::size_t frame, int channel) const {
    return samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
  }
};

// Empty if the file is missing, is not Ogg Vorbis, does not decode to the end, or decodes
// to another number of samples than its last granule position announces.
std::optional<DecodedSound> decodeOgg(const std::string& path);

}  // namespace velmora::test
