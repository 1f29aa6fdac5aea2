/*
 * Supplies the metal and body gradients, outline colours, shadows, highlights and small motifs
 * that product drawings share. The fills register a gradient through svg.linear and return its
 * string, while the drawing functions add elements straight to the caller's Svg. No state is kept
 * here between calls; the motifs are unit shapes scaled to half the requested size about their
 * centre.
 */
#include "parts.h"

namespace velmora::artgen {

std::string metalFill(Svg& svg, Metal m, bool across) {
  const Colour light = m == Metal::Gold ? ink::kGoldLight : ink::kSilverLight;
  const Colour base = m == Metal::Gold ? ink::kGold : ink::kSilver;
  return svg.linear({{0, light}, {1, base}}, {0, 0}, across ? Pt{1, 0} : Pt{0, 1});
}

Colour metalLine(Metal m) { return m == Metal::Gold ? ink::kGoldLine : ink::kSilverLine; }

// Each control point is the chord's midpoint pushed sideways by bulge times the chord's length.
// From (0,0) to (10,0) with bulge 0.2 it is (5,-2), so the curve rises by 1, half that offset.
// Fewer than two points add nothing.
void wavy(Shape& s, const std::vector<Pt>& pts, double bulge) {
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const Pt a = pts[i - 1], b = pts[i];
    s.quad({(a.x + b.x) / 2 + (b.y - a.y) * bulge, (a.y + b.y) / 2 + (a.x - b.x) * bulge}, b);
  }
}

Paint shadowPaint(double opacity) {
  Paint p = flat(ink::kPlum, opacity);
  p.shadow = true;
  return p;
}

void floorShadow(Svg& svg, double y, double rx) { svg.ellipse({0, y}, rx, 3, shadowPaint()); }

void shine(Svg& svg, const Shape& path, double width, double opacity) {
  svg.draw(path, stroked(ink::kWhite, width, opacity));
}

std::string softFill(Svg& svg, Colour c, double lift) { return svg.linear(lighter(c, lift), c); }

void decoration(Svg& svg, Deco kind, Pt c, double size, Colour colour) {
  const double h = size / 2;
  const Paint paint = filled(colour, 1.2);
  switch (kind) {
    case Deco::Heart:
      svg.draw(shapes::heart().at(c.x, c.y, h, h), paint);
      break;
    case Deco::Drop:
      svg.draw(shapes::drop().at(c.x, c.y, h * 0.85, h), paint);
      break;
    case Deco::Leaf:
      svg.draw(shapes::leaf().at(c.x, c.y, h * 0.9, h, 35), paint);
      // The vein takes the leaf's own scale and 35 degree turn, so change both calls together.
      svg.draw(Shape().move({0, 0.7}).line({0, -0.55}).at(c.x, c.y, h * 0.9, h, 35),
               stroked(outlineOf(colour), 1));
      break;
    case Deco::Star:
      // A five-pointed star reaches 1 up but only 0.81 down, so the small shift down centres it.
      svg.draw(shapes::star(5, 0.48).at(c.x, c.y + h * 0.08, h * 1.1, h * 1.1), paint);
      break;
    case Deco::Flower:
      svg.draw(shapes::flower(5, 0.45).at(c.x, c.y, h, h), paint);
      svg.circle(c, h * 0.32, flat(ink::kGold));
      break;
    case Deco::Moon:
      svg.draw(shapes::moon().at(c.x, c.y, h, h), paint);
      break;
    case Deco::Sparkle:
      svg.draw(shapes::sparkle().at(c.x, c.y, h * 1.15, h * 1.15), paint);
      break;
    case Deco::Dots:
      svg.circle({c.x - h * 0.45, c.y + h * 0.3}, h * 0.42, paint);
      svg.circle({c.x + h * 0.5, c.y + h * 0.35}, h * 0.32, paint);
      svg.circle({c.x + h * 0.05, c.y - h * 0.45}, h * 0.36, paint);
      break;
  }
}

}  // namespace velmora::artgen
