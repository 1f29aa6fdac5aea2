// The towel through the facial: folded and ready, its empty place, folded again after one
// and two uses, bunched in her hand, and pressed on the face while wiping.
#include <cmath>

#include "spa_props.h"

namespace velmora::artgen::spa {
namespace {

const Colour kTowel = rgb(0x9FE3DA);
const Colour kTowelLight = rgb(0xDDF7F3);
const Colour kTowelLine = rgb(0x4FBFB2);
const Colour kStripe = tone::kPinkSoft;
const Colour kGloveLine = rgb(0xF08DB4);

// A rectangle's outline as a lumpy cloth: `lumps` scales how far its points wander.
Shape cloth(double cx, double cy, double w, double h, double lumps) {
  // Fixed wander of each point (in units at lumps = 1): the same crumple on every run.
  static const double kWander[] = {0.6, -0.8, 1.0, -0.4, 0.9, -1.0, 0.5, -0.7, 0.8, -0.9, 0.4, -0.6, 1.0, -0.5};
  const double x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
  const std::vector<Pt> rect = {{x0, y0}, {cx - w / 6, y0}, {cx + w / 6, y0}, {x1, y0}, {x1, cy}, {x1, y1},
                                {cx + w / 4, y1}, {cx - w / 4, y1}, {x0, y1}, {x0, cy}};
  std::vector<Pt> pts;
  for (std::size_t i = 0; i < rect.size(); ++i) {
    const double wx = kWander[i % 14] * lumps, wy = kWander[(i + 5) % 14] * lumps;
    pts.push_back({rect[i].x + wx, rect[i].y + wy});
  }
  return roundedPolygon(pts, 12);
}

// The folded towel: a back fold, the front with its stripe, and the dampness of `uses`.
void folded(Svg& svg, int uses) {
  const double crumple = uses * 1.6;
  svg.ellipse({0, 24.5}, 34, 3, shadowPaint(0.12));
  const Shape back = cloth(0, -16, 66, 18, crumple * 0.6);
  const Shape front = cloth(0, 3, 72, 40, crumple);
  const std::string fill = svg.linear(kTowelLight, kTowel);
  svg.draw(back, filled(svg.linear(tone::kWhite, kTowelLight), kTowelLine, 2.5));
  svg.draw(front, {fill, "", 0});
  if (uses > 0) svg.ellipse({-6, 4}, 20 + uses * 4, 9 + uses * 2, flat(darker(kTowel, 0.12), 0.3));
  // The pink stripe, with thin white edges.
  svg.draw(shapes::roundedRect(70, 7, 2).at(0, 13, 1, 1), flat(kStripe));
  for (double y : {9.0, 17.0}) svg.line({-34, y}, {34, y}, stroked(tone::kWhite, 1.4, 0.9));
  // Terry dots and the soft fold at the top.
  for (int i = 0; i < 7; ++i) svg.circle({-27 + i * 9.0, -4 + (i % 2) * 4.0}, 1.1, flat(tone::kWhite, 0.7));
  svg.draw(front, stroked(kTowelLine, 2.5));
  shine(svg, Shape().move({-28, -11}).quad({-10, -14}, {8, -12}), 2.2, 0.8);
  if (uses > 0) {
    const Paint water = filled(svg.linear(tone::kWhite, tone::kWater), rgb(0x5AB4F0), 1.2);
    svg.draw(shapes::drop().at(26, -2, 3.6, 4.4), water);
    if (uses > 1) svg.draw(shapes::drop().at(-22, 5, 3.2, 3.9), water);
  }
}

void gone(Svg& svg) {
  dotted(svg, shapes::roundedRect(70, 48, 12).at(0, -1, 1, 1), 8, 1.8, flat(kTowelLine, 0.45));
}

// A glove's fingers curled over an edge, tips pointing down and to the left.
void curledFingers(Svg& svg, Pt at, int count, double width, double length) {
  for (int i = count - 1; i >= 0; --i) {
    const Pt base = {at.x + i * (width - 1), at.y - 6 + std::abs(i - 1.5) * 1.5};
    const Pt tip = {base.x - length * 0.25, base.y + length};
    svg.draw(finger(base, tip, width), filled(hex(tone::kWhite), kGloveLine, 2.2));
  }
}

void held(Svg& svg) {
  // The end hangs below the bunch, the stripe across it.
  const Shape tail = roundedPolygon({{-20, 0}, {12, 0}, {16, 27}, {-22, 27}}, 6);
  svg.draw(tail, {svg.linear(kTowelLight, kTowel), "", 0});
  svg.draw(shapes::roundedRect(38, 6, 1).at(-3, 18, 1, 1), flat(kStripe));
  svg.draw(tail, stroked(kTowelLine, 2.5));
  const Shape bunch = cloth(0, -8, 72, 36, 3);
  svg.draw(bunch, filled(svg.linear(kTowelLight, kTowel), kTowelLine, 2.5));
  for (double x : {-18.0, 2.0, 20.0})
    svg.draw(Shape().move({x - 4, -18}).quad({x + 2, -8}, {x - 2, 2}), stroked(kTowelLine, 1.6, 0.55));
  shine(svg, Shape().move({-28, -17}).quad({-18, -23}, {-6, -22}), 2.2, 0.8);
  // The hand grips it from behind: four fingers curled over the top.
  curledFingers(svg, {-4, -22}, 4, 10, 15);
}

void wipe(Svg& svg) {
  const Shape towel = cloth(0, 0, 132, 84, 3.5);
  svg.draw(towel, {svg.linear(kTowelLight, kTowel), "", 0});
  svg.draw(shapes::roundedRect(8, 70, 3).at(-44, 2, 1, 1), flat(kStripe));
  for (double x : {-49.0, -39.0}) svg.line({x, -32}, {x, 36}, stroked(tone::kWhite, 1.4, 0.9));
  // Folds pushed by her palm.
  for (const auto& f : {std::pair<Pt, Pt>{{-22, -30}, {-14, 30}}, {{30, -32}, {40, 28}}, {{8, 26}, {44, 34}}})
    svg.draw(Shape().move(f.first).quad({(f.first.x + f.second.x) / 2 + 6, (f.first.y + f.second.y) / 2}, f.second),
             stroked(kTowelLine, 1.6, 0.5));
  svg.draw(towel, stroked(kTowelLine, 2.5));
  shine(svg, Shape().move({-56, -30}).quad({-50, -37}, {-38, -38}), 2.4, 0.8);
  // The glove pressing flat on it, seen from the back.
  const std::vector<Shape> hand = {
      finger({2, -6}, {-10, -30}, 11), finger({8, -8}, {4, -36}, 11), finger({14, -8}, {18, -33}, 10.5),
      finger({19, -4}, {29, -24}, 9.5), finger({0, 8}, {-16, 4}, 10), shapes::circle().at(10, 6, 16, 15),
  };
  silhouette(svg, hand, hex(tone::kWhite), kGloveLine, 2.5);
  svg.draw(shapes::roundedRect(24, 12, 5).at(14, 24, 1, 1, -12), filled(hex(tone::kPinkMist), kGloveLine, 2));
}


}  // namespace

void addTowels(std::vector<Drawing>& out) {
  add(out, "towel_folded", [](Svg& svg) { folded(svg, 0); });
  add(out, "towel_gone", gone);
  add(out, "towel_damp1", [](Svg& svg) { folded(svg, 1); });
  add(out, "towel_damp2", [](Svg& svg) { folded(svg, 2); });
  add(out, "towel_held", held);
  add(out, "towel_wipe", wipe);
}

}  // namespace velmora::artgen::spa
