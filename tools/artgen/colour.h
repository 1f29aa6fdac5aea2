#pragma once
// Colours as the drawings use them: parsed from and written as #RRGGBB.
#include <string>
#include <string_view>

namespace velmora::artgen {

struct Colour {
  double r = 0, g = 0, b = 0;  // 0..255
};

// "#RRGGBB" (either case); throws std::invalid_argument on anything else.
Colour parseHex(std::string_view hex);
std::string hex(Colour c);  // upper case, as the colour table writes them

Colour mix(Colour a, Colour b, double t);  // t = 0 gives a, 1 gives b
Colour lighter(Colour c, double t);        // towards white
Colour darker(Colour c, double t);         // towards black
// The outline colour of a fill: one shade darker, the way the hand-drawn art does it.
Colour outlineOf(Colour fill);

}  // namespace velmora::artgen
