// The tray's brow and lash tiles: each style on a light round tile of the swatches' size,
// so they stand in the tray's slots like the colour swatches do.
#include <array>
#include <cmath>
#include <string>

#include "studio_props.h"

namespace velmora::artgen::studio {
namespace {

const Colour kTileLine = rgb(0xF4C6DA);
constexpr double kPi = 3.14159265358979323846;

void tile(Svg& svg) {
  svg.ellipse({0, 24.5}, 18, 2.5, shadowPaint(0.14));
  svg.circle({0, 0}, 25.5, filled(svg.radial({{0, tone::kWhite}, {0.6, tone::kBlush}, {1, tone::kPinkMist}}, {0.42, 0.38}, 0.65), kTileLine, 2));
  Shape gleam;
  gleam.move({-19, -8}).quad({-17, -17}, {-8, -20});
  shine(svg, gleam, 2, 0.9);
}

// ---------------------------------------------------------------- brows

struct Brow {
  Pt a, b, c, d;  // its line, from the head (nearer her nose) to the tail
  double w;
};

// Eight styles, in tray order: thin arch, soft round, straight, bold, feathered, short,
// high arch, wavy (the wave is drawn on its own below).
const std::array<Brow, 8> kBrows = {{
    {{-19, 4}, {-8, -8}, {6, -10}, {19, 0}, 1.7}, {{-19, 6}, {-12, -9}, {12, -9}, {19, 6}, 3.4},
    {{-19, 1}, {-6, -1}, {8, -2}, {19, 1}, 3.4},  {{-19, 4}, {-8, -7}, {6, -8}, {19, 2}, 5.4},
    {{-19, 4}, {-8, -7}, {6, -8}, {19, 2}, 3.8},  {{-11, 3}, {-4, -4}, {4, -5}, {11, 0}, 3.8},
    {{-19, 8}, {-4, -5}, {4, -15}, {19, 3}, 3.1}, {{-19, 2}, {-6, -8}, {6, 8}, {19, -2}, 3.2},
}};

void brow(Svg& svg, int k) {
  tile(svg);
  const Brow& b = row(kBrows, k);
  Colour c = tone::kBrow;
  Shape shape;
  if (k == 8) {
    // Wavy: a gentle S along the brow.
    shape = ribbon([](double t) { return Pt{-19 + 38 * t, 4 - 9 * std::sin(kPi * t) + 1.3 * std::sin(4 * kPi * t)}; },
                   [&](double t) { return b.w * (0.8 + 0.8 * t - 1.4 * t * t); });
  } else {
    shape = browShape(b.a, b.b, b.c, b.d, b.w);
  }
  if (k == 5) c = lighter(c, 0.3);  // feathered: a soft base under its hairs
  svg.draw(shape, filled(svg.linear(lighter(c, 0.25), c), darker(c, 0.3), 1.2));
  if (k == 5) {
    // Fine hairs brushed along it, up and out towards the tail.
    for (int i = 0; i <= 16; ++i) {
      const double t = i / 16.0;
      // Its direction from the stretch of brow ahead of it, or at the tail the last stretch.
      const double from = std::min(t, 0.95);
      const Pt p = cubicAt(b.a, b.b, b.c, b.d, t), o = cubicAt(b.a, b.b, b.c, b.d, from),
               q = cubicAt(b.a, b.b, b.c, b.d, from + 0.05);
      const double l = std::hypot(q.x - o.x, q.y - o.y);
      const Pt along = {(q.x - o.x) / l, (q.y - o.y) / l}, up = {along.y, -along.x};
      const double h = b.w * (0.8 + 0.8 * t - 1.4 * t * t) * 1.5, side = (i % 2 ? 0.5 : -0.5) * h;
      const Pt root = {p.x - up.x * h * 0.6 + up.x * side * 0.4, p.y - up.y * h * 0.6 + up.y * side * 0.4};
      const Pt tip = {root.x + along.x * 5 + up.x * h * 1.1, root.y + along.y * 5 + up.y * h * 1.1};
      svg.line(root, tip, stroked(darker(tone::kBrow, 0.15), 1.1));
    }
  }
}

// ---------------------------------------------------------------- lashes

// The open eye the lashes grow from: its upper lid a quadratic curve.
const Pt kLidA = {-16, 7}, kLidC = {0, -11}, kLidB = {16, 7};

struct LashSet {
  int count;
  double len, lenOuter;  // root to tip at the inner and the outer corner
  double curl;           // how far the tip bends towards the outer corner
  double w;              // half the thickness at the root
  double outward;        // how much they lean towards the outer corner
};

// short, long, curled, doll, flicked, two-tone, sparkly tips, bottom lashes too
const std::array<LashSet, 8> kLashes = {{
    {7, 4.5, 5.5, 1, 1.1, 0.35},   {7, 10, 12, 2, 1.1, 0.35}, {7, 9, 11, 6, 1.15, 0.3},  {5, 12, 12, 0, 1.9, 0.05},
    {7, 3.5, 14, 3, 1.15, 1.1},   {7, 10, 11.5, 2.5, 1.3, 0.35}, {7, 9.5, 11, 2, 1.1, 0.35}, {7, 8.5, 10, 2, 1.1, 0.35},
}};

void eye(Svg& svg) {
  Shape white;
  white.move(kLidA).quad(kLidC, kLidB).quad({0, 21}, kLidA).close();
  svg.draw(white, filled(hex(tone::kWhite), rgb(0xC9B6D9), 1.4));
  svg.circle({0, 5}, 6.5, filled(rgb(0x7A5230), 1.2));
  svg.circle({0, 5}, 3, flat(kLash));
  svg.circle({-2.2, 2.8}, 1.6, flat(tone::kWhite, 0.95));
}

void lash(Svg& svg, int k) {
  tile(svg);
  const LashSet& s = row(kLashes, k);
  svg.push(place(0, 3, 1, 1));
  eye(svg);
  const Colour violet = rgb(0x8A5CF6);
  for (int i = 0; i < s.count; ++i) {
    const double t = 0.1 + 0.82 * i / (s.count - 1);
    const Pt p = quadAt(kLidA, kLidC, kLidB, t);
    const Pt tan = {(1 - t) * (kLidC.x - kLidA.x) + t * (kLidB.x - kLidC.x), (1 - t) * (kLidC.y - kLidA.y) + t * (kLidB.y - kLidC.y)};
    const double l = std::hypot(tan.x, tan.y);
    Pt dir = {tan.y / l + s.outward * t, -tan.x / l};  // up and away from the eye
    const double dl = std::hypot(dir.x, dir.y);
    dir = {dir.x / dl, dir.y / dl};
    const double len = s.len + (s.lenOuter - s.len) * t * t;
    const Shape one = lashShape(p, dir, len, -s.curl, s.w);
    if (k == 6) {
      // Two-tone: violet roots under dark tips.
      svg.draw(one, flat(violet));
      const Pt mid = {p.x + dir.x * len * 0.5, p.y + dir.y * len * 0.5};
      svg.draw(lashShape(mid, dir, len * 0.5, -s.curl * 0.7, s.w * 0.6), flat(kLash));
    } else {
      svg.draw(one, flat(kLash));
    }
    if (k == 7 && i % 2 == 0) {
      const Pt n = {-dir.y, dir.x};
      const Pt tip = {p.x + dir.x * len - n.x * s.curl, p.y + dir.y * len - n.y * s.curl};
      svg.draw(shapes::sparkle().at(tip.x, tip.y, 3.2, 3.2), filled(ink::kGold, 0.8));
    }
  }
  if (k == 8) {
    // Short lashes under the lower lid too.
    for (int i = 0; i < 5; ++i) {
      const double t = 0.22 + 0.56 * i / 4;
      const Pt p = quadAt(kLidA, {0, 21}, kLidB, t);
      const Pt dir = {(t - 0.5) * 0.8, 1};
      const double dl = std::hypot(dir.x, dir.y);
      svg.draw(lashShape(p, {dir.x / dl, dir.y / dl}, 4.5, 0, 0.8), flat(kLash));
    }
  }
  Shape lid;
  lid.move(kLidA).quad(kLidC, kLidB);
  svg.draw(lid, stroked(kLidInk, 2.4));
  svg.pop();
}

}  // namespace

void addTrayItems(std::vector<Drawing>& out) {
  for (int k = 1; k <= 8; ++k) add(out, "brow_" + std::to_string(k), [k](Svg& svg) { brow(svg, k); });
  for (int k = 1; k <= 8; ++k) add(out, "lash_" + std::to_string(k), [k](Svg& svg) { lash(svg, k); });
}

}  // namespace velmora::artgen::studio
