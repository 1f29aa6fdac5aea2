#include "colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace velmora::artgen {
namespace {

int digit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

int channel(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

Colour parseHex(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') throw std::invalid_argument("not a #RRGGBB colour: " + std::string(text));
  int v[6];
  for (int i = 0; i < 6; ++i) {
    v[i] = digit(text[static_cast<std::size_t>(i) + 1]);
    if (v[i] < 0) throw std::invalid_argument("not a #RRGGBB colour: " + std::string(text));
  }
  return {static_cast<double>(v[0] * 16 + v[1]), static_cast<double>(v[2] * 16 + v[3]),
          static_cast<double>(v[4] * 16 + v[5])};
}

std::string hex(Colour c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  return buf;
}

Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour lighter(Colour c, double t) { return mix(c, {255, 255, 255}, t); }
Colour darker(Colour c, double t) { return mix(c, {0, 0, 0}, t); }

// The studio's outlines are the fill at about four fifths of its brightness, with the
// blue channel held back a little less so pinks and violets stay clean, not brown.
Colour outlineOf(Colour fill) { return {fill.r * 0.8, fill.g * 0.74, fill.b * 0.82}; }

}  // namespace velmora::artgen
