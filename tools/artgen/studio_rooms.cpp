// The two rooms behind the girl: the makeup studio (a dressing room with her lit vanity
// mirror) and the dress-up boutique (a low round stage between two open wardrobes). Both are
// drawn in stage units and must stay inside the stage, so each one's viewBox is the stage.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "spa_props.h"
#include "studio_props.h"

namespace velmora::artgen::studio {
namespace {

constexpr double kW = 800, kH = 600;

void room(std::vector<Drawing>& out, const std::string& name, void (*paint)(Svg&)) {
  Svg svg;
  svg.push(place(-kW / 2, -kH / 2, 1, 1));
  paint(svg);
  svg.pop();
  const Box b = svg.reach();
  constexpr double kSlack = 0.01;
  if (b.x0 < -kW / 2 - kSlack || b.y0 < -kH / 2 - kSlack || b.x1 > kW / 2 + kSlack || b.y1 > kH / 2 + kSlack)
    throw std::runtime_error("studio/" + name + " reaches outside the stage: " + number(b.x0) + " " + number(b.y0) + " " +
                             number(b.x1) + " " + number(b.y1));
  out.push_back({"studio/" + name, svg.finishAsDrawn(1, 0)});
}

// Points of the ellipse about c from angle a0 to a1 (degrees, 0 = right, 90 = down).
std::vector<Pt> ellipseArc(Pt c, double rx, double ry, double a0, double a1, int n = 48) {
  std::vector<Pt> pts;
  for (int i = 0; i <= n; ++i) {
    const double a = (a0 + (a1 - a0) * i / n) * kDegree;
    pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return pts;
}

Shape through(const std::vector<Pt>& pts, bool closed) {
  Shape s;
  s.move(pts.front());
  for (std::size_t i = 1; i < pts.size(); ++i) s.line(pts[i]);
  if (closed) s.close();
  return s;
}

// A run of scallops hanging from y = top between x0 and x1, each `w` wide and `drop` deep.
std::vector<Pt> scallops(double x0, double x1, double top, double w, double drop) {
  std::vector<Pt> pts;
  for (double x = x0; x < x1 + 0.01; x += w) {
    for (int i = 0; i < 12; ++i) {
      const double t = i / 12.0, px = x + w * t;
      if (px > x1 + 0.01) break;
      pts.push_back({px, top + drop * std::sin(3.14159265 * t)});
    }
  }
  pts.push_back({x1, top});
  return pts;
}

// ---------------------------------------------------------------- the makeup studio

const Colour kDrape = rgb(0xFFBFD6);
const Colour kDrapeLine = rgb(0xF29BBE);

// The left drape, tied back at its middle; the right one is its mirror image.
void drape(Svg& svg) {
  Shape cloth;
  cloth.move({0, 0}).line({46, 0}).curve({42, 120}, {24, 250}, {27, 330}).curve({30, 420}, {56, 520}, {48, 600}).line({0, 600}).close();
  svg.draw(cloth, {svg.linear({{0, darker(kDrape, 0.04)}, {1, lighter(kDrape, 0.35)}}, {0, 0}, {1, 0}), "", 0});
  // Soft folds gathering at the tie.
  for (const double x : {13.0, 28.0}) {
    Shape fold;
    fold.move({x, 4}).quad({x * 0.7, 200}, {x * 0.45 + 4, 318});
    svg.draw(fold, stroked(tone::kWhite, 3, 0.45));
    Shape lower;
    lower.move({x * 0.45 + 4, 344}).quad({x * 0.8, 480}, {x * 1.25, 596});
    svg.draw(lower, stroked(tone::kWhite, 3, 0.45));
  }
  Shape edge;
  edge.move({45.9, 2}).curve({42, 120}, {24, 250}, {27, 330}).curve({30, 420}, {56, 520}, {48.1, 598});
  svg.draw(edge, stroked(kDrapeLine, 3));
  // The tie-back: a band with a gold ring.
  svg.draw(shapes::roundedRect(34, 14, 7).at(19, 331, 1, 1, -6), filled(svg.linear(tone::kPinkSoft, darker(tone::kPinkSoft, 0.08)), darker(tone::kPinkSoft, 0.2), 2));
  svg.circle({32, 330}, 6, filled(metalFill(svg, Metal::Gold), ink::kGoldLine, 2));
  svg.circle({32, 330}, 2.2, flat(tone::kWhite));
}

// The mirror's frame: an arch on two straight sides, standing on the counter.
constexpr double kMirrorL = 58, kMirrorR = 442, kMirrorTop = 48, kMirrorFoot = 462, kKnee = 200;

// The left half of the arch `inset` in from the frame's edge, as the cubic a-b-c-d from the
// knee up to the top middle; the right half is its mirror image.
std::array<Pt, 4> archHalf(double inset) {
  const double x0 = kMirrorL + inset, top = kMirrorTop + inset;
  return {{{x0, kKnee}, {x0, 88 + inset * 0.6}, {160 + inset * 0.2, top}, {250, top}}};
}

Shape mirrorArch(double inset) {
  const auto [a, b, c, d] = archHalf(inset);
  const double bottom = kMirrorFoot - inset * 0.5;
  auto flip = [](Pt p) { return Pt{500 - p.x, p.y}; };
  Shape s;
  s.move({a.x, bottom}).line(a).curve(b, c, d).curve(flip(c), flip(b), flip(a)).line({500 - a.x, bottom}).close();
  return s;
}

void bulb(Svg& svg, Pt c) {
  svg.circle(c, 17, flat(rgb(0xFFF3B0), 0.5));
  svg.circle(c, 8.5, filled(svg.radial({{0, tone::kWhite}, {0.55, rgb(0xFFFBE0)}, {1, rgb(0xFFE38A)}}, {0.4, 0.35}, 0.7), rgb(0xE8B04A), 2));
  svg.circle({c.x - 2.6, c.y - 2.6}, 2.2, flat(tone::kWhite, 0.9));
}

void mirror(Svg& svg) {
  svg.draw(mirrorArch(0).at(4, 6, 1, 1), {hex(tone::kPlum), "", 0, 0.08});
  svg.draw(mirrorArch(0), filled(svg.linear(tone::kWhite, rgb(0xFFE0EC)), rgb(0xF2A7C6), 3));
  svg.draw(mirrorArch(22), filled(svg.linear({{0, rgb(0xF6FCFF)}, {0.7, rgb(0xDDEFFC)}, {1, rgb(0xD0E7F8)}}), rgb(0xBFD9EE), 2.5));
  // The glass catches the light at its edges, where her head does not hide it.
  for (const auto& [a, b] : {std::pair<Pt, Pt>{{98, 250}, {156, 160}}, {{106, 292}, {190, 164}}, {{380, 420}, {406, 380}}})
    svg.line(a, b, stroked(tone::kWhite, a.x < 100 ? 9 : 6, 0.75));
  // Bulbs around the frame, along its middle.
  const double mid = 11;
  for (double y = 424; y > 205; y -= 48) {
    bulb(svg, {kMirrorL + mid, y});
    bulb(svg, {kMirrorR - mid, y});
  }
  const auto [a, b, c, d] = archHalf(mid);
  for (const double t : {0.3, 0.62, 0.9}) {
    const Pt p = cubicAt(a, b, c, d, t);
    bulb(svg, p);
    bulb(svg, {500 - p.x, p.y});
  }
  // A heart crowning the arch.
  svg.draw(shapes::heart().at(250, 47, 15, 15), filled(svg.linear(rgb(0xFF9EC4), tone::kPink), darker(tone::kPink, 0.15), 2.5));
  shine(svg, Shape().move({240, 41}).quad({242, 37}, {246, 37}), 2, 0.7);
}

void vanity(Svg& svg) {
  const Colour line = rgb(0xF2B5CE);
  svg.draw(box(0, 476, kW, kH), {svg.linear(rgb(0xFFF6FA), rgb(0xFCE1EC)), "", 0});
  svg.draw(box(0, 476, kW, 484), flat(tone::kPlum, 0.06));
  // Drawers with heart knobs; the right pair sits under the tray and the finish button.
  const std::pair<double, double> drawers[] = {{125, 200}, {345, 200}, {541, 142}, {701, 142}};
  for (const auto& [x, w] : drawers) {
    svg.draw(shapes::roundedRect(w, 84, 14).at(x, 540, 1, 1), filled(svg.linear(tone::kWhite, rgb(0xFFF0F6)), line, 3));
    svg.draw(shapes::roundedRect(w - 22, 62, 9).at(x, 540, 1, 1), stroked(tone::kPinkMist, 2.5));
    decoration(svg, Deco::Heart, {x, 538}, 12, tone::kPinkSoft);
  }
  // The counter top with its rounded lip.
  svg.draw(box(0, 456, kW, 477), {svg.linear(tone::kWhite, rgb(0xFBE3EE)), "", 0});
  svg.line({1.5, 457.5}, {kW - 1.5, 457.5}, stroked(line, 3));
  svg.line({1.5, 476}, {kW - 1.5, 476}, stroked(line, 3));
  svg.line({10, 463}, {kW - 10, 463}, stroked(tone::kWhite, 2.5, 0.9));
}

void valance(Svg& svg) {
  std::vector<Pt> hem = scallops(0, kW, 14, 40, 12);
  std::vector<Pt> cloth = {{0, 0}, {kW, 0}};
  for (std::size_t i = hem.size(); i-- > 0;) cloth.push_back(hem[i]);
  svg.draw(through(cloth, true), {svg.linear(rgb(0xFFD3E3), kDrape), "", 0});
  std::vector<Pt> edge;
  for (const Pt& p : hem)
    if (p.x >= 1.5 && p.x <= kW - 1.5) edge.push_back(p);
  svg.draw(through(edge, false), stroked(kDrapeLine, 3));
  svg.line({1.5, 5}, {kW - 1.5, 5}, stroked(tone::kWhite, 3, 0.5));
  for (double x = 40; x < kW; x += 40) svg.circle({x, 16}, 4.5, filled(hex(tone::kPinkSoft), kDrapeLine, 1.5));
}

void studioRoom(Svg& svg) {
  svg.draw(box(0, 0, kW, kH), {svg.linear(rgb(0xFFE6F0), rgb(0xFFF3F7)), "", 0});
  // Calm stripes, a shade lighter than the wall.
  for (double x = 18; x < kW; x += 52) svg.draw(box(x, 0, std::min(x + 24, kW), 456), flat(tone::kWhite, 0.38));
  mirror(svg);
  vanity(svg);
  drape(svg);
  svg.push(place(kW, 0, -1, 1));
  drape(svg);
  svg.pop();
  valance(svg);
}

// ---------------------------------------------------------------- the dress-up boutique

const Colour kPennants[] = {rgb(0xFF86B5), rgb(0xFFC84D), rgb(0x5ED6CA), rgb(0xA98BF8), rgb(0xFF9A7E)};

// A string of pennants from a to b sagging by `sag`.
void bunting(Svg& svg, Pt a, Pt b, double sag, int flags, int first) {
  const Pt c = {(a.x + b.x) / 2, (a.y + b.y) / 2 + sag * 2};
  svg.draw(Shape().move(a).quad(c, b), stroked(rgb(0xC9B6D9), 2));
  for (int i = 0; i < flags; ++i) {
    const double t0 = (i + 0.1) / flags, t1 = (i + 0.9) / flags;
    const Pt p0 = quadAt(a, c, b, t0), p1 = quadAt(a, c, b, t1);
    const Pt tip = {(p0.x + p1.x) / 2, (p0.y + p1.y) / 2 + 22};
    const Colour col = kPennants[(first + i) % 5];
    svg.draw(spa::roundedPolygon({p0, p1, tip}, 2.5), filled(col, 1.6));
    svg.circle({(p0.x + p1.x) / 2, (p0.y + p1.y) / 2 + 7}, 2.2, flat(tone::kWhite, 0.8));
  }
}

// A dress on its hanger, pale, as a hint of what the wardrobe holds.
void hangingDress(Svg& svg, double x, double rail, Colour c) {
  svg.draw(Shape().move({x, rail}).quad({x + 5, rail - 6}, {x + 1, rail - 9}), stroked(ink::kSilverLine, 1.8));
  svg.draw(Shape().move({x - 16, rail + 10}).line({x, rail + 1}).line({x + 16, rail + 10}), stroked(ink::kSilverLine, 2.2));
  Shape dress;
  dress.move({x - 9, rail + 8}).line({x + 9, rail + 8}).quad({x + 11, rail + 30}, {x + 7, rail + 40})
      .quad({x + 24, rail + 80}, {x + 26, rail + 110}).quad({x, rail + 118}, {x - 26, rail + 110})
      .quad({x - 24, rail + 80}, {x - 7, rail + 40}).quad({x - 11, rail + 30}, {x - 9, rail + 8}).close();
  svg.draw(dress, filled(svg.linear(lighter(c, 0.3), c), darker(c, 0.12), 2));
  svg.line({x - 8, rail + 40}, {x + 8, rail + 40}, stroked(darker(c, 0.12), 2));
}

// The left wardrobe, open; the right one is its mirror image.
void wardrobe(Svg& svg) {
  const Colour line = rgb(0xE3D3F2);
  const double x1 = 150, top = 70, floor = 470;
  Shape body;
  body.move({0, top}).line({x1 - 18, top}).quad({x1, top}, {x1, top + 18}).line({x1, floor}).line({0, floor}).close();
  svg.draw(body, {svg.linear(tone::kWhite, rgb(0xF8F3FF)), "", 0});
  Shape edge;
  edge.move({1.5, top + 1.5}).line({x1 - 18, top + 1.5}).quad({x1 - 1.5, top + 1.5}, {x1 - 1.5, top + 18}).line({x1 - 1.5, floor});
  svg.draw(edge, stroked(line, 3));
  // Inside: a lilac back, a rail of dresses, a shelf of hat boxes, shoes at the bottom.
  svg.draw(shapes::roundedRect(124, 356, 10).at(68, top + 192, 1, 1), filled(hex(rgb(0xF1EAFF)), line, 2.5));
  const double rail = top + 40;
  svg.line({10, rail}, {126, rail}, stroked(ink::kGoldLine, 4));
  svg.line({10, rail}, {126, rail}, stroked(ink::kGold, 2));
  hangingDress(svg, 38, rail, rgb(0xFFD0E1));
  hangingDress(svg, 70, rail, rgb(0xC9F0E8));
  hangingDress(svg, 102, rail, rgb(0xDCCFFF));
  const double shelf = top + 250;
  svg.draw(shapes::roundedRect(128, 9, 4).at(68, shelf, 1, 1), filled(hex(tone::kWhite), line, 2));
  const std::pair<double, Colour> boxes[] = {{36, rgb(0xFFE3A3)}, {92, rgb(0xFFD0E1)}};
  for (const auto& [x, c] : boxes) {
    svg.draw(shapes::roundedRect(44, 30, 6).at(x, shelf - 19, 1, 1), filled(svg.linear(lighter(c, 0.3), c), darker(c, 0.15), 2));
    svg.draw(shapes::roundedRect(48, 8, 3).at(x, shelf - 33, 1, 1), filled(hex(lighter(c, 0.2)), darker(c, 0.15), 2));
    svg.line({x, shelf - 30}, {x, shelf - 5}, stroked(tone::kWhite, 3, 0.8));
  }
  // A pair of party shoes on the floor of the wardrobe.
  for (const double x : {46.0, 80.0}) {
    Shape shoe;
    shoe.move({x - 14, floor - 20}).quad({x - 14, floor - 30}, {x - 4, floor - 28}).quad({x + 6, floor - 24}, {x + 14, floor - 22})
        .line({x + 14, floor - 16}).line({x - 14, floor - 16}).close();
    svg.draw(shoe, filled(hex(rgb(0xFFB3CF)), rgb(0xF29BBE), 2));
  }
}

void stage(Svg& svg) {
  const Pt c = {417, 558};
  const double rx = 222, ry = 34, band = 16;
  const Colour side = rgb(0xFF9EC4), sideLine = rgb(0xE8709F);
  // The front of the platform, cut by the stage's bottom edge.
  const Pt lc = {c.x, c.y + band};
  const double cut = std::acos(std::min(1.0, (kH - lc.y) / ry)) / kDegree;  // from straight down
  std::vector<Pt> front = {{c.x - rx, c.y}};
  for (const Pt& p : ellipseArc(lc, rx, ry, 180, 90 + cut)) front.push_back(p);
  for (const Pt& p : ellipseArc(lc, rx, ry, 90 - cut, 0)) front.push_back(p);
  front.push_back({c.x + rx, c.y});
  svg.draw(through(front, true), {svg.linear(side, darker(side, 0.08)), "", 0});
  const double stop = std::acos(std::min(1.0, (kH - 1.5 - lc.y) / ry)) / kDegree;
  std::vector<Pt> leftSide = {{c.x - rx, c.y}}, rightSide;
  for (const Pt& p : ellipseArc(lc, rx, ry, 180, 90 + stop, 24)) leftSide.push_back(p);
  for (const Pt& p : ellipseArc(lc, rx, ry, 90 - stop, 0, 24)) rightSide.push_back(p);
  rightSide.push_back({c.x + rx, c.y});
  svg.draw(through(leftSide, false), stroked(sideLine, 3));
  svg.draw(through(rightSide, false), stroked(sideLine, 3));
  // The top: a soft round rug with a ring of dots.
  svg.ellipse(c, rx, ry, filled(svg.radial({{0, tone::kWhite}, {0.55, rgb(0xFFF0F6)}, {1, rgb(0xFFD3E3)}}, {0.5, 0.45}, 0.6), sideLine, 3));
  svg.ellipse(c, rx - 22, ry - 6, stroked(rgb(0xFFC2D8), 3));
  svg.push(place(c.x, c.y, 1, (ry - 13) / (rx - 40)));
  spa::dotted(svg, shapes::circle().at(0, 0, rx - 40, rx - 40), 24, 3.2, flat(tone::kPinkSoft, 0.7));
  svg.pop();
  for (const double x : {c.x - rx + 30, c.x + rx - 30}) svg.draw(shapes::sparkle().at(x, c.y + 28, 5, 5), flat(tone::kWhite, 0.85));
}

void plant(Svg& svg, double x, double floor) {
  svg.ellipse({x, floor + 2}, 24, 4, shadowPaint(0.1));
  const Colour leaf = rgb(0x7DD8A0);
  for (const double deg : {-48.0, -22.0, 0.0, 22.0, 48.0}) {
    const Affine m = place(x, floor - 40, 1, 1, deg);
    svg.draw(shapes::leaf().mapped(place(0, -24, 8, 24).then(m)), filled(leaf, 2));
  }
  Shape pot;
  pot.move({x - 20, floor - 42}).line({x + 20, floor - 42}).line({x + 15, floor}).line({x - 15, floor}).close();
  svg.draw(pot, filled(svg.linear(tone::kWhite, rgb(0xFDE7F0)), tone::kPinkLine, 2.5));
  svg.draw(shapes::roundedRect(46, 10, 4).at(x, floor - 42, 1, 1), filled(hex(tone::kWhite), tone::kPinkLine, 2.5));
  decoration(svg, Deco::Heart, {x, floor - 20}, 10, tone::kPinkSoft);
}

void boutique(Svg& svg) {
  svg.draw(box(0, 0, kW, kH), {svg.linear(rgb(0xF1ECFF), rgb(0xFFF4F8)), "", 0});
  // Pale dots on the wall, a row every 40 units, each row shifted.
  for (int row = 0; row < 11; ++row)
    for (double x = 20 + (row % 2) * 20; x < kW; x += 40) svg.circle({x, 24.0 + 40 * row}, 3, flat(tone::kWhite, 0.7));
  // The floor and its skirting.
  svg.draw(box(0, 466, kW, kH), {svg.linear(rgb(0xFDE3EE), rgb(0xF9D3E3)), "", 0});
  for (double y : {500.0, 545.0}) svg.line({1.5, y}, {kW - 1.5, y}, stroked(tone::kWhite, 2, 0.45));
  svg.draw(box(0, 452, kW, 468), flat(tone::kWhite));
  svg.line({1.5, 453}, {kW - 1.5, 453}, stroked(rgb(0xE3D3F2), 3));
  svg.line({1.5, 468}, {kW - 1.5, 468}, stroked(rgb(0xE3D3F2), 3));
  // The arch behind her, lit softly from its middle.
  Shape arch;
  arch.move({237, 452}).line({237, 210}).curve({237, 110}, {320, 62}, {417, 62}).curve({514, 62}, {597, 110}, {597, 210}).line({597, 452});
  Shape archFill = arch;
  archFill.close();
  svg.draw(archFill, {svg.radial({{0, tone::kWhite}, {0.7, rgb(0xFFF5FA)}, {1, rgb(0xFDE3EE)}}, {0.5, 0.45}, 0.7), "", 0});
  svg.draw(arch, stroked(rgb(0xF2B5CE), 5));
  svg.draw(arch.mapped(place(417 * 0.08, 452 * 0.05, 0.92, 0.95)), stroked(tone::kWhite, 3, 0.8));
  for (const double x : {226.0, 608.0}) svg.draw(shapes::star(5, 0.5).at(x, 240, 9, 9), filled(ink::kGold, 1.5));
  wardrobe(svg);
  svg.push(place(kW, 0, -1, 1));
  wardrobe(svg);
  svg.pop();
  bunting(svg, {160, 14}, {417, 14}, 16, 6, 0);
  bunting(svg, {417, 14}, {674, 14}, 16, 6, 3);
  for (const double x : {160.0, 417.0, 674.0}) svg.circle({x, 14}, 4, filled(ink::kGold, 1.5));
  plant(svg, 178, 520);
  plant(svg, 656, 520);
  stage(svg);
}

}  // namespace

void addRooms(std::vector<Drawing>& out) {
  room(out, "bg2", studioRoom);
  room(out, "bg1", boutique);
}

}  // namespace velmora::artgen::studio
