#pragma once
// Every generated drawing: the shops' 96 products and the 32 makeup colour swatches.
#include <array>
#include <string>
#include <vector>

#include "colour.h"
#include "svg.h"

namespace velmora::artgen {

struct Drawing {
  std::string name;  // below the output folder, without ".svg", e.g. "products/palette1_3"
  std::string svg;
};

// Product k (1..8) of one shelf.
using ProductPainter = void (*)(Svg&, int k);

// Shop A
void brush(Svg& svg, int k);
void lipGloss(Svg& svg, int k);
void perfume(Svg& svg, int k);
void powderCompact(Svg& svg, int k);
// Shop B, the spa shop
void creamJar(Svg& svg, int k);
void creamPot(Svg& svg, int k);
void glassJar(Svg& svg, int k);
void finishingSpray(Svg& svg, int k);
// Shop C
void hairBow(Svg& svg, int k);
void nailPolish(Svg& svg, int k);
void bathTreat(Svg& svg, int k);
void handMirror(Svg& svg, int k);

// The makeup colours of the colour table, index 0..7 = colour k = 1..8.
struct MakeupColours {
  std::array<Colour, 8> blush, lens, eyeshadow, lipstick;
};

void blushSwatch(Svg& svg, Colour c);
void lensSwatch(Svg& svg, Colour c);
void eyeshadowSwatch(Svg& svg, Colour c);
void lipstickSwatch(Svg& svg, Colour c);

std::vector<Drawing> productDrawings();
std::vector<Drawing> colourDrawings(const MakeupColours& colours);

// The cream inside product k (1..8) of the spa shop's cream shelves: 5 the jars, 6 the pots,
// 7 the glass jars. The spa puts exactly this cream on her face.
Colour creamOf(int shelf, int k);

// The spa: the girl's close-up with her poses and the creams on her face (spa_girl.cpp), and
// the room's props, tools, supply panel, clock and hint arrow (spa_props.cpp). Names are below
// the spa drawing folder, e.g. "girl/base", "props/trolley".
std::vector<Drawing> spaGirlDrawings();
std::vector<Drawing> spaPropDrawings();

// The makeup studio and the dress-up: the girl drawn whole with the makeup layers on her face
// (girl_body.cpp), what she wears from the racks and the accessories (girl_wardrobe.cpp), and
// the studio's room, category buttons and tray (studio_props.cpp). Names are below the
// makeup drawing folder, e.g. "girl/body", "wear/dress_2", "studio/bg2".
std::vector<Drawing> girlBodyDrawings(const MakeupColours& colours);
std::vector<Drawing> girlWardrobeDrawings();
std::vector<Drawing> studioDrawings(const MakeupColours& colours);

}  // namespace velmora::artgen
