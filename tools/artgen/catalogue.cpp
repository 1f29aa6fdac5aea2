/*
 * Turns two fixed tables into named SVG drawings, painting each on a fresh canvas. A product
 * painter's place in its table decides its file name, so reordering the shelves renames the
 * output. Swatches take their name from the table and their colour through a member pointer into
 * the colours passed in.
 */
#include "catalogue.h"

namespace velmora::artgen {
namespace {

// Shelf N of the three palette shops: 1-4 shop A, 5-8 shop B, 9-12 shop C.
constexpr std::array<ProductPainter, 12> kShelves = {
    &brush,    &lipGloss,  &perfume,        &powderCompact,  //
    &creamJar, &creamPot,  &glassJar,       &finishingSpray,  //
    &hairBow,  &nailPolish, &bathTreat,     &handMirror,
};

struct SwatchKind {
  const char* name;
  std::array<Colour, 8> MakeupColours::*colours;
  void (*paint)(Svg&, Colour);
};

constexpr std::array<SwatchKind, 4> kSwatches = {{
    {"blush", &MakeupColours::blush, &blushSwatch},
    {"lens", &MakeupColours::lens, &lensSwatch},
    {"eyeshadow", &MakeupColours::eyeshadow, &eyeshadowSwatch},
    {"lipstick", &MakeupColours::lipstick, &lipstickSwatch},
}};

}  // namespace

std::vector<Drawing> productDrawings() {
  std::vector<Drawing> out;
  for (std::size_t n = 0; n < kShelves.size(); ++n) {
    for (int k = 1; k <= 8; ++k) {
      Svg svg;
      kShelves[n](svg, k);
      // Names count shelves from 1: n = 4 with k = 2 calls creamJar and gives products/palette5_2.
      out.push_back({"products/palette" + std::to_string(n + 1) + "_" + std::to_string(k), svg.finish()});
    }
  }
  return out;
}

std::vector<Drawing> colourDrawings(const MakeupColours& colours) {
  std::vector<Drawing> out;
  for (const auto& kind : kSwatches) {
    for (int k = 1; k <= 8; ++k) {
      // The member pointer picks the kind's array; k = 8 reads index 7, its last.
      const Colour c = (colours.*kind.colours)[static_cast<std::size_t>(k - 1)];
      Svg svg;
      kind.paint(svg, c);
      out.push_back({"colours/" + std::string(kind.name) + "_" + std::to_string(k), svg.finish()});
    }
  }
  return out;
}

}  // namespace velmora::artgen
