// Shop B's shelves (the spa shop): face-cream jars, squat pots, glass jars with a scoop,
// and finishing sprays. The spa later puts the creams on her face, so the cream's own
// colour shows on every jar.
#include <cmath>
#include <string>
#include <vector>

#include "catalogue.h"
#include "parts.h"

namespace velmora::artgen {
namespace {

// ---------------------------------------------------------------- round jars, screw lids

struct JarKind {
  // The lid overlaps the body by 1, so a jar stands bodyH + lidH - 1 high. cream is also what
  // creamOf reports for this shelf, so a change here recolours more than the drawing.
  double halfW, bodyH, lidH;
  bool domedLid;
  Colour lid, cream;
  Deco deco;
};

constexpr std::array<JarKind, 8> kJars = {{
    {20, 19, 12, false, rgb(0xFF5C9A), rgb(0xFFD6E6), Deco::Heart},
    {18, 22, 10, true, rgb(0x2EC4B6), rgb(0xCFF3E6), Deco::Leaf},
    {21, 17, 13, false, rgb(0x8A5CF6), rgb(0xE6DAFF), Deco::Star},
    {19, 20, 11, true, rgb(0xFFB830), rgb(0xFFF0C2), Deco::Flower},
    {20, 21, 10, false, rgb(0xFF7A59), rgb(0xFFDCCB), Deco::Drop},
    {21, 18, 12, true, rgb(0x3C8DDE), rgb(0xD8ECFF), Deco::Moon},
    {18, 21, 12, false, rgb(0x4FBF8F), rgb(0xD9F5E3), Deco::Sparkle},
    {20, 18, 11, true, rgb(0xC2185B), rgb(0xFFD0DD), Deco::Dots},
}};

// ---------------------------------------------------------------- squat pots, open

enum class Label { Flower, Leaf, Daisy, Sprig, Tulip, Clover };

// The pots share one set of measures in creamPot; a row changes just the colours and the label.
struct PotKind {
  Colour pot, cream;
  Label label;
  Colour labelInk;
};

constexpr std::array<PotKind, 8> kPots = {{
    {rgb(0x2EC4B6), rgb(0xFFC2D9), Label::Flower, rgb(0xFF5C9A)},
    {rgb(0xFF86B5), rgb(0xBDEBD3), Label::Leaf, rgb(0x4FBF8F)},
    {rgb(0xFFB830), rgb(0xD9C7FF), Label::Daisy, rgb(0xA77EFF)},
    {rgb(0x8A5CF6), rgb(0xFFE79A), Label::Sprig, rgb(0x4FBF8F)},
    {rgb(0x5AB4F0), rgb(0xFFC9B0), Label::Tulip, rgb(0xFF7A59)},
    {rgb(0xFF7A59), rgb(0xFFF6EC), Label::Clover, rgb(0x2FA86B)},
    {rgb(0x4FBF8F), rgb(0xFFB8CF), Label::Flower, rgb(0xFFB830)},
    {rgb(0xE56B8C), rgb(0xBFE2FF), Label::Leaf, rgb(0x2EC4B6)},
}};

// c is the centre of the white disc, and the motifs are sized for its radius of 6.8. A larger disc
// does not enlarge them.
void potLabel(Svg& svg, Label label, Pt c, Colour inkColour) {
  const Paint paint = filled(inkColour, 1.2);
  switch (label) {
    case Label::Flower:
      svg.draw(shapes::flower(5, 0.45).at(c.x, c.y, 4.6, 4.6), paint);
      svg.circle(c, 1.6, flat(ink::kGold));
      break;
    case Label::Leaf:
      svg.draw(shapes::leaf().at(c.x - 1.6, c.y, 2.6, 4.6, -30), paint);
      svg.draw(shapes::leaf().at(c.x + 1.8, c.y + 0.4, 2.4, 4.2, 35), paint);
      break;
    case Label::Daisy:
      svg.draw(shapes::flower(8, 0.55).at(c.x, c.y, 4.8, 4.8), paint);
      svg.circle(c, 1.8, flat(ink::kGold));
      break;
    case Label::Sprig:
      svg.line({c.x, c.y + 4.5}, {c.x, c.y - 3.5}, stroked(outlineOf(inkColour), 1.2));
      for (double dy : {-2.2, 1.2})
        for (double side : {-1.0, 1.0})
          svg.draw(shapes::leaf().at(c.x + side * 2, c.y + dy, 1.4, 2.6, side * 50), paint);
      break;
    case Label::Tulip:
      svg.line({c.x, c.y + 4.5}, {c.x, c.y}, stroked(rgb(0x2FA86B), 1.2));
      // The tulip is drawn around its own (0, 0), then enlarged by 1.15 and moved into place. It
      // reaches below c.y, where the stem begins, and being painted second it covers the stem's
      // top.
      svg.draw(Shape().move({-3, -3}).line({-1.5, -1.2}).line({0, -3.2}).line({1.5, -1.2}).line({3, -3})
                   .curve({3.2, 0.5}, {2, 1.6}, {0, 1.6}).curve({-2, 1.6}, {-3.2, 0.5}, {-3, -3}).close()
                   .at(c.x, c.y - 0.5, 1.15, 1.15),
               paint);
      break;
    case Label::Clover:
      // Three hearts, 120 degrees apart, sit 2.2 from the centre, starting straight above it; the
      // one at 30 degrees is moved by (1.9, 1.1). Their turn grows with the same angle, so each
      // stands the same way towards the centre.
      for (double deg : {-90.0, 30.0, 150.0}) {
        const double a = deg * kDegree;
        svg.draw(shapes::heart().at(c.x + std::cos(a) * 2.2, c.y + std::sin(a) * 2.2, 2.4, 2.4, deg + 90 + 180), paint);
      }
      break;
  }
}

// ---------------------------------------------------------------- glass jars with a scoop

enum class Glass { Round, Tall, Hexagon };

struct GlassKind {
  Glass shape;
  Colour cream, rim;  // the scoop is a paler rim colour
  Deco deco;
};

constexpr std::array<GlassKind, 8> kGlassJars = {{
    {Glass::Round, rgb(0xFFA6C6), rgb(0xFFB830), Deco::Heart},
    {Glass::Tall, rgb(0xA6E2C6), rgb(0xFF5C9A), Deco::Drop},
    {Glass::Hexagon, rgb(0xCDB6FF), rgb(0x2EC4B6), Deco::Star},
    {Glass::Round, rgb(0xFFD870), rgb(0x8A5CF6), Deco::Leaf},
    {Glass::Tall, rgb(0xFFB796), rgb(0x3C8DDE), Deco::Flower},
    {Glass::Hexagon, rgb(0xA8D6FF), rgb(0xFF7A59), Deco::Sparkle},
    {Glass::Round, rgb(0xB0E8C8), rgb(0xE0245E), Deco::Moon},
    {Glass::Tall, rgb(0xFFC2DC), rgb(0x4FBF8F), Deco::Dots},
}};

// With in = 0 this is the outside of the glass; a positive value shrinks it by that much on each
// side. The corner radius shrinks too, to keep the wall even: Round at 2.6 gives 28.8 by 21.8 with
// a radius of 9.4 instead of 12.
Shape glassOutline(Glass g, double cy, double in) {
  switch (g) {
    case Glass::Round:
      return shapes::roundedRect(34 - 2 * in, 27 - 2 * in, 12 - in).at(0, cy, 1, 1);
    case Glass::Tall:
      return shapes::roundedRect(26 - 2 * in, 31 - 2 * in, 6 - in * 0.6).at(0, cy, 1, 1);
    case Glass::Hexagon: {
      // The points form a 32 by 29 box with its four corners cut off. The cut stays 5 when the box
      // shrinks, so an inset of 2.6 leaves about 3.7 of glass along the slanted edges. cy goes
      // straight into the points here, so no at() follows.
      const double w = 16 - in, h = 14.5 - in, cut = 5;
      return shapes::polygon({{-w + cut, cy - h}, {w - cut, cy - h}, {w, cy - h + cut}, {w, cy + h - cut},
                              {w - cut, cy + h}, {-w + cut, cy + h}, {-w, cy + h - cut}, {-w, cy - h + cut}});
    }
  }
  // Reached only by a value outside the enumerators; the result is then an outline with no
  // segments.
  return {};
}

// These repeat half the sizes written in glassOutline, such as 31 / 2 = 15.5 for Tall. Change them
// together, or the rim, shadow and scoop will no longer meet the glass.
double glassHalfHeight(Glass g) { return g == Glass::Tall ? 15.5 : g == Glass::Round ? 13.5 : 14.5; }
double glassHalfWidth(Glass g) { return g == Glass::Tall ? 13 : g == Glass::Round ? 17 : 16; }

// ---------------------------------------------------------------- finishing sprays

enum class Bottle { Cylinder, Slim, Shoulder, Bulb, Square, Taper, Oval, Waist };

// The collar metal also colours the pump's stem, and the tint gives the glass, the mist and the
// press head their shades.
struct SprayKind {
  Bottle bottle;
  Colour tint;
  Metal collar;
};

constexpr std::array<SprayKind, 8> kSprays = {{
    {Bottle::Cylinder, rgb(0xFF86B5), Metal::Silver},
    {Bottle::Bulb, rgb(0x2EC4B6), Metal::Gold},
    {Bottle::Slim, rgb(0xA77EFF), Metal::Silver},
    {Bottle::Square, rgb(0xFFB830), Metal::Silver},
    {Bottle::Taper, rgb(0x5AB4F0), Metal::Gold},
    {Bottle::Shoulder, rgb(0xFF7A59), Metal::Silver},
    {Bottle::Waist, rgb(0x4FBF8F), Metal::Gold},
    {Bottle::Oval, rgb(0xE56B8C), Metal::Gold},
}};

// The puff of mist, from the nozzle's tip: a little puff, a soft cloud, a few droplets.
constexpr Pt kDroplets[] = {{-5.5, -5}, {-21.5, -7.5}, {-21, 7}, {-6, 5}};

Shape mistCloud(Pt c, double rx, double ry) {
  std::vector<Pt> rim;
  for (int i = 0; i <= 9; ++i) {
    // Ten points at 40 degree steps make nine bulges, and the last, at 540 degrees, falls on the
    // first. The ring is therefore complete before close(), without a straight edge.
    const double a = (180.0 + i * 40.0) * kDegree;
    rim.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
  Shape s;
  s.move(rim[0]);
  wavy(s, rim, 0.42);
  s.close();
  return s;
}

// The bottle's body below its neck at y0, standing on y = 22; returns its half width.
Shape sprayBody(Bottle b, double y0, double& halfW) {
  // Floor level for the bottles. finishingSpray writes the same 22 again to place the label and
  // the shine, so both places must change together. With the neck at -6, h is 28.
  const double y1 = 22;
  const double h = y1 - y0;
  // Each case sets halfW as well as returning the outline, and the number must match the widest
  // part drawn, since the shadow, the label and the shine are measured from it.
  switch (b) {
    case Bottle::Cylinder:
      halfW = 10;
      return shapes::roundedRect(20, h, 4).at(0, y0 + h / 2, 1, 1);
    case Bottle::Slim:
      halfW = 7.5;
      return shapes::roundedRect(15, h, 4).at(0, y0 + h / 2, 1, 1);
    case Bottle::Square:
      halfW = 12;
      return shapes::roundedRect(24, h, 3).at(0, y0 + h / 2, 1, 1);
    case Bottle::Bulb:
      halfW = 12.5;
      // The neck opens from 4 to 12.5 within 6 units, the sides run straight down to 58% of the
      // height, and two wide curves then form the bottom. The left side is the right one in
      // reverse order with x negated.
      return Shape().move({-4, y0}).line({4, y0}).curve({6, y0 + 5}, {12.5, y0 + 6}, {12.5, y0 + h * 0.58})
          .curve({12.5, y1 - 1}, {8, y1}, {0, y1}).curve({-8, y1}, {-12.5, y1 - 1}, {-12.5, y0 + h * 0.58})
          .curve({-12.5, y0 + 6}, {-6, y0 + 5}, {-4, y0}).close();
    case Bottle::Shoulder:
      halfW = 11;
      return Shape().move({-5, y0}).line({5, y0}).curve({9, y0}, {11, y0 + 2}, {11, y0 + 7}).line({11, y1 - 3})
          .quad({11, y1}, {8, y1}).line({-8, y1}).quad({-11, y1}, {-11, y1 - 3}).line({-11, y0 + 7})
          .curve({-11, y0 + 2}, {-9, y0}, {-5, y0}).close();
    case Bottle::Taper:
      halfW = 12;
      // The sides are straight lines from 6 at the neck to 12 near the foot, so halfW = 12 holds
      // only at the bottom.
      return Shape().move({-6, y0}).line({6, y0}).line({12, y1 - 3}).quad({12, y1}, {9, y1}).line({-9, y1})
          .quad({-12, y1}, {-12, y1 - 3}).close();
    case Bottle::Oval:
      halfW = 11.5;
      return shapes::circle().at(0, y0 + h / 2, 11.5, h / 2);
    case Bottle::Waist:
      halfW = 11;
      // The waist is narrowest at 55% of the height, where the half width drops from 11 to 7.
      // finishingSpray centres its label at that same 55%.
      return Shape().move({-8, y0}).line({8, y0}).quad({11, y0}, {11, y0 + 4})
          .curve({11, y0 + h * 0.4}, {7, y0 + h * 0.45}, {7, y0 + h * 0.55})
          .curve({7, y0 + h * 0.65}, {11, y0 + h * 0.7}, {11, y1 - 4}).quad({11, y1}, {8, y1}).line({-8, y1})
          .quad({-11, y1}, {-11, y1 - 4}).curve({-11, y0 + h * 0.7}, {-7, y0 + h * 0.65}, {-7, y0 + h * 0.55})
          .curve({-7, y0 + h * 0.45}, {-11, y0 + h * 0.4}, {-11, y0 + 4}).quad({-11, y0}, {-8, y0}).close();
  }
  halfW = 10;
  return {};
}

}  // namespace

void creamJar(Svg& svg, int k) {
  const JarKind& j = row(kJars, k);
  // The foot is fixed and the heights build upwards from it. In the first row top = 1 and lidTop =
  // -10; the added 1 makes the lid overlap the body.
  const double bottom = 20, top = bottom - j.bodyH, lidTop = top - j.lidH + 1;
  floorShadow(svg, bottom + 1, j.halfW + 3);
  // jar: cream-coloured, lighter at the top, with a softly rounded base
  svg.draw(shapes::roundedRect(j.halfW * 2, j.bodyH, 7).at(0, top + j.bodyH / 2, 1, 1),
           filled(softFill(svg, j.cream, 0.5), outlineOf(j.cream), kLine));
  // label with its little decoration
  const double ly = top + j.bodyH * 0.55;
  svg.ellipse({0, ly}, j.halfW * 0.55, j.bodyH * 0.3, filled(hex(ink::kWhite), mix(j.cream, j.lid, 0.35), 1.4));
  // The size follows the body so that the motif stays within the label, but never exceeds 9: a
  // body 17 high gives 8.16, while one 19 high would give 9.12 and is held at 9.
  decoration(svg, j.deco, {0, ly}, std::min(9.0, j.bodyH * 0.48), j.lid);
  shine(svg, Shape().move({-j.halfW + 3.5, top + 4}).line({-j.halfW + 3.5, bottom - 6}), 2, 0.7);
  // screw lid with its ridges
  const double lw = j.halfW + 1.5;
  Shape lid;
  if (j.domedLid) {
    // Both controls are 1.5 above lidTop, which brings the middle of the dome to about lidTop
    // itself. Its skirt ends at top + 2.5, as the flat lid does, so both kinds hide the upper edge
    // of the jar.
    lid.move({-lw, top + 1}).line({-lw, lidTop + 4}).curve({-lw, lidTop - 1.5}, {lw, lidTop - 1.5}, {lw, lidTop + 4})
        .line({lw, top + 1}).quad({lw, top + 2.5}, {lw - 1.5, top + 2.5}).line({-lw + 1.5, top + 2.5})
        .quad({-lw, top + 2.5}, {-lw, top + 1}).close();
  } else {
    lid = shapes::roundedRect(lw * 2, j.lidH + 1.5, 3).at(0, lidTop + (j.lidH + 1.5) / 2, 1, 1);
  }
  svg.draw(lid, filled(softFill(svg, j.lid, 0.35), outlineOf(j.lid), kLine));
  // Ridges stand 4 apart, starting 4 in from the left; the limit keeps the last one more than 2
  // from the right edge. For lw = 21.5 they run from -17.5 to 18.5, ten in all. They cover the
  // lower half of the lid and so stay clear of the dome.
  for (double x = -lw + 4; x < lw - 2; x += 4)
    svg.line({x, top - 0.5}, {x, top - j.lidH * 0.5}, stroked(outlineOf(j.lid), 1, 0.45));
  shine(svg, Shape().move({-lw + 4, lidTop + 2.5}).line({-lw * 0.2, lidTop + (j.domedLid ? 1 : 2.5)}), 1.8, 0.7);
}

void creamPot(Svg& svg, int k) {
  const PotKind& p = row(kPots, k);
  const double rim = 2, bottom = 20, w = 21;
  floorShadow(svg, bottom + 1, w + 1);
  // the cream, heaped up in soft waves above the rim with a little peak
  const Colour creamLine = mix(outlineOf(p.cream), p.pot, 0.45);
  // The heap is one outline in three parts: waves up to (-2, rim - 10), two curves that form the
  // peak, and waves down again. Each part must end exactly where the next list begins. The flat
  // base at rim + 1 is hidden later by the rim band, which spans 0 to 6.
  Shape heap;
  heap.move({-17, rim + 1});
  wavy(heap, {{-17, rim + 1}, {-14, rim - 5}, {-6.5, rim - 8.5}, {-2, rim - 10}}, 0.22);
  heap.curve({-2, rim - 14}, {1, rim - 16.5}, {3.5, rim - 17}).curve({2.5, rim - 14.5}, {4.5, rim - 12}, {5.5, rim - 10});
  wavy(heap, {{5.5, rim - 10}, {9, rim - 8}, {14, rim - 5}, {17, rim + 1}}, 0.22);
  heap.close();
  svg.draw(heap, filled(svg.radial({{0, lighter(p.cream, 0.55)}, {1, p.cream}}, {0.4, 0.3}, 0.8), creamLine, kLine));
  svg.draw(Shape().move({-10, rim - 3}).quad({-2, rim - 6.5}, {9, rim - 3.5}), stroked(creamLine, 1.2, 0.7));
  // squat pot, a little narrower at the foot, and its rim
  Shape pot;
  // The top edge is left straight because the rim band is painted over it. The sides curve in from
  // 21 to a flat foot 14 wide on each side.
  pot.move({-w, rim}).line({w, rim}).curve({w, rim + 9}, {w - 2, bottom}, {w - 7, bottom}).line({-w + 7, bottom})
      .curve({-w + 2, bottom}, {-w, rim + 9}, {-w, rim}).close();
  svg.draw(pot, filled(softFill(svg, p.pot, 0.3), outlineOf(p.pot), kLine));
  svg.draw(shapes::roundedRect(w * 2 + 3, 6, 3).at(0, rim + 1, 1, 1),
           filled(softFill(svg, lighter(p.pot, 0.2), 0.4), outlineOf(p.pot), kLine));
  // the round label
  const Pt lc{0, rim + 10};
  svg.circle(lc, 6.8, filled(hex(ink::kWhite), mix(p.pot, ink::kWhite, 0.3), 1.4));
  potLabel(svg, p.label, lc, p.labelInk);
  shine(svg, Shape().move({-w + 4, rim + 6}).quad({-w + 5, rim + 11}, {-w + 8, rim + 14}), 2, 0.6);
}

void glassJar(Svg& svg, int k) {
  const GlassKind& g = row(kGlassJars, k);
  const double hh = glassHalfHeight(g.shape), hw = glassHalfWidth(g.shape);
  // Measuring up from a foot at 22 lets jars of different heights stand level: Round gets cy = 8.5
  // and top = -5, Tall gets 6.5 and -9.
  const double cy = 22 - hh, top = cy - hh;
  floorShadow(svg, 23, hw + 2);
  // the scoop, stuck in the cream and leaning out over the rim
  svg.push(place(hw * 0.35, top + 4, 1, 1, 28));
  const Paint scoop = filled(hex(lighter(g.rim, 0.55)), outlineOf(g.rim), kThin);
  svg.draw(shapes::roundedRect(3.8, 22, 1.9).at(0, -8, 1, 1), scoop);
  svg.draw(shapes::circle().at(0, -19, 3.6, 4.1), scoop);
  // Ends the scoop's tilt; without it the jar would lean as well.
  svg.pop();
  // glass, cream inside up to about two thirds, then the rim ring
  svg.draw(glassOutline(g.shape, cy, 0), filled(hex(ink::kGlass), ink::kGlassLine, kLine));
  // Two stops at 0.3 give the cream a sharp, level surface. In the Round jar the inner outline is
  // 21.8 high, so the cream starts about 9.1 below the top of the glass.
  svg.draw(glassOutline(g.shape, cy, 2.6),
           {svg.linear({{0, g.cream, 0}, {0.3, g.cream, 0}, {0.3, lighter(g.cream, 0.45)}, {1, g.cream}}), "", 0, 1});
  decoration(svg, g.deco, {0, cy + hh * 0.35}, 8, mix(g.rim, ink::kWhite, 0.15));
  svg.draw(shapes::roundedRect(hw * 2 - 4, 5, 2.5).at(0, top + 1, 1, 1), filled(softFill(svg, g.rim, 0.35), outlineOf(g.rim), kLine));
  shine(svg, Shape().move({-hw + 4, top + 8}).line({-hw + 4, cy + hh - 6}), 2.2, 0.8);
}

void finishingSpray(Svg& svg, int k) {
  const SprayKind& s = row(kSprays, k);
  const double neck = -6;
  double halfW = 10;
  // This must come before the shadow, the label and the shine, because it fills in halfW.
  const Shape body = sprayBody(s.bottle, neck, halfW);
  floorShadow(svg, 23, halfW + 2);
  // a puff of mist from the nozzle, up and to the left
  const Colour mist = lighter(s.tint, 0.75);
  const Paint mistPaint = filled(hex(mist), lighter(s.tint, 0.3), 1.2);
  // Half a unit beyond the end of the nozzle, which is at x = -10, and about midway between its
  // edges at -20 and -16.5. The cloud, the small puff and the droplets are offsets from this
  // point, so they move together if the pump changes.
  const Pt puff{-10.5, -18.2};  // the nozzle's tip
  // The cloud's right edge reaches about x = -16, just where the small puff drawn next has its
  // left edge, so the two touch to form a trail.
  svg.draw(mistCloud({puff.x - 12.5, puff.y - 0.5}, 7, 6), mistPaint);
  svg.circle({puff.x - 3.2, puff.y}, 2.3, mistPaint);
  svg.circle({puff.x - 14.5, puff.y - 2.5}, 1.8, flat(ink::kWhite, 0.9));
  for (const Pt& d : kDroplets) svg.circle({puff.x + d.x, puff.y + d.y}, 1.2, flat(lighter(s.tint, 0.15)));
  // pump: the collar, the stem and the press head with its nozzle pointing at the mist
  svg.draw(shapes::roundedRect(6, 6, 1.5).at(0, neck - 6, 1, 1), filled(metalFill(svg, s.collar, true), metalLine(s.collar), kThin));
  Shape head;
  head.move({-10, -20}).line({-5.5, -20}).line({-5.5, -21.5}).quad({-5.5, -24.5}, {-2.5, -24.5}).line({3, -24.5})
      .quad({6, -24.5}, {6, -21.5}).line({6, -15}).line({-5.5, -15}).line({-5.5, -16.5}).line({-10, -16.5}).close();
  svg.draw(head, filled(svg.linear(ink::kWhite, lighter(s.tint, 0.7)), outlineOf(s.tint), kLine));
  svg.line({-3, -18}, {4, -18}, stroked(outlineOf(s.tint), 1, 0.4));
  // The collar spans -10 to -5. It covers the end of the stem, which reaches down to -9, and its
  // own last unit is covered by the bottle that follows.
  svg.draw(shapes::roundedRect(12, 5, 1.5).at(0, neck - 1.5, 1, 1), filled(metalFill(svg, s.collar), metalLine(s.collar), kThin));
  // the bottle
  svg.draw(body, filled(svg.linear({{0, lighter(s.tint, 0.5)}, {1, s.tint}}), outlineOf(s.tint), kLine));
  // The label is 55% of the bottle's full width, so it fits the waisted bottle too: 12.1 wide
  // where the glass narrows to 14. The sparkle uses the same centre; move both together.
  svg.draw(shapes::roundedRect(halfW * 1.1, 8, 3).at(0, neck + (22 - neck) * 0.55, 1, 1), flat(ink::kWhite, 0.85));
  svg.draw(shapes::sparkle().at(0, neck + (22 - neck) * 0.55, 3, 3), flat(s.tint));
  shine(svg, Shape().move({-halfW + 3.5, neck + 6}).line({-halfW + 3.5, 22 - 6}), 2, 0.7);
}

// Reads the same rows the drawing functions use, so the colour matches the jar for equal k. The
// shelf numbers are tied to the tables here by hand, and another number gives white without
// looking at k.
Colour creamOf(int shelf, int k) {
  switch (shelf) {
    case 5: return row(kJars, k).cream;
    case 6: return row(kPots, k).cream;
    case 7: return row(kGlassJars, k).cream;
    default: return ink::kWhite;
  }
}

}  // namespace velmora::artgen
