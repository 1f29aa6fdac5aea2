// The makeup colours as the colour shops show them: a blush pan, a contact lens, an
// eyeshadow pan and a lipstick. The colour's main area is filled with the table's colour
// itself; highlights lie over it as white at part opacity, so the hex stays what you see.
#include <cmath>
#include <string>

#include "catalogue.h"
#include "parts.h"

namespace velmora::artgen {
namespace {

// A soft white glow over the upper left of a shape, fading out before its middle.
Paint glow(Svg& svg, double strength) {
  return {svg.radial({{0, ink::kWhite, strength}, {1, ink::kWhite, 0}}, {0.3, 0.26}, 0.55), "", 0, 1};
}

constexpr Colour kPupil = rgb(0x2A1F33);
constexpr Colour kCase = rgb(0x5B3F6E);

}  // namespace

void blushSwatch(Svg& svg, Colour c) {
  floorShadow(svg, 23.5, 18);
  // the compact, seen from above, with its little clasp
  svg.draw(shapes::roundedRect(10, 6, 3).at(0, -22.5, 1, 1), filled(metalFill(svg, Metal::Gold), ink::kGoldLine, kThin));
  svg.circle({0, 0}, 23, filled(svg.linear(ink::kWhite, rgb(0xFDE7F0)), mix(outlineOf(c), rgb(0xF4C6DA), 0.3), kLine));
  svg.circle({0, 0}, 19.6, stroked(rgb(0xF4C6DA), 1.4));
  // the pressed blush in the table's colour, softly lit
  svg.circle({0, 0}, 17, filled(c, 1.8));
  svg.circle({0, 0}, 17, glow(svg, 0.45));
  svg.draw(shapes::heart().at(4.5, 4.5, 4.5, 4.5), flat(ink::kWhite, 0.22));
  shine(svg, Shape().move({-11.5, -3}).quad({-10.5, -10}, {-4, -12}), 2, 0.6);
}

void lensSwatch(Svg& svg, Colour c) {
  floorShadow(svg, 23.5, 16);
  // the white of the eye
  svg.circle({0, 0}, 23, filled(svg.radial({{0, ink::kWhite}, {1, rgb(0xEEF2FA)}}, {0.45, 0.4}, 0.65), rgb(0xB9C3D9), kLine));
  // the iris in the table's colour, with fine spokes and a darker ring around it
  const double r = 15.5;
  svg.circle({0, 0}, r, filled(c, 2.2));
  for (int i = 0; i < 16; ++i) {
    const double a = (i * 22.5 + 11) * kDegree;
    const double r0 = 7.5, r1 = i % 2 == 0 ? 13.5 : 12;
    svg.line({std::cos(a) * r0, std::sin(a) * r0}, {std::cos(a) * r1, std::sin(a) * r1},
             stroked(i % 2 == 0 ? lighter(c, 0.45) : darker(c, 0.25), 1.1, 0.45));
  }
  svg.circle({0, 0}, r - 1.6, stroked(darker(c, 0.3), 1.2, 0.35));
  svg.circle({0, 0}, 6.2, flat(kPupil));
  // glints
  svg.circle({-5.5, -5.5}, 3.2, flat(ink::kWhite, 0.95));
  svg.circle({5, 4.5}, 1.6, flat(ink::kWhite, 0.8));
}

void eyeshadowSwatch(Svg& svg, Colour c) {
  floorShadow(svg, 24, 18);
  // the little case
  svg.draw(shapes::roundedRect(46, 46, 11).at(0, -1, 1, 1), filled(svg.linear(lighter(kCase, 0.25), kCase), darker(kCase, 0.25), kLine));
  svg.draw(Shape().move({-15, -21}).line({15, -21}), stroked(ink::kWhite, 1.6, 0.35));
  // the pan in the table's colour, a soft sheen over its upper left
  const Shape pan = shapes::roundedRect(35, 35, 8).at(0, -1, 1, 1);
  svg.draw(pan, filled(c, 1.8));
  svg.draw(pan, glow(svg, 0.45));
  for (const Pt& p : {Pt{6, 5}, Pt{-3, 9}, Pt{9, -4}}) svg.circle(p, 0.9, flat(ink::kWhite, 0.7));
  shine(svg, Shape().move({-12, 2}).line({-12, -8}).quad({-12, -12.5}, {-7.5, -12.5}), 2, 0.6);
}

void lipstickSwatch(Svg& svg, Colour c) {
  floorShadow(svg, 24, 13);
  // the bullet in the table's colour, cut at a slant
  Shape bullet;
  bullet.move({-8.5, -3}).line({-8.5, -14}).curve({-8.5, -20}, {-4.5, -24}, {1, -25.5}).quad({8.5, -27.5}, {8.5, -21})
      .line({8.5, -3}).close();
  svg.draw(bullet, filled(c, kLine));
  svg.draw(bullet, glow(svg, 0.45));
  shine(svg, Shape().move({-4.8, -6}).line({-4.8, -16}), 2.2, 0.6);
  // the gold sleeve and the white case below it
  svg.draw(shapes::roundedRect(21, 9, 2).at(0, -0.5, 1, 1), filled(metalFill(svg, Metal::Gold, true), ink::kGoldLine, kLine));
  svg.draw(shapes::roundedRect(25, 20, 4).at(0, 13.5, 1, 1),
           filled(svg.linear({{0, ink::kWhite}, {1, rgb(0xF3EEFF)}}, {0, 0}, {1, 0}), rgb(0xB9A7CF), kLine));
  svg.draw(shapes::roundedRect(25, 4, 1.5).at(0, 6.5, 1, 1), filled(metalFill(svg, Metal::Gold), ink::kGoldLine, kThin));
  svg.circle({0, 15.5}, 2.8, flat(c));
  shine(svg, Shape().move({-8, 11.5}).line({-8, 20}), 2, 0.7);
}

}  // namespace velmora::artgen
