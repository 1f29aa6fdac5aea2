#pragma once
// Bodies a misbehaving server sends: noise, pictures that lie about themselves, deep XML.
#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora::testsupport {

// The same noise every run.
inline std::string garbage(std::size_t bytes) {
  std::string out(bytes, '\0');
  std::uint32_t x = 2463534242u;
  for (char& c : out) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = char(x);
  }
  return out;
}

inline std::string repeated(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// A PNG signature and header chunk that claim the size, then noise instead of a picture.
inline std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  png += std::string("\0\0\0\x0dIHDR", 8);
  for (const std::uint32_t side : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png += char((side >> shift) & 0xff);
  png += std::string("\x08\x06\0\0\0", 5);
  png += std::string("\0\0\0\0", 4);  // the check sum, wrong on purpose
  png += garbage(1000);
  return png;
}

// A picture that starts as a PNG of a plausible size and goes on as noise.
inline std::string pngThatDoesNotDecode() { return pngClaiming(400, 300).substr(0, 33) + garbage(3000); }

// Elements each inside the last, `depth` deep, closed or left open.
inline std::string nestedXml(std::size_t depth, bool closed) {
  return "<?xml version=\"1.0\"?>" + repeated("<a>", depth) + (closed ? repeated("</a>", depth) : "");
}

}  // namespace velmora::testsupport
