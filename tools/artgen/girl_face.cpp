/*
 * Builds the parts of the girl's head as outlines and paints them into an Svg, placed mostly by
 * the velmora::girl table, with y growing downwards and x = 0 down the middle of her face. The
 * outline builders return a Shape and paint nothing; the draw functions add fills, lines and
 * highlights and keep no state between calls. Later paint covers earlier paint, so drawHairBack
 * belongs before drawFace and drawHairOver after it. Outlines write both halves out by hand, so a
 * change on one side must be repeated on the other.
 */
#include "girl_face.h"

#include <cmath>
#include <string>

namespace velmora::artgen {

namespace g = velmora::girl;

Shape smoothLoop(const std::vector<Pt>& pts) {
  const std::size_t n = pts.size();
  Shape s;
  s.move(pts[0]);
  for (std::size_t i = 0; i < n; ++i) {
    // The neighbours wrap round the ring: with 4 points, i = 0 takes p0 = pts[3], and adding n
    // before subtracting 1 keeps the unsigned index from going below zero. The last curve ends on
    // pts[0] again. `pts` must not be empty.
    const Pt p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
    s.curve(p1 + (p2 - p0) * (1.0 / 6), p2 - (p3 - p1) * (1.0 / 6), p2);
  }
  s.close();
  return s;
}

void smoothOn(Shape& s, const std::vector<Pt>& pts) {
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // An open line has no neighbour beyond its ends, so the end point stands in for the missing
    // one. A single point, or none, adds no curve.
    const Pt p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[i + 2 < n ? i + 2 : n - 1];
    s.curve(p1 + (p2 - p0) * (1.0 / 6), p2 - (p3 - p1) * (1.0 / 6), p2);
  }
}

Shape smoothRun(const std::vector<Pt>& pts) {
  Shape s;
  s.move(pts[0]);
  smoothOn(s, pts);
  return s;
}

Pt onRim(const g::Spot& s, double degrees, double grow) {
  // `degrees` goes into the ellipse's equation, so it is the true angle only when rx equals ry.
  // With rx = 2 and ry = 1, 45 gives (1.41, 0.71), which lies at about 27 degrees.
  return {s.x + std::cos(degrees * kDegree) * s.rx * grow, s.y + std::sin(degrees * kDegree) * s.ry * grow};
}

namespace face {
namespace {

// The bob behind her face: a round crown, straight sides that end at her jaw with a soft turn.
Shape hairBack() {
  const g::Spot h = g::kHair;
  const double top = h.y - h.ry, w = h.rx, end = h.y + h.ry - 24;
  Shape s;
  s.move({0, top})
      .curve({w * 0.6, top}, {w, top + 70}, {w, h.y - 30})
      .curve({w + 2, end - 100}, {w + 8, end - 50}, {w + 6, end - 16})
      .curve({w + 4, end + 2}, {w - 12, end + 6}, {w - 30, end})
      .curve({w - 50, end - 6}, {60, end - 18}, {0, end - 36})
      .curve({-60, end - 18}, {-w + 50, end - 6}, {-w + 30, end})
      .curve({-w + 12, end + 6}, {-w - 4, end + 2}, {-w - 6, end - 16})
      .curve({-w - 8, end - 50}, {-w - 2, end - 100}, {-w, h.y - 30})
      .curve({-w, top + 70}, {-w * 0.6, top}, {0, top})
      .close();
  return s;
}

// The hair over the top of her face, with its edge along the hairline: one side-swept wave,
// clear of the forehead and of the ears.
constexpr Pt kTempleL = {-124, -752}, kTempleR = {124, -752};

Shape hairCapEdge() {
  // The edge is left open because it serves twice: hairCap continues it from kTempleR back to
  // kTempleL, and drawHairOver strokes it alone.
  const double line = g::kHairlineY;
  Shape s;
  s.move(kTempleL)
      .curve({-118, -806}, {-82, line}, {-34, line})
      .curve({-16, line}, {-8, line + 6}, {4, line + 4})
      .curve({30, line - 2}, {90, line + 2}, {112, -808})
      .curve({120, -790}, {124, -770}, kTempleR);
  return s;
}

Shape hairCap() {
  const g::Spot h = g::kHair;
  // Three units inside hairBack's crown, so this flat fill leaves the outline painted there
  // visible.
  const double top = h.y - h.ry + 3, w = h.rx - 3;
  Shape s = hairCapEdge();
  s.curve({150, -748}, {w, -770}, {w, -800})
      .curve({w, top + 64}, {w * 0.6, top}, {0, top})
      .curve({-w * 0.6, top}, {-w, top + 64}, {-w, -800})
      .curve({-w, -770}, {-150, -748}, kTempleL)
      .close();
  return s;
}

}  // namespace

Shape faceOutline() {
  const g::Spot f = g::kFace;
  // The skin runs on a little under the hair, past the hairline.
  const double top = g::kHairlineY - 12, w = f.rx, wide = f.y - 12, chin = g::kChinY;
  Shape s;
  s.move({0, top})
      .curve({w * 0.56, top}, {w, top + 52}, {w, wide})
      .curve({w * 1.01, chin - 62}, {w * 0.7, chin}, {0, chin})
      .curve({-w * 0.7, chin}, {-w * 1.01, chin - 62}, {-w, wide})
      .curve({-w, top + 52}, {-w * 0.56, top}, {0, top})
      .close();
  return s;
}

Shape lipsOutline() {
  const g::Spot l = g::kLips;
  // The corners sit 6 above the lips' centre. The lower curve does not reach its control points:
  // its lowest point is l.y + 0.75 * l.ry + 5.25.
  const double c = l.y - 6;
  Shape s;
  s.move({-l.rx, c})
      .curve({-l.rx + 10, c + 1}, {-9, l.y - 7}, {0, l.y - 3})
      .curve({9, l.y - 7}, {l.rx - 10, c + 1}, {l.rx, c})
      .curve({l.rx - 4, l.y + l.ry + 9}, {-l.rx + 4, l.y + l.ry + 9}, {-l.rx, c})
      .close();
  return s;
}

void drawHairBack(Svg& svg) {
  // The crown's colour is flat where the hair over it meets it, so no seam shows.
  svg.draw(hairBack(), filled(svg.linear({{0, kHair}, {0.45, kHair}, {1, darker(kHair, 0.14)}}), kHairLine, kOutline));
}

void drawHairOver(Svg& svg) {
  // Its fill, then its own edge along the hairline only.
  svg.draw(hairCap(), flat(kHair));
  // Stroking the whole cap instead would also draw a line round the crown and across the temples.
  svg.draw(hairCapEdge(), stroked(kHairLine, kOutline));
  svg.draw(Shape().move({-20, -896}).curve({-14, -880}, {-12, -862}, {-18, -844}), stroked(kHairLine, 2.4, 0.6));
  svg.draw(Shape().move({-110, -838}).curve({-98, -872}, {-62, -890}, {-28, -893}), stroked(ink::kWhite, 9, 0.18));
  for (double sx : {-1.0, 1.0})
  {
    svg.draw(Shape().move({sx * 150, -700}).quad({sx * 162, -650}, {sx * 152, -600}), stroked(kHairLine, 2.4, 0.5));
    svg.draw(Shape().move({sx * 162, -640}).quad({sx * 170, -612}, {sx * 164, -588}), stroked(kHairLine, 2.2, 0.4));
  }
}

void drawEar(Svg& svg, double sx) {
  const g::Spot e = sx < 0 ? g::kEars.left : g::kEars.right;
  svg.ellipse({e.x, e.y}, e.rx, e.ry, filled(hex(kSkin), kSkinLine, kOutline));
  // `sx` picks the ear by its sign and also scales the offsets of the inner fold, so it has to be
  // exactly -1 or 1.
  const double ox = e.x + sx * 3;
  svg.draw(Shape().move({ox, e.y - 12}).curve({ox + sx * 9, e.y - 10}, {ox + sx * 9, e.y + 8}, {ox + sx * 1, e.y + 12}),
           stroked(kSkinShade, 3.2));
}

void drawFace(Svg& svg) {
  svg.draw(faceOutline(), filled(svg.linear(lighter(kSkin, 0.12), kSkin), kSkinLine, kOutline));
}

void drawCheekBlush(Svg& svg) {
  for (const g::Spot& c : {g::kCheeks.left, g::kCheeks.right}) {
    // The opacity falls from 0.55 to 0 outwards, so the blush fades into the skin without an edge.
    const std::string soft = svg.radial({{0, rgb(g::kCheekNatural), 0.55}, {1, rgb(g::kCheekNatural), 0}}, {0.5, 0.5},
                                        0.5);
    svg.ellipse({c.x, c.y}, c.rx + 4, c.ry + 4, {soft, "", 0, 1});
  }
}

void drawNose(Svg& svg) {
  const g::Spot n = g::kNose;
  svg.draw(Shape().move({n.x - n.rx, n.y + 1}).quad({n.x, n.y + n.ry + 3}, {n.x + n.rx, n.y + 1}),
           stroked(kSkinLine, 3.2));
  svg.ellipse({n.x - 2, n.y - 9}, 4, 6, flat(ink::kWhite, 0.35));
}

void drawLips(Svg& svg) {
  const g::Spot l = g::kLips;
  // Must match the corner height in lipsOutline, or the smile line misses the corners. That line
  // dips from l.y - 6 at its ends to l.y + 6 in the middle.
  const double c = l.y - 6;
  const Colour lip = rgb(g::kLipNatural);
  svg.draw(lipsOutline(), filled(svg.linear(lighter(lip, 0.12), lip), outlineOf(lip), 2.4));
  // Where the lips meet: a smiling line, corners up, with a tiny dimple at each end.
  svg.draw(Shape().move({-l.rx + 1, c}).curve({-14, l.y + 10}, {14, l.y + 10}, {l.rx - 1, c}),
           stroked(outlineOf(outlineOf(lip)), 2.6));
  for (double sx : {-1.0, 1.0})
    svg.draw(Shape().move({sx * (l.rx + 1), c - 4}).quad({sx * (l.rx + 5), c + 1}, {sx * (l.rx + 2), c + 5}),
             stroked(kSkinLine, 2.2, 0.8));
  svg.ellipse({7, l.y + 11}, 8, 2.4, flat(ink::kWhite, 0.45));
}

}  // namespace face
}  // namespace velmora::artgen
