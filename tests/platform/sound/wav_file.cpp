/*
 * Turns the bytes of a RIFF/WAVE file into a rate, a channel count and samples scaled to 1.0, or
 * into nothing at the first check that fails. The whole file is read into memory; the 12-byte
 * header is checked, then the chunks are walked in file order. Numbers are put together byte by
 * byte, so the host's byte order does not matter. The format chunk must come before the data
 * chunk, which ends the walk.
 */
#include "wav_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace velmora::test {
namespace {

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::optional<WavFile> readWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The length test comes first because the others read up to byte 12.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0 || le32(bytes.data() + 4) + 8 != bytes.size()) {
    return std::nullopt;
  }
  WavFile wav;
  bool haveFormat = false;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + pos;
    const std::size_t size = le32(chunk + 4);
    if (pos + 8 + size > bytes.size()) return std::nullopt;
    const unsigned char* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || le16(body) != 1 || le16(body + 14) != 16) return std::nullopt;
      wav.channels = le16(body + 2);
      wav.rate = static_cast<int>(le32(body + 4));
      const int blockAlign = le16(body + 12);
      if (wav.channels <= 0 || blockAlign != wav.channels * 2 ||
          le32(body + 8) != static_cast<std::uint32_t>(wav.rate * blockAlign)) {
        return std::nullopt;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat || size % static_cast<std::size_t>(wav.channels * 2) != 0) return std::nullopt;
      wav.samples.reserve(size / 2);
      for (std::size_t i = 0; i < size; i += 2) {
        // Signed before dividing: bytes 00 80 make 32768, which becomes -32768 and then -1.0.
        wav.samples.push_back(static_cast<std::int16_t>(le16(body + i)) / 32768.0);
      }
      return wav;
    }
    // Chunks start on even offsets: a size of 5 moves on by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace velmora::test
