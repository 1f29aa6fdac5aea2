// Shop A's shelves: brushes, lip glosses, perfume bottles and powder compacts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue.h"
#include "parts.h"

namespace velmora::artgen {
namespace {

// ---------------------------------------------------------------- brushes
// Drawn upright with the bristles up, then leant over like the studio's hint brush.

enum class Head { Round, Flat, Angled, Fan, Kabuki, Liner, Stipple, Fluffy };

// Widths here are full widths, which brushHead and brush halve where they need to. The three
// lengths stack from the bristle tip downwards, so their sum is the height of the brush before it
// leans.
struct BrushKind {
  Head head;
  double headW, headL;        // widest bristles, bristle length
  double ferruleW, ferruleL;  // the metal band
  double handleW, handleL;
  Colour handle, bristle;
  Metal metal;
};

// Rows may differ in height, because brush centres each one by its own total: Kabuki adds up to 17
// + 8 + 18 = 43 and Liner to 16 + 10 + 35 = 61. Lengthening one part therefore shifts both ends of
// the brush, not just one.
constexpr std::array<BrushKind, 8> kBrushes = {{
    {Head::Round, 15, 20, 11, 9, 8, 31, rgb(0xFF5C9A), rgb(0xEDBB8E), Metal::Gold},
    {Head::Flat, 19, 17, 16, 9, 8, 31, rgb(0x2EC4B6), rgb(0xFFF1DE), Metal::Silver},
    {Head::Angled, 18, 19, 15, 9, 8, 31, rgb(0xFFB830), rgb(0x6B3F66), Metal::Gold},
    {Head::Fan, 30, 19, 5, 12, 7, 29, rgb(0x8A5CF6), rgb(0xFFC9DE), Metal::Silver},
    {Head::Kabuki, 28, 17, 19, 8, 14, 18, rgb(0xFF7A59), rgb(0xF6DCC0), Metal::Gold},
    {Head::Liner, 6, 16, 6, 10, 6, 35, rgb(0x3C8DDE), rgb(0x3A3A5A), Metal::Silver},
    {Head::Stipple, 18, 18, 15, 9, 9, 30, rgb(0x4FBF8F), rgb(0x6B4A6E), Metal::Gold},
    {Head::Fluffy, 20, 22, 11, 9, 8, 29, rgb(0xC2185B), rgb(0xE4D4FF), Metal::Silver},
}};

// The bristles, standing on the ferrule at height t.
Shape brushHead(const BrushKind& b, double t) {
  // The foot is half a unit narrower than the ferrule on each side, so the 11 wide ferrule of
  // Round gives bw = 5. y grows downwards, which puts the tip at t - l. Each case leads the pen
  // from the left foot over the top to the right foot, and close() then joins the feet along the
  // ferrule.
  const double w = b.headW / 2, bw = b.ferruleW / 2 - 0.5, l = b.headL;
  Shape s;
  s.move({-bw, t});
  switch (b.head) {
    case Head::Round:
      // The second curve is the first with x negated, so both halves meet at the tip. The controls
      // reach one past the half width because a Bézier curve stays inside its controls: with w =
      // 7.5 and bw = 5 the side swells to about 6.9.
      s.curve({-w - 1, t - l * 0.35}, {-w, t - l * 0.8}, {0, t - l}).curve({w, t - l * 0.8}, {w + 1, t - l * 0.35}, {bw, t});
      break;
    case Head::Flat:
      s.line({-w, t - l * 0.45}).line({-w, t - l + 2}).quad({-w, t - l}, {-w + 2, t - l}).line({w - 2, t - l})
          .quad({w, t - l}, {w, t - l + 2}).line({w, t - l * 0.45}).line({bw, t});
      break;
    case Head::Angled:
      // The left side keeps the full length while the right one stops near half of it. For l = 19
      // the slope runs from t - 19 down to t - 9.5, and small quads round both of its ends.
      s.line({-w, t - l * 0.4}).line({-w, t - l + 2}).quad({-w, t - l}, {-w + 2, t - l})
          .line({w - 1.5, t - l * 0.5}).quad({w, t - l * 0.45}, {w, t - l * 0.36}).line({bw, t});
      break;
    case Head::Fan: {
      std::vector<Pt> rim;
      for (int i = 0; i <= 6; ++i) {
        // Seven points from -150 to -30 degrees, with -90 straight up. The outermost ones lie at
        // cos 30 = 0.866 of the radius, and the factor 1.16 makes up for that: 0.866 * 1.16 is
        // about 1, so the fan spreads to just about headW.
        const double a = (-150.0 + 20.0 * i) * kDegree;
        rim.push_back({std::cos(a) * w * 1.16, t + 1 + std::sin(a) * l});
      }
      // The pen has to stand on the first rim point before wavy is called; the other callers of
      // wavy also bring it to the start of their list first.
      s.line(rim[0]);
      wavy(s, rim, -0.16);  // scalloped: the bristles' tips stand out
      s.line({bw, t});
      break;
    }
    case Head::Kabuki:
      s.curve({-w - 1, t - 1}, {-w, t - l}, {0, t - l}).curve({w, t - l}, {w + 1, t - 1}, {bw, t});
      break;
    case Head::Liner:
      s.curve({-w, t - l * 0.4}, {-0.6, t - l * 0.8}, {0, t - l}).curve({0.6, t - l * 0.8}, {w, t - l * 0.4}, {bw, t});
      break;
    case Head::Stipple:
      s.curve({-w, t - l * 0.3}, {-w, t - l * 0.6}, {-w, t - l + 5}).quad({-w, t - l}, {-w + 5, t - l})
          .line({w - 5, t - l}).quad({w, t - l}, {w, t - l + 5}).curve({w, t - l * 0.6}, {w, t - l * 0.3}, {bw, t});
      break;
    case Head::Fluffy:
      // The list begins at the left foot, where move() has already put the pen, and ends at the
      // right foot, so this case needs no lines of its own before close(). The points mirror each
      // other about x = 0; change them in pairs to keep the head even.
      wavy(s,
           {{-bw, t}, {-w, t - l * 0.3}, {-w * 0.9, t - l * 0.62}, {-w * 0.45, t - l * 0.9}, {0, t - l},
            {w * 0.45, t - l * 0.9}, {w * 0.9, t - l * 0.62}, {w, t - l * 0.3}, {bw, t}},
           -0.2);  // scalloped, so it reads soft and fluffy
      break;
  }
  s.close();
  return s;
}

// Fine lines that say "bristles" on the wider heads.
void brushStrands(Svg& svg, const BrushKind& b, double t) {
  const Paint strand = stroked(mix(b.bristle, outlineOf(b.bristle), 0.6), 1, 0.8);
  const double l = b.headL;
  // Round, Liner, Stipple and Fluffy take the default and get no strands. The strand lengths are
  // fractions of headL chosen to end inside the outlines of brushHead, so a changed outline there
  // needs a look here too.
  switch (b.head) {
    case Head::Flat:
      for (double x : {-4.5, 0.0, 4.5}) svg.line({x, t - 2}, {x, t - l * 0.78}, strand);
      break;
    case Head::Angled:
      // The factor falls as x grows, so the strands follow the slanted tip: x = -4.5 gives 0.9 of
      // the length, 0 gives 0.7 and 4.5 gives about 0.5.
      for (double x : {-4.5, 0.0, 4.5}) svg.line({x, t - 2}, {x, t - l * (0.7 - x * 0.045)}, strand);
      break;
    case Head::Fan:
      // The five strands start from one point and spread evenly, 16 degrees apart. Their ends use
      // the same centre height t + 1 as the rim in brushHead but smaller radii, headW * 0.42
      // against headW * 0.58 across, so they stop short of the scallops.
      for (double deg : {-122.0, -106.0, -90.0, -74.0, -58.0}) {
        const double a = deg * kDegree;
        svg.line({0, t - 1}, {std::cos(a) * b.headW * 0.42, t + 1 + std::sin(a) * l * 0.8}, strand);
      }
      break;
    case Head::Kabuki:
      for (double x : {-7.0, 0.0, 7.0}) svg.line({x * 0.9, t - 2}, {x * 1.1, t - l * 0.72}, strand);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- lip glosses

enum class Cap { Dome, Flat, Tall, Heart, Ball, Star };

// The tube is given in half widths but capW is a full width, which lipGloss halves. capH leaves
// out the topper, which gets a fixed height of its own.
struct GlossKind {
  double wt, wm, wb;  // half widths of the tube at its top, middle and bottom
  double tubeH;
  Cap cap;
  double capW, capH;
  Colour gloss, capColour;
};

// lipGloss draws the gloss 2.6 inside these outlines, so the half widths must stay well above
// that: the narrowest, 6.5, leaves 3.9. At the foot the remainder must also exceed the inner
// corner radius of 2.2.
constexpr std::array<GlossKind, 8> kGlosses = {{
    {9, 9, 9, 29, Cap::Dome, 17, 14, rgb(0xFF6F91), rgb(0xFFFFFF)},
    {8, 10.5, 12.5, 27, Cap::Flat, 16, 11, rgb(0xFF8A65), rgb(0xFFD45C)},
    {7, 7, 7, 30, Cap::Tall, 14, 17, rgb(0xE0245E), rgb(0x5B2A4E)},
    {10, 10, 10, 25, Cap::Heart, 18, 10, rgb(0xB98AE0), rgb(0xFF86B5)},
    {9.5, 12, 9.5, 26, Cap::Ball, 15, 10, rgb(0xF9A86B), rgb(0x2EC4B6)},
    {9.5, 6.5, 10.5, 29, Cap::Flat, 18, 12, rgb(0xC2185B), rgb(0xE4E7F0)},
    {11.5, 11.5, 11.5, 23, Cap::Star, 20, 11, rgb(0xF5C26B), rgb(0x8A5CF6)},
    {7.5, 9, 11, 29, Cap::Dome, 15, 13, rgb(0x8E24AA), rgb(0xFFD45C)},
}};

// A tube from y0 (top) to y1 (bottom), its half width going wt -> wm -> wb.
Shape tubeProfile(double y0, double y1, double wt, double wm, double wb, double rb) {
  // The middle width applies at half height. The controls next to that point share its x, so the
  // side passes it vertically and the upper and lower curves join without a kink. With three equal
  // widths, as in the first row, the curves become straight sides.
  const double h = y1 - y0, ym = y0 + h * 0.5;
  Shape s;
  // The outline runs clockwise from the top left. The top stays square because the cap covers it,
  // and rb rounds only the foot, so wb must be larger than rb or the bottom edge would turn back
  // on itself.
  s.move({-wt, y0}).line({wt, y0})
      .curve({wt, y0 + h * 0.25}, {wm, ym - h * 0.15}, {wm, ym})
      .curve({wm, ym + h * 0.15}, {wb, y1 - h * 0.3}, {wb, y1 - rb})
      .quad({wb, y1}, {wb - rb, y1}).line({-wb + rb, y1}).quad({-wb, y1}, {-wb, y1 - rb})
      .curve({-wb, y1 - h * 0.3}, {-wm, ym + h * 0.15}, {-wm, ym})
      .curve({-wm, ym - h * 0.15}, {-wt, y0 + h * 0.25}, {-wt, y0}).close();
  return s;
}

// ---------------------------------------------------------------- perfume bottles

enum class Stopper { Ball, Atomiser, Cube, Column, Star, Pearl, Tear, Knob };

// body is called at each draw and gives an outline in unit size, which sx and sy stretch
// separately. Since they are halves, the bottle spans cy - sy to cy + sy.
struct PerfumeKind {
  Shape (*body)();
  double sx, sy, cy;  // body size (half) and centre
  Stopper stopper;
  Colour tint;
  std::array<Pt, 3> gleam;  // the white gleam on the glass, in the body's unit size
};

// Start, control and end of one quadratic curve, in that order. It hugs the upper left of a unit
// shape; bottles whose outline would not suit it carry their own three points.
constexpr std::array<Pt, 3> kGleam = {{{-0.55, 0.15}, {-0.6, -0.4}, {-0.2, -0.58}}};

Shape heartBody() { return shapes::heart(); }
Shape roundBody() { return shapes::circle(); }
// A 2 by 2 square reaches from -1 to 1. Its corner radius is stretched with it, so 0.42 becomes
// 6.3 across and 5.9 down on the 15 by 14 bottle; unequal sizes give elliptical corners.
Shape squareBody() { return shapes::roundedRect(2, 2, 0.42); }
Shape tallBody() { return shapes::roundedRect(2, 2, 0.5); }
Shape wideBody() { return shapes::roundedRect(2, 2, 0.62); }
Shape flowerBody() { return shapes::flower(6, 0.72); }
Shape dropBody() { return shapes::drop(); }
Shape bellBody() { return shapes::bell(); }

// cy and sy go together: their sum is the foot of the bottle and stays between 22 and 24 here, so
// the bottles stand about level. To make one taller, raise sy and lower cy by the same amount.
const std::array<PerfumeKind, 8> kPerfumes = {{
    {&heartBody, 19, 18, 6, Stopper::Ball, rgb(0xFF86B5), {{{-0.62, -0.05}, {-0.66, -0.5}, {-0.34, -0.6}}}},
    {&roundBody, 15, 15, 8, Stopper::Atomiser, rgb(0xA77EFF), kGleam},
    {&squareBody, 15, 14, 9, Stopper::Cube, rgb(0x2EC4B6), kGleam},
    {&tallBody, 9.5, 17, 6, Stopper::Column, rgb(0xFFB830), {{{-0.5, 0.5}, {-0.5, -0.2}, {-0.5, -0.6}}}},
    {&wideBody, 16, 11, 11, Stopper::Star, rgb(0x5AB4F0), {{{-0.72, 0.2}, {-0.74, -0.45}, {-0.4, -0.52}}}},
    {&flowerBody, 17, 17, 7, Stopper::Pearl, rgb(0xFF7A59), kGleam},
    {&dropBody, 14, 17, 6, Stopper::Tear, rgb(0x4FBF8F), {{{-0.55, 0.45}, {-0.6, 0.0}, {-0.3, -0.35}}}},
    {&bellBody, 17, 16, 8, Stopper::Knob, rgb(0xE56B8C), {{{-0.66, 0.72}, {-0.45, 0.3}, {-0.33, -0.35}}}},
}};

// ---------------------------------------------------------------- powder compacts

struct CompactKind {
  // One outline serves for the lid, the mirror, both layers of the base and the powder, so a new
  // shape must still read when powderCompact squashes it to 21 by 10.
  Shape (*shape)();
  Colour cas, powder;
  Deco press;  // the little motif pressed into the powder
};

Shape compactRound() { return shapes::circle(); }
Shape compactHeart() { return shapes::heart(); }
Shape compactSquare() { return shapes::roundedRect(1.8, 1.8, 0.45); }
Shape compactScallop() { return shapes::flower(10, 0.86); }
// The circle is flattened before powderCompact scales it, so both factors multiply: the lid
// becomes 14.5 by 11.6 and the base 21 by 8.
Shape compactOval() { return shapes::circle().mapped(place(0, 0, 1, 0.8)); }
Shape compactHexagon() { return shapes::regular(6, 0); }
Shape compactStar() { return shapes::star(5, 0.62); }
Shape compactShell() { return shapes::shell(); }

const std::array<CompactKind, 8> kCompacts = {{
    {&compactRound, rgb(0xFF86B5), rgb(0xF2C9A0), Deco::Heart},
    {&compactHeart, rgb(0xFFC94A), rgb(0xF7A1B5), Deco::Flower},
    {&compactSquare, rgb(0xA77EFF), rgb(0xFBE0C4), Deco::Star},
    {&compactScallop, rgb(0x2EC4B6), rgb(0xF9B38A), Deco::Heart},
    {&compactOval, rgb(0xFF7A59), rgb(0xFFD0DA), Deco::Sparkle},
    {&compactHexagon, rgb(0x5AB4F0), rgb(0xE8B890), Deco::Flower},
    {&compactStar, rgb(0x8A5CF6), rgb(0xFFA3D1), Deco::Heart},
    {&compactShell, rgb(0x4FBF8F), rgb(0xFFC0A8), Deco::Star},
}};

}  // namespace

void brush(Svg& svg, int k) {
  const BrushKind& b = row(kBrushes, k);
  const double total = b.headL + b.ferruleL + b.handleL;
  // Centring on half the total and lifting by 1.5 fixes the other heights in turn. Round, 60 long,
  // gets top = -31.5, t = -11.5, h0 = -2.5 and h1 = 28.5.
  const double top = -total / 2 - 1.5;
  const double t = top + b.headL;    // bristles meet the ferrule
  const double h0 = t + b.ferruleL;  // ferrule meets the handle
  const double h1 = h0 + b.handleL;

  // shadow: the brush's silhouette a little lower
  svg.push(place(1, 4, 1, 1, 40));
  // The bar starts 30% of the way down the bristles and ends with the handle. For Round that is
  // from -25.5 to 28.5, hence 54 high and centred on 1.5. Its width comes from the handle or the
  // ferrule, whichever is wider, and not from the bristles.
  svg.draw(shapes::roundedRect(std::max(b.handleW, b.ferruleW), h1 - top - b.headL * 0.3, b.handleW / 2)
               .at(0, (top + b.headL * 0.3 + h1) / 2, 1, 1),
           shadowPaint(0.12));
  // The shadow's placing must end before the brush's own begins, or the brush would be turned and
  // shifted by both.
  svg.pop();

  svg.push(place(0, 0, 1, 1, 40));
  // handle: a little wider a third of the way down, with a rounded end
  const double a = b.handleW / 2, wide = b.handleW * 0.6, c = b.handleW * 0.42, l = b.handleL;
  Shape handle;
  // The handle starts 1 above h0 so that the ferrule, painted later, hides the joint. wide is only
  // a control point: for a handle 8 wide it is 4.8, while the side really swells from 4 to about
  // 4.2 before narrowing to 3.36.
  handle.move({-a, h0 - 1}).line({a, h0 - 1})
      .curve({wide, h0 + l * 0.35}, {c, h0 + l * 0.8}, {c, h1 - c})
      .quad({c, h1}, {0, h1}).quad({-c, h1}, {-c, h1 - c})
      .curve({-c, h0 + l * 0.8}, {-wide, h0 + l * 0.35}, {-a, h0 - 1}).close();
  svg.draw(handle, filled(softFill(svg, b.handle, 0.3), outlineOf(b.handle), kLine));
  shine(svg, Shape().move({-a * 0.3, h0 + 3}).line({-a * 0.3, h0 + l * 0.55}), 1.8, 0.55);
  // bristles, lighter at their tips; the stippling brush has white tips on a dark base
  std::vector<Stop> stops = {{0, lighter(b.bristle, 0.4)}, {1, b.bristle}};
  // The short step from 0.42 to 0.52 keeps the two colours apart with a slightly soft border; the
  // pairs of equal stops hold each side plain.
  if (b.head == Head::Stipple) stops = {{0, ink::kWhite}, {0.42, ink::kWhite}, {0.52, b.bristle}, {1, b.bristle}};
  svg.draw(brushHead(b, t), filled(svg.linear(stops), outlineOf(b.bristle), kLine));
  brushStrands(svg, b, t);
  if (b.head != Head::Liner) {
    shine(svg, Shape().move({-b.headW * 0.27, t - b.headL * 0.28})
                   .quad({-b.headW * 0.3, t - b.headL * 0.6}, {-b.headW * 0.1, t - b.headL * 0.78}),
          1.8, 0.7);
  }
  // ferrule, lit from the left, with a crimp line
  svg.draw(shapes::roundedRect(b.ferruleW, b.ferruleL, 1.6).at(0, t + b.ferruleL / 2, 1, 1),
           filled(metalFill(svg, b.metal, true), metalLine(b.metal), kThin));
  // The crimp is measured from h0, so it stays 3 above the lower edge whatever the ferrule's
  // length. The 1.2 at each end keeps it inside the outline, even on Fan's 5 wide ferrule.
  svg.line({-b.ferruleW / 2 + 1.2, h0 - 3}, {b.ferruleW / 2 - 1.2, h0 - 3}, stroked(metalLine(b.metal), 1.1));
  svg.pop();
}

void lipGloss(Svg& svg, int k) {
  const GlossKind& g = row(kGlosses, k);
  // These three caps must be the ones drawn in the switch at the end. A topper drawn there but not
  // named here would get no height reserved and would sit on top of the cap's own area.
  const bool topper = g.cap == Cap::Heart || g.cap == Cap::Ball || g.cap == Cap::Star;
  const double topperH = topper ? 9 : 0;
  const double total = g.tubeH + g.capH + topperH;
  const double yTop = -total / 2 - 1;   // top of the cap or its topper
  const double c0 = yTop + topperH;     // top of the cap itself
  // The overlap of 1.5 hides the tube's square top, as the cap is painted later. First row: total
  // 43, yTop and c0 = -22.5, y0 = -10, y1 = 19. The heart cap adds 9: yTop = -23, c0 = -14, y0 =
  // -5.5, y1 = 19.5.
  const double y0 = c0 + g.capH - 1.5;  // top of the tube, tucked under the cap
  const double y1 = y0 + g.tubeH;
  const double wMax = std::max({g.wt, g.wm, g.wb});

  floorShadow(svg, y1 + 1, wMax + 3);
  // the clear tube, faintly tinted by what is inside
  svg.draw(tubeProfile(y0, y1, g.wt, g.wm, g.wb, 4), filled(hex(lighter(g.gloss, 0.84)), outlineOf(g.gloss), kLine));
  // the wand's stem, seen in the clear top of the tube
  svg.line({0, y0}, {0, y0 + g.tubeH * 0.45}, stroked(mix(g.gloss, ink::kPlum, 0.2), 2.4));
  // the gloss fills it up to about a quarter from the top
  const double in = 2.6;
  // Two stops at 0.26 switch from clear to full colour at one height, which draws a level surface
  // without a second shape. In the 29 high tube the inner outline is 23.8 high, so the gloss
  // begins about 8.8 below y0. It is painted over the stem, which reaches 13 down, so the stem
  // seems to dip in.
  svg.draw(tubeProfile(y0 + in, y1 - in, g.wt - in, g.wm - in, g.wb - in, 2.2),
           {svg.linear({{0, g.gloss, 0}, {0.26, g.gloss, 0}, {0.26, lighter(g.gloss, 0.25)}, {1, g.gloss}}), "", 0, 1});
  shine(svg, Shape().move({-g.wm + 3.6, y0 + g.tubeH * 0.36}).line({-g.wm + 3.6, y1 - 6}), 2, 0.7);
  // cap
  const double cw = g.capW / 2;
  // For a dome the sides stop half a cap width below the top, so capH must be larger than that: 14
  // against 8.5 in the first row.
  const double r = g.cap == Cap::Dome ? cw : 3;  // how round its top corners are
  Shape capShape;
  capShape.move({-cw, c0 + g.capH}).line({-cw, c0 + r});
  // Both controls lie above c0, yet the curve peaks lower: with r = 8.5 its middle is about 1.4
  // below c0.
  if (g.cap == Cap::Dome) capShape.curve({-cw, c0 - 1}, {cw, c0 - 1}, {cw, c0 + r});
  else capShape.quad({-cw, c0}, {-cw + r, c0}).line({cw - r, c0}).quad({cw, c0}, {cw, c0 + r});
  capShape.line({cw, c0 + g.capH}).close();
  svg.draw(capShape, filled(svg.linear({{0, lighter(g.capColour, 0.45)}, {1, g.capColour}}, {0, 0}, {1, 0}),
                            outlineOf(g.capColour), kLine));
  // ribs on the cap
  for (double x : {-cw * 0.45, 0.0, cw * 0.45})
    svg.line({x, c0 + g.capH - 2.5}, {x, c0 + std::min(g.capH * 0.45, r + 1.5)},
             stroked(outlineOf(g.capColour), 1, 0.45));
  // The shine must end below the rounded corner. A dome with r = 8.5 gives about 6, while the
  // small radius of 3 would give 2.1 and is raised to 3.
  shine(svg, Shape().move({-cw + 2.5, c0 + g.capH - 3}).line({-cw + 2.5, c0 + std::max(3.0, r * 0.7)}), 1.8, 0.7);
  // a little topper on the cap
  const Pt tc{0, yTop + 4.6};
  // tc lies 4.6 below yTop, and the ball has that same radius, so it just reaches yTop and sinks
  // 0.2 into the cap below the 9 reserved units.
  switch (g.cap) {
    case Cap::Heart:
      svg.draw(shapes::heart().at(tc.x, tc.y, 5.4, 5.4), filled(rgb(0xFF5C9A), kThin));
      break;
    case Cap::Ball:
      svg.circle(tc, 4.6, filled(svg.radial({{0, ink::kWhite}, {1, ink::kGold}}, {0.35, 0.3}, 0.75), ink::kGoldLine, kThin));
      break;
    case Cap::Star:
      svg.draw(shapes::star(5, 0.5).at(tc.x, tc.y + 0.6, 6, 6), filled(ink::kGold, kThin));
      break;
    default:
      break;
  }
}

void perfume(Svg& svg, int k) {
  const PerfumeKind& p = row(kPerfumes, k);
  const double bodyTop = p.cy - p.sy;
  floorShadow(svg, p.cy + p.sy + 1, p.sx + 2);
  // neck with a gold collar
  const double neckW = 8, neckY = bodyTop - 3.5;
  svg.draw(shapes::roundedRect(neckW, 7, 1.5).at(0, neckY, 1, 1), filled(metalFill(svg, Metal::Gold), ink::kGoldLine, kThin));
  // stopper or pump
  const double sy = neckY - 3.5;  // where the stopper sits
  switch (p.stopper) {
    case Stopper::Ball:
      // The ball ends at sy + 0.5, sinking half a unit into the neck so no gap shows; the
      // atomiser's housing, the cube, the column and the small feet of the pearl and the knob do
      // the same.
      svg.circle({0, sy - 5.5}, 6, filled(svg.radial({{0, lighter(p.tint, 0.7)}, {1, p.tint}}), outlineOf(p.tint), kLine));
      svg.circle({-2, sy - 7.5}, 1.6, flat(ink::kWhite, 0.85));
      break;
    case Stopper::Atomiser: {
      // The hose goes first, so that the housing covers its start and the bulb, a drop turned
      // upside down, covers its end.
      svg.draw(Shape().move({2, sy - 2}).curve({8, sy - 6}, {12, sy - 2}, {13, sy + 5}),
               stroked(ink::kGoldLine, 1.6));
      svg.draw(shapes::roundedRect(7, 6, 1.5).at(0, sy - 2.5, 1, 1), filled(metalFill(svg, Metal::Gold), ink::kGoldLine, kThin));
      svg.draw(shapes::drop().at(15, sy + 10, 4.8, 6.2, 180), filled(rgb(0xFF5C9A), kThin));
      svg.line({-3.5, sy - 4.5}, {-6.5, sy - 6.5}, stroked(ink::kGoldLine, 1.6));
      break;
    }
    case Stopper::Cube:
      svg.draw(shapes::roundedRect(14, 10, 3).at(0, sy - 4.5, 1, 1),
               filled(svg.linear(lighter(p.tint, 0.6), lighter(p.tint, 0.15)), outlineOf(p.tint), kLine));
      svg.line({-3.5, sy - 7}, {3.5, sy - 7}, stroked(ink::kWhite, 1.6, 0.8));
      break;
    case Stopper::Column:
      svg.draw(shapes::roundedRect(13, 12, 2.5).at(0, sy - 5.5, 1, 1), filled(metalFill(svg, Metal::Gold, true), ink::kGoldLine, kLine));
      for (double x : {-2.5, 2.5}) svg.line({x, sy - 1.5}, {x, sy - 9.5}, stroked(ink::kGoldLine, 1, 0.6));
      break;
    case Stopper::Star:
      svg.draw(shapes::star(5, 0.5).at(0, sy - 6.5, 9, 9), filled(ink::kGold, kLine));
      svg.circle({-1.5, sy - 7.5}, 1.4, flat(ink::kWhite, 0.85));
      break;
    case Stopper::Pearl:
      svg.draw(shapes::roundedRect(9, 4, 1.5).at(0, sy - 1.5, 1, 1), filled(metalFill(svg, Metal::Gold), ink::kGoldLine, kThin));
      svg.circle({0, sy - 7.5}, 5, filled(svg.radial({{0, ink::kWhite}, {1, rgb(0xF3E6FF)}}), rgb(0xB59ACB), kLine));
      break;
    case Stopper::Tear:
      svg.draw(shapes::drop().at(0, sy - 6.5, 5.2, 7.5), filled(svg.radial({{0, lighter(p.tint, 0.7)}, {1, p.tint}}), outlineOf(p.tint), kLine));
      break;
    case Stopper::Knob:
      svg.draw(shapes::roundedRect(5, 4, 1).at(0, sy - 1.5, 1, 1), filled(metalFill(svg, Metal::Gold), ink::kGoldLine, kThin));
      svg.circle({0, sy - 6.5}, 4.5, filled(metalFill(svg, Metal::Gold), ink::kGoldLine, kLine));
      break;
  }
  // the bottle: tinted glass, lighter at the top, with a white gleam
  const Shape body = p.body().at(0, p.cy, p.sx, p.sy);
  svg.draw(body, filled(svg.linear({{0, lighter(p.tint, 0.55)}, {1, p.tint}}), outlineOf(p.tint), kLine));
  // a label: a little white heart
  svg.draw(shapes::heart().at(p.sx * 0.18, p.cy + p.sy * 0.2, 4.2, 4.2), flat(ink::kWhite, 0.9));
  // The gleam goes through the same placing as the body and so stretches with it. On the round
  // bottle its start (-0.55, 0.15) lands at (-8.25, 10.25).
  shine(svg, Shape().move(p.gleam[0]).quad(p.gleam[1], p.gleam[2]).at(0, p.cy, p.sx, p.sy), 2.2, 0.7);
}

void powderCompact(Svg& svg, int k) {
  const CompactKind& c = row(kCompacts, k);
  const Colour caseLine = outlineOf(c.cas);
  // The lid reaches down to 5 and the base begins at 2, so they overlap. Lid, hinge and base are
  // painted in that order, which lets the base hide the lid's lower edge and part of the hinge.
  const double lidY = -9.5, lidR = 14.5, baseY = 12, baseRx = 21, baseRy = 10;
  floorShadow(svg, baseY + baseRy + 1.5, baseRx);
  // the mirror lid, standing up behind
  svg.draw(c.shape().at(0, lidY, lidR, lidR), filled(softFill(svg, c.cas, 0.4), caseLine, kLine));
  const Shape glass = c.shape().at(0, lidY, lidR * 0.74, lidR * 0.74);
  svg.draw(glass, filled(svg.linear({{0, ink::kMirrorLight}, {1, ink::kMirror}}, {0, 0}, {1, 1}), caseLine, 1.2));
  svg.line({-lidR * 0.38, lidY + lidR * 0.05}, {-lidR * 0.05, lidY - lidR * 0.38}, stroked(ink::kWhite, 2.2, 0.9));
  svg.line({-lidR * 0.22, lidY + lidR * 0.32}, {lidR * 0.1, lidY}, stroked(ink::kWhite, 1.4, 0.8));
  // hinge
  svg.draw(shapes::roundedRect(9, 4, 2).at(0, baseY - baseRy + 0.5, 1, 1), filled(c.cas, kThin));
  // the base, seen from a little above: its side, its rim, the pressed powder
  svg.draw(c.shape().at(0, baseY + 3, baseRx, baseRy), filled(darker(c.cas, 0.12), kLine));
  // The same outline was just drawn 3 lower in a darker colour; what still shows of it below this
  // one is the side of the case. Painting them the other way round would cover the rim.
  svg.draw(c.shape().at(0, baseY, baseRx, baseRy), filled(softFill(svg, c.cas, 0.45), caseLine, kLine));
  svg.draw(c.shape().at(0, baseY, baseRx * 0.76, baseRy * 0.74),
           filled(svg.radial({{0, lighter(c.powder, 0.45)}, {1, c.powder}}, {0.4, 0.35}, 0.7), outlineOf(c.powder), 1.2));
  decoration(svg, c.press, {0, baseY + 0.3}, 5.5, lighter(c.powder, 0.4));
}

}  // namespace velmora::artgen
