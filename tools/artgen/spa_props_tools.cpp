// The spa's tools as they stand on the trolley or follow her finger: the headband, the
// cucumber dish, the mixing bowl (in two layers, so a cream sits inside it), the empty glove
// hand, the shower with its spray and drops, the mist and the sparkle burst.
#include <cmath>

#include "spa_props.h"

namespace velmora::artgen::spa {
namespace {

const Colour kGloveLine = rgb(0xF08DB4);
const Colour kRind = rgb(0x3E9B4F);
const Colour kFlesh = rgb(0xCDEFB0);
const Colour kCeramicLine = rgb(0x7FD3C8);
const Colour kWaterLine = rgb(0x5AB4F0);

// ---------------------------------------------------------------- headband

void headband(Svg& svg) {
  const Colour band = tone::kPinkSoft, line = darker(band, 0.2);
  const Pt c = {0, 36};
  const double r0 = 46, r1 = 62, a = 68, mid = (r0 + r1) / 2;
  svg.ellipse({0, 27}, 50, 4, shadowPaint(0.12));
  Shape arc = ringSector(c, r0, r1, -a, a);
  svg.draw(arc, filled(svg.linear(lighter(band, 0.25), band), line, 3));
  // Rounded ends.
  for (double side : {-1.0, 1.0}) svg.circle(clockPt(c, mid, side * a), (r1 - r0) / 2, filled(hex(band), line, 3));
  for (double side : {-1.0, 1.0}) svg.circle(clockPt(c, mid, side * a), (r1 - r0) / 2 - 1.5, flat(band));
  // Terry dots in two staggered rows.
  for (int i = 0; i <= 12; ++i) {
    const double t = -a + 2 * a * i / 12.0;
    svg.circle(clockPt(c, i % 2 ? r0 + 4.5 : r1 - 4.5, t), 1.7, flat(tone::kWhite, 0.95));
  }
  shine(svg, [&] {
    Shape s;
    s.move(clockPt(c, r1 - 2.5, -40));
    arcTo(s, c, r1 - 2.5, -40, -12);
    return s;
  }(), 2.2, 0.7);
  // The bow on the right.
  const Pt b = clockPt(c, mid, 38);
  const Paint bow = filled(svg.linear(lighter(band, 0.2), band), line, 2.5);
  svg.draw(roundedPolygon({{0, 0}, {-15, -10}, {-15, 10}}, 4).at(b.x, b.y, 1, 1, -20), bow);
  svg.draw(roundedPolygon({{0, 0}, {15, -10}, {15, 10}}, 4).at(b.x, b.y, 1, 1, -20), bow);
  svg.circle(b, 4.5, filled(svg.linear(lighter(band, 0.3), band), line, 2.5));
  for (const Pt& d : {Pt{-9, -1}, Pt{9, 1}}) {
    const Pt p = place(b.x, b.y, 1, 1, -20)(d);
    svg.circle(p, 1.4, flat(tone::kWhite));
  }
}

// ---------------------------------------------------------------- cucumber dish

void cucumberSlice(Svg& svg, Pt c, double r, double tilt) {
  svg.push(place(c.x, c.y, 1, 0.82, tilt));
  svg.circle({0, 0}, r, filled(hex(kRind), darker(kRind, 0.25), 2.5));
  svg.circle({0, 0}, r - 3, flat(rgb(0x9AD67A)));
  svg.circle({0, 0}, r - 5, flat(kFlesh));
  svg.circle({0, 0}, r * 0.45, flat(lighter(kFlesh, 0.45)));
  for (int i = 0; i < 7; ++i) {
    const double deg = i * 360.0 / 7;
    svg.draw(shapes::circle().at(clockPt({0, 0}, r * 0.42, deg).x, clockPt({0, 0}, r * 0.42, deg).y, 1.3, 2.3, deg),
             flat(rgb(0xF4FBE8)));
  }
  svg.pop();
}

void cucumberDish(Svg& svg) {
  svg.ellipse({0, 27}, 44, 4, shadowPaint(0.12));
  svg.ellipse({0, 14}, 53, 15, filled(svg.linear(tone::kWhite, tone::kTealMist), kCeramicLine, 3));
  svg.ellipse({0, 12}, 42, 9, flat(lighter(tone::kTealMist, 0.3)));
  svg.ellipse({0, 12}, 42, 9, stroked(tone::kTealPale, 1.5));
  cucumberSlice(svg, {-17, -3}, 22, -12);
  cucumberSlice(svg, {17, 1}, 22, 14);
  shine(svg, Shape().move({-40, 18}).quad({-30, 24}, {-14, 25}), 2, 0.8);
}

// ---------------------------------------------------------------- mixing bowl

constexpr double kRimY = -15, kRimX = 58, kRimRy = 15, kInX = 51, kInRy = 11;

// Half an ellipse about the rim's centre: the near (lower) half when `near`, from right to left.
void rimHalf(Shape& s, double rx, double ry, bool near) {
  const double k = 0.5523, y = kRimY, dir = near ? 1 : -1;
  s.curve({rx, y + dir * ry * k}, {rx * k, y + dir * ry}, {0, y + dir * ry})
      .curve({-rx * k, y + dir * ry}, {-rx, y + dir * ry * k}, {-rx, y});
}

void bowlBack(Svg& svg) {
  svg.ellipse({0, kRimY}, kRimX, kRimRy, filled(hex(tone::kWhite), kCeramicLine, 3));
  // The inside, in the rim's shadow at the far side.
  svg.ellipse({0, kRimY}, kInX, kInRy,
              filled(svg.linear(rgb(0xA9DCD5), rgb(0xE3F6F3)), darker(tone::kTealPale, 0.1), 1.5));
}

void bowlFront(Svg& svg) {
  svg.ellipse({0, 32}, 40, 3.5, shadowPaint(0.14));
  svg.draw(shapes::roundedRect(48, 9, 4).at(0, 27, 1, 1), filled(hex(tone::kTealPale), kCeramicLine, 3));
  Shape body;
  body.move({-kRimX, kRimY}).curve({-kRimX, 10}, {-30, 26}, {0, 26}).curve({30, 26}, {kRimX, 10}, {kRimX, kRimY});
  rimHalf(body, kRimX, kRimRy, true);
  body.close();
  svg.draw(body, filled(svg.linear({{0, tone::kWhite}, {0.55, tone::kWhite}, {1, rgb(0xBFEDE6)}}), kCeramicLine, 3));
  // The near rim: the band between the outer and inner edges, facing her.
  Shape rim;
  rim.move({kRimX, kRimY});
  rimHalf(rim, kRimX, kRimRy, true);
  rim.line({-kInX, kRimY});
  {
    const double k = 0.5523, y = kRimY;
    rim.curve({-kInX, y + kInRy * k}, {-kInX * k, y + kInRy}, {0, y + kInRy})
        .curve({kInX * k, y + kInRy}, {kInX, y + kInRy * k}, {kInX, y});
  }
  rim.close();
  svg.draw(rim, filled(hex(tone::kWhite), kCeramicLine, 2));
  // A teal band and a little flower.
  Shape band;
  band.move({-50, 6}).quad({0, 26}, {50, 6});
  svg.draw(band, stroked(tone::kTeal, 2.5, 0.5));
  svg.draw(shapes::leaf().at(-9, 10, 3.5, 6.5, -70), filled(rgb(0x7DD8A0), 1.2));
  svg.draw(shapes::leaf().at(9, 10, 3.5, 6.5, 70), filled(rgb(0x7DD8A0), 1.2));
  svg.draw(shapes::flower(5, 0.5).at(0, 10, 7, 7), filled(tone::kPinkSoft, 1.5));
  svg.circle({0, 10}, 2.4, flat(ink::kGold));
  shine(svg, Shape().move({-47, 2}).quad({-42, 10}, {-33, 15}), 2.2, 0.8);
}

// ---------------------------------------------------------------- the empty glove hand

void emptyHand(Svg& svg) {
  // Drawn with the index tip's centre at (4.5, 4.5); moved so the very end of it, outline
  // included, is the registration point; a little smaller than drawn.
  svg.push(place(-0.45 * 0.84, 1.8 * 0.84, 0.84, 0.84));
  const std::vector<Shape> parts = {
      finger({17, 24}, {4.5, 4.5}, 10),                 // index, its tip is where she points
      finger({24, 21}, {22, 6}, 10),                    // middle
      finger({30, 23}, {35, 10}, 9.5),                  // ring
      finger({34, 28}, {42, 20}, 8.5),                  // little
      finger({18, 35}, {7, 37}, 9),                     // thumb
      shapes::circle().at(26, 32, 14, 13),              // palm
      shapes::roundedRect(20, 12, 5).at(31, 44, 1, 1, -25),  // cuff
  };
  silhouette(svg, parts, hex(tone::kWhite), kGloveLine, 2.5);
  svg.draw(shapes::roundedRect(20, 12, 5).at(31, 44, 1, 1, -25), filled(hex(tone::kPinkMist), kGloveLine, 2));
  // Soft lines where the fingers meet the palm.
  svg.draw(Shape().move({21, 22}).quad({22, 25}, {23, 27}), stroked(tone::kPinkLine, 1.6));
  svg.draw(Shape().move({27, 22}).quad({27.5, 25}, {28, 27}), stroked(tone::kPinkLine, 1.6));
  svg.pop();
}

// ---------------------------------------------------------------- shower

// The head face-down, the centre of its spray face at (0, 0), the handle rising to the right.
void showerHead(Svg& svg) {
  const Colour chrome = ink::kSilver, chromeLine = ink::kSilverLine;
  // Handle, with a pink grip.
  svg.draw(finger({8, -10}, {36, -52}, 12), filled(svg.linear({{0, tone::kWhite}, {1, chrome}}, {0, 0}, {1, 0}), chromeLine, 2.5));
  svg.draw(finger({24, -34}, {33, -47}, 12.5), filled(softFill(svg, tone::kPinkSoft, 0.3), darker(tone::kPinkSoft, 0.2), 2.5));
  // The dome and its face.
  Shape dome;
  dome.move({-21, 0}).curve({-21, -13}, {-11, -19}, {0, -19}).curve({11, -19}, {21, -13}, {21, 0}).close();
  svg.draw(dome, filled(svg.linear(tone::kWhite, chrome), chromeLine, 2.5));
  svg.ellipse({0, 0}, 21, 6, filled(hex(tone::kSky), chromeLine, 2.5));
  for (int i = -2; i <= 2; ++i) svg.circle({i * 6.5, std::abs(i) == 2 ? -0.5 : 0.8}, 1.3, flat(kWaterLine));
  for (int i = -1; i <= 1; i += 2) svg.circle({i * 3.3, -2.4}, 1.2, flat(kWaterLine));
  shine(svg, Shape().move({-14, -8}).quad({-11, -14}, {-4, -16}), 2.2, 0.85);
}

// The holder: a weighted foot, a short post and a cup the handle stands in.
constexpr Pt kCup = {3, 6};  // the middle of the cup's opening
constexpr double kCupRx = 10, kCupRy = 4, kCupBottom = 24;

void holderBack(Svg& svg) {
  svg.ellipse({0, 38}, 27, 4, shadowPaint(0.14));
  svg.draw(shapes::roundedRect(8, 12, 3).at(kCup.x, 28, 1, 1), filled(svg.linear(tone::kWhite, ink::kSilver), ink::kSilverLine, 2.5));
  svg.draw(shapes::roundedRect(50, 12, 6).at(0, 33, 1, 1), filled(svg.linear(lighter(tone::kTeal, 0.45), tone::kTeal), darker(tone::kTeal, 0.2), 2.5));
  svg.ellipse(kCup, kCupRx, kCupRy, filled(hex(darker(tone::kTealPale, 0.15)), darker(tone::kTeal, 0.2), 2.5));
}

void holderFront(Svg& svg) {
  const double k = 0.5523, x = kCup.x, y = kCup.y;
  Shape cup;
  cup.move({x - kCupRx, y}).line({x - kCupRx + 2, kCupBottom - 3}).quad({x - kCupRx + 2.5, kCupBottom}, {x, kCupBottom})
      .quad({x + kCupRx - 2.5, kCupBottom}, {x + kCupRx - 2, kCupBottom - 3}).line({x + kCupRx, y})
      .curve({x + kCupRx, y + kCupRy * k}, {x + kCupRx * k, y + kCupRy}, {x, y + kCupRy})
      .curve({x - kCupRx * k, y + kCupRy}, {x - kCupRx, y + kCupRy * k}, {x - kCupRx, y}).close();
  svg.draw(cup, filled(svg.linear(lighter(tone::kTeal, 0.55), lighter(tone::kTeal, 0.2)), darker(tone::kTeal, 0.2), 2.5));
  shine(svg, Shape().move({x - 6, y + 7}).line({x - 5, kCupBottom - 4}), 2, 0.7);
  svg.circle({x + 2, 16}, 2.2, flat(tone::kWhite, 0.9));
}

void showerStand(Svg& svg) {
  holderBack(svg);
  // A short curly hose from the cup down to the foot: a few coils of a spring.
  for (int i = 0; i < 4; ++i) {
    const Pt c = {-9 - i * 4.2, 17 + i * 3.4};
    svg.ellipse(c, 4.2, 5.2, stroked(ink::kSilverLine, 5));
    svg.ellipse(c, 4.2, 5.2, stroked(ink::kSilver, 2.4));
  }
  svg.push(place(-6, -30, 0.78, 0.78, 135));
  showerHead(svg);
  svg.pop();
  holderFront(svg);
}

void showerHolder(Svg& svg) {
  holderBack(svg);
  holderFront(svg);
}

void showerSpray(Svg& svg) {
  // A faint fan of water, streams through it, then drops falling from their ends.
  svg.draw(Shape().move({-18, 2}).line({18, 2}).quad({60, 90}, {72, 138}).quad({0, 168}, {-72, 138}).quad({-60, 90}, {-18, 2}).close(),
           flat(tone::kWater, 0.16));
  for (int i = 0; i < 9; ++i) {
    const double t = (i - 4) / 4.0;
    const Pt a = {t * 16, 3}, b = {t * 70, 150 - std::abs(t) * 22};
    Shape s;
    s.move(a).quad({t * 34, 70}, b);
    svg.draw(s, stroked(tone::kWater, 4.5, 0.6));
    svg.draw(s, stroked(tone::kWhite, 1.8, 0.85));
  }
  const Pt drops[] = {{-78, 128}, {-50, 158}, {-20, 150}, {8, 164}, {36, 154}, {66, 140}, {80, 112},
                      {-64, 96}, {-30, 118}, {22, 124}, {52, 100}, {-4, 110}};
  int n = 0;
  for (const Pt& d : drops) {
    const double s = 3.2 + (n++ % 3) * 0.9;
    svg.draw(shapes::drop().at(d.x, d.y, s * 0.85, s), filled(svg.linear(tone::kWhite, tone::kWater), kWaterLine, 1.2));
  }
  for (const Pt& d : {Pt{-40, 60}, Pt{44, 70}, Pt{-12, 84}, Pt{16, 46}}) svg.circle(d, 1.8, flat(tone::kWhite, 0.9));
}

// ---------------------------------------------------------------- mist and sparkles

void mist(Svg& svg) {
  struct Puff {
    Pt c;
    double r;
    Colour colour;
    double opacity;
  };
  const Puff puffs[] = {
      {{-25, 6}, 20, tone::kWhite, 0.7},  {{2, -8}, 26, tone::kPinkMist, 0.7}, {{26, 6}, 19, tone::kWhite, 0.7},
      {{-8, 16}, 20, tone::kPinkMist, 0.55}, {{14, 17}, 19, tone::kWhite, 0.6}, {{-4, 0}, 18, tone::kWhite, 0.5},
  };
  for (const auto& p : puffs) svg.circle(p.c, p.r + 3, flat(p.colour, p.opacity * 0.35));
  for (const auto& p : puffs) svg.circle(p.c, p.r, flat(p.colour, p.opacity));
  for (const Pt& d : {Pt{-38, -14}, Pt{-18, -24}, Pt{30, -20}, Pt{40, 18}, Pt{-30, 28}, Pt{10, 30}})
    svg.circle(d, 1.7, flat(tone::kWhite, 0.95));
  svg.draw(shapes::sparkle().at(-20, -12, 6, 6), filled(tone::kWhite, 1.2));
  svg.draw(shapes::sparkle().at(24, -6, 5, 5), filled(tone::kPinkLine, 1.2));
  svg.draw(shapes::sparkle().at(4, 20, 4, 4), filled(ink::kGold, 1));
}

void sparkleBurst(Svg& svg) {
  for (int i = 0; i < 10; ++i) {
    const double deg = i * 36;
    const Pt p = clockPt({0, 0}, 72, deg);
    if (i % 2 == 0)
      svg.draw(shapes::star(5, 0.5).at(p.x, p.y, 11, 11, deg), filled(ink::kGold, 2));
    else
      svg.draw(shapes::sparkle().at(p.x, p.y, 10, 10), filled(hex(tone::kWhite), tone::kPinkSoft, 1.8));
    const Pt q = clockPt({0, 0}, 52, deg + 18);
    svg.circle(q, 4, filled(i % 2 ? tone::kPink : tone::kSun, 1.5));
    svg.circle(clockPt({0, 0}, 82, deg + 18), 2.6, flat(tone::kPinkSoft));
  }
}


}  // namespace

void addTools(std::vector<Drawing>& out) {
  add(out, "headband_item", headband);
  add(out, "cucumber_item", cucumberDish);
  add(out, "bowl_back", bowlBack);
  add(out, "bowl_front", bowlFront);
  add(out, "hand_empty", emptyHand);
  add(out, "shower_stand", showerStand);
  add(out, "shower_holder", showerHolder);
  add(out, "shower_held", showerHead);
  add(out, "shower_spray", showerSpray);
  add(out, "mist", mist);
  add(out, "sparkle_burst", sparkleBurst);
}

}  // namespace velmora::artgen::spa
