#pragma once
// Pieces many products share: the shadow under them, shine lines, metal and glass, and the
// little decorations (heart, drop, leaf, ...) on labels, lids and bows.
#include <array>
#include <cstddef>
#include <vector>

#include "svg.h"

namespace velmora::artgen {

// A colour written as 0xRRGGBB in a product table.
constexpr Colour rgb(unsigned v) {
  return {static_cast<double>((v >> 16) & 0xFF), static_cast<double>((v >> 8) & 0xFF),
          static_cast<double>(v & 0xFF)};
}

// Row k (1..8) of a shelf's table.
template <class T>
const T& row(const std::array<T, 8>& table, int k) {
  return table[static_cast<std::size_t>(k - 1)];
}

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Colours of the studio that every product may use.
namespace ink {
inline const Colour kPlum = {0x5B, 0x2A, 0x4E};
inline const Colour kWhite = {255, 255, 255};
inline const Colour kGold = {0xFF, 0xD4, 0x5C};
inline const Colour kGoldLight = {0xFF, 0xF0, 0xB8};
inline const Colour kGoldLine = {0xD9, 0x91, 0x2A};
inline const Colour kSilver = {0xE4, 0xE7, 0xF0};
inline const Colour kSilverLight = {0xFF, 0xFF, 0xFF};
inline const Colour kSilverLine = {0x9A, 0xA1, 0xB8};
inline const Colour kGlass = {0xF2, 0xF8, 0xFF};
inline const Colour kGlassLine = {0x8E, 0xA3, 0xC8};
inline const Colour kMirror = {0xCF, 0xEC, 0xFF};
inline const Colour kMirrorLight = {0xF4, 0xFB, 0xFF};
}  // namespace ink

constexpr double kLine = 2.2;  // main outline of a product
constexpr double kThin = 1.6;  // outline of its small parts

enum class Metal { Gold, Silver };
// A soft gradient lit from the top, or from the left when `across`.
std::string metalFill(Svg& svg, Metal m, bool across = false);
Colour metalLine(Metal m);

// Appends a wavy run through `pts` to s (pts[0] is where the outline already is): each
// stretch bulges outwards from an outline that runs clockwise on the screen (y down).
void wavy(Shape& s, const std::vector<Pt>& pts, double bulge);

// Plum at low opacity, for shadows (they do not count towards the product's size).
Paint shadowPaint(double opacity = 0.16);
// The soft shadow a product casts on the shelf, centred under it at height y.
void floorShadow(Svg& svg, double y, double rx);
// A white highlight line; keep it short and on the lit (upper left) side.
void shine(Svg& svg, const Shape& path, double width = 2, double opacity = 0.6);
// The product's body: a soft gradient from a lighter top to the colour, its own outline.
std::string softFill(Svg& svg, Colour c, double lift = 0.35);

enum class Deco { Heart, Drop, Leaf, Star, Flower, Moon, Sparkle, Dots };
// A small decoration of about `size` across, centred on c.
void decoration(Svg& svg, Deco kind, Pt c, double size, Colour colour);

}  // namespace velmora::artgen
