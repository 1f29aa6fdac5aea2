/*
 * Builds the whole WAV file in memory, a 44-byte header followed by the samples as 16-bit
 * integers, then writes it out in one go.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace velmora::soundgen {
namespace {

// WAV is little-endian whatever the machine, so bytes are put down one by one.
void put16(std::vector<char>& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::vector<char>& out, std::uint32_t v) {
  // Low half first: 0x12345678 goes out as 78 56 34 12.
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Copies exactly four characters and no terminating null, hence the space that pads "fmt ".
void putTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool writeWav(const std::string& path, const Sound& sound) {
  const auto channels = static_cast<std::uint32_t>(sound.channels);
  const auto rate = static_cast<std::uint32_t>(sound.rate);
  const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts only what follows this field: 44 header bytes less the first 8, plus the samples.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, rate);
  put32(out, rate * channels * 2);
  put16(out, channels * 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (double s : sound.samples) {
    // Scaling by 32767 keeps +1.0 within int16_t, where 32768 would not fit; -1.0 becomes -32767.
    const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    put16(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xFFFF);
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open also ends up false here, as write does nothing on a failed stream.
  return static_cast<bool>(file);
}

}  // namespace velmora::soundgen
