// The makeup studio's controls: the six round category buttons, the tray they open and the
// tray's close button. The tray's brow and lash tiles and the two rooms have files of their
// own; the lens, eyeshadow, blush and lipstick tiles are the colour shops' swatches.
#include "studio_props.h"

#include <algorithm>
#include <cmath>

namespace velmora::artgen {
namespace studio {

// The painter runs before add returns, so callers can pass lambdas that capture by reference. Each
// drawing starts from its own Svg, so a transform pushed in one never carries into the next.
void add(std::vector<Drawing>& out, const std::string& name, const std::function<void(Svg&)>& paint, double pad) {
  Svg svg;
  paint(svg);
  out.push_back({"studio/" + name, svg.finishAsDrawn(1, pad)});
}

// Samples the centre line at steps + 1 points, moves each one half(t) to both sides along the
// normal, and joins the two rows into a single outline. steps must be at least 1, because t is
// divided by it.
Shape ribbon(const std::function<Pt(double)>& centre, const std::function<double(double)>& half, int steps) {
  std::vector<Pt> left, right;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    // The direction at t comes from two samples 0.01 either side of it. Clamping keeps centre from
    // being called outside 0..1, so at the two ends the difference is one-sided.
    const Pt a = centre(std::max(0.0, t - 0.01)), b = centre(std::min(1.0, t + 0.01)), c = centre(t);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // The direction turned a quarter. With y growing downwards, a curve running to the right gets
    // a normal pointing down, so left then holds the lower edge. When the two samples coincide
    // there is no direction, and the zero normal avoids a division by zero by pinching the band to
    // its centre point.
    const Pt n = len > 0 ? Pt{-(b.y - a.y) / len, (b.x - a.x) / len} : Pt{0, 0};
    const double h = half(t);
    left.push_back({c.x + n.x * h, c.y + n.y * h});
    right.push_back({c.x - n.x * h, c.y - n.y * h});
  }
  Shape s;
  s.move(left.front());
  for (std::size_t i = 1; i < left.size(); ++i) s.line(left[i]);
  // The second edge is walked backwards so the outline goes round the band instead of crossing it.
  // The test comes before the decrement takes effect in the body, so index 0 is still visited and
  // the unsigned counter ends the loop correctly.
  for (std::size_t i = right.size(); i-- > 0;) s.line(right[i]);
  s.close();
  return s;
}

// Blends the four points with weights that sum to 1. The curve starts at a and ends at d, while b
// and c only pull it; at t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
Pt cubicAt(Pt a, Pt b, Pt c, Pt d, double t) {
  const double u = 1 - t;
  const double ka = u * u * u, kb = 3 * u * u * t, kc = 3 * u * t * t, kd = t * t * t;
  return {ka * a.x + kb * b.x + kc * c.x + kd * d.x, ka * a.y + kb * b.y + kc * c.y + kd * d.y};
}

Pt quadAt(Pt a, Pt b, Pt c, double t) {
  const double u = 1 - t;
  return {u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y};
}

Shape box(double x0, double y0, double x1, double y1) {
  return shapes::polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// The half-thickness is 0.8w at the head, swells to about 0.91w near t = 0.29 and falls to 0.2w at
// the tail; w = 5.5 gives 4.4, 5.0 and 1.1. brow() in studio_items.cpp repeats this polynomial for
// its wavy and feathered styles, so change them together.
Shape browShape(Pt a, Pt b, Pt c, Pt d, double w) {
  return ribbon([=](double t) { return cubicAt(a, b, c, d, t); },
                [=](double t) { return w * (0.8 + 0.8 * t - 1.4 * t * t); });
}

// The middle control point has no sideways shift, so the lash leaves its root straight along dir
// and bends only towards the tip. dir must have length 1, or both len and curl are scaled by it. A
// positive curl bends an upward lash to the right and a downward one to the left. The
// half-thickness shrinks from w to 0.2w.
Shape lashShape(Pt base, Pt dir, double len, double curl, double w) {
  const Pt n = {-dir.y, dir.x};
  const Pt tip = {base.x + dir.x * len + n.x * curl, base.y + dir.y * len + n.y * curl};
  const Pt mid = {base.x + dir.x * len * 0.65, base.y + dir.y * len * 0.65};
  return ribbon([=](double t) { return quadAt(base, mid, tip, t); }, [=](double t) { return w * (1 - 0.8 * t); }, 16);
}

namespace {

// ---------------------------------------------------------------- category buttons

constexpr double kButtonR = 38;  // 76 across with its outline

// The white button with its coloured ring; `icon` draws inside a circle of about 24.
void roundButton(Svg& svg, Colour accent, const std::function<void(Svg&)>& icon) {
  // Painted back to front: shadow, ring, gleam, white face, then the icon, whose origin is the
  // button's centre.
  svg.circle({0, 3}, kButtonR, shadowPaint(0.16));
  const Colour line = darker(accent, 0.22);
  // The outline straddles the circle's edge, so a radius of 36.5 plus half of the 3-wide line
  // reaches exactly kButtonR.
  svg.circle({0, 0}, kButtonR - 1.5, filled(svg.linear(lighter(accent, 0.3), accent), line, 3));
  // A soft gleam on the ring's upper left.
  Shape gleam;
  gleam.move({-30, -12}).quad({-27, -27}, {-12, -31});
  shine(svg, gleam, 3, 0.55);
  svg.circle({0, 0}, 29, filled(svg.radial({{0, tone::kWhite}, {0.7, tone::kWhite}, {1, mix(tone::kWhite, accent, 0.14)}}, {0.45, 0.4}, 0.6),
                                mix(line, tone::kWhite, 0.35), 2));
  icon(svg);
}

// The lids peak at y = -12 and 12, halfway to their control points, so the iris of radius 9.5 fits
// between them with its outline.
void lensIcon(Svg& svg, Colour iris) {
  Shape eye;
  eye.move({-22, 0}).quad({0, -24}, {22, 0}).quad({0, 24}, {-22, 0}).close();
  svg.draw(eye, filled(hex(tone::kWhite), kLidInk, 2.2));
  svg.circle({0, 0}, 9.5, filled(svg.linear(lighter(iris, 0.25), iris), darker(iris, 0.3), 1.6));
  svg.circle({0, 0}, 4.2, flat(kLash));
  svg.circle({-3.4, -3.4}, 2.3, flat(tone::kWhite, 0.95));
  svg.circle({3.2, 3.2}, 1.1, flat(tone::kWhite, 0.8));
  // The upper lid a little heavier, with three lashes.
  Shape lid;
  lid.move({-22, 0}).quad({0, -24}, {22, 0});
  svg.draw(lid, stroked(kLidInk, 3));
  for (const double t : {0.3, 0.5, 0.7}) {
    const Pt p = quadAt({-22, 0}, {0, -24}, {22, 0}, t);
    // Lashes left of the middle lean left and those on the right lean right: the shifts are -1.8,
    // 0 and 1.8.
    const double dx = (t - 0.5) * 9;
    svg.line(p, {p.x + dx, p.y - 6}, stroked(kLidInk, 2.4));
  }
}

void browsIcon(Svg& svg) {
  const Colour brow = tone::kBrow;
  svg.draw(browShape({-20, 0}, {-9, -13}, {7, -14}, {21, -4}, 5.5), filled(svg.linear(lighter(brow, 0.25), brow), darker(brow, 0.3), 1.4));
  // A closed eye under it, so the arch reads as a brow.
  Shape eye;
  eye.move({-13, 11}).quad({0, 21}, {13, 11});
  svg.draw(eye, stroked(kLidInk, 2.6));
  for (const double t : {0.25, 0.5, 0.75}) {
    const Pt p = quadAt({-13, 11}, {0, 21}, {13, 11}, t);
    svg.line(p, {p.x + (t - 0.5) * 6, p.y + 4.5}, stroked(kLidInk, 2));
  }
}

void lashesIcon(Svg& svg) {
  // A closed eye, its lashes fanning out below.
  const Pt a = {-20, -6}, c = {0, 14}, b = {20, -6};
  for (int i = 0; i < 5; ++i) {
    const double t = 0.14 + 0.18 * i;
    const Pt p = quadAt(a, c, b, t);
    // Half the curve's derivative at t, which is enough because only its direction is used. Its x
    // is 20 for every t here, so the length is never zero.
    const Pt tan = {(1 - t) * (c.x - a.x) + t * (b.x - c.x), (1 - t) * (c.y - a.y) + t * (b.y - c.y)};
    const double l = std::hypot(tan.x, tan.y);
    const Pt down = {-tan.y / l, tan.x / l};  // outwards from the lid, below it
    const double out = (t - 0.5) * 0.9;
    // The added sideways lean fans the lashes out but changes the vector's length, so it is
    // normalised again before lashShape gets it.
    const Pt dir = {down.x + out, down.y};
    const double dl = std::hypot(dir.x, dir.y);
    // The curl runs from -3.6 at the left to 3.6 at the right, which on downward lashes bends the
    // outer tips back towards straight down.
    svg.draw(lashShape(p, {dir.x / dl, dir.y / dl}, 13, (t - 0.5) * 10, 2), flat(kLash));
  }
  Shape lid;
  lid.move(a).quad(c, b);
  // Drawn after the lashes so that the lid covers their roots.
  svg.draw(lid, stroked(kLidInk, 3.4));
  svg.draw(shapes::sparkle().at(13, -15, 5, 5), filled(tone::kSun, 1.2));
}

// Reads entries 0 to 5 of the eyeshadow table, so it must hold at least six.
void eyeshadowIcon(Svg& svg, const MakeupColours& colours) {
  const Colour kCase = rgb(0x5B3F6E);
  svg.draw(shapes::roundedRect(46, 34, 8).at(0, 1, 1, 1), filled(svg.linear(lighter(kCase, 0.25), kCase), darker(kCase, 0.25), 2));
  // The table's first six shadows, so the icon shows colours the tray really offers.
  for (int i = 0; i < 6; ++i) {
    const Colour c = colours.eyeshadow[static_cast<std::size_t>(i)];
    // Three columns by two rows, the row coming from integer division: i = 4 is column 1, row 1,
    // at {0, 7.5}. The rows at -5.5 and 7.5 are centred on the case's own middle, y = 1.
    const Pt p = {-13.5 + 13.5 * (i % 3), -5.5 + 13 * (i / 3)};
    svg.circle(p, 5.6, filled(c, 1.2));
    svg.circle({p.x - 1.6, p.y - 1.6}, 1.6, flat(tone::kWhite, 0.6));
  }
  svg.line({-17, -13}, {-3, -13}, stroked(tone::kWhite, 1.6, 0.4));
}

void blushIcon(Svg& svg, const MakeupColours& colours) {
  const Colour pan = colours.blush[0];
  svg.circle({-5, 4}, 17, filled(metalFill(svg, Metal::Gold), ink::kGoldLine, 2));
  svg.circle({-5, 4}, 13, filled(pan, 1.4));
  svg.draw(shapes::heart().at(-5, 5, 5, 5), flat(tone::kWhite, 0.35));
  svg.circle({-10, -1}, 2.4, flat(tone::kWhite, 0.6));
  // The brush lies across, its tuft on the pan.
  svg.push(place(9, -7, 1, 1, 45));
  svg.draw(shapes::roundedRect(6, 20, 3).at(0, -16, 1, 1), filled(svg.linear(lighter(tone::kViolet, 0.3), tone::kViolet), darker(tone::kViolet, 0.25), 1.6));
  svg.draw(shapes::roundedRect(8, 6, 1.5).at(0, -4, 1, 1), filled(metalFill(svg, Metal::Silver), ink::kSilverLine, 1.4));
  Shape tuft;
  tuft.move({-4, -1}).curve({-9, 6}, {-6, 15}, {0, 16}).curve({6, 15}, {9, 6}, {4, -1}).close();
  // The tuft fades into a tint of the pan's colour, so brush and blush stay matched when the table
  // changes.
  svg.draw(tuft, filled(svg.linear(rgb(0xFFE3D0), lighter(pan, 0.1)), darker(pan, 0.2), 1.4));
  svg.pop();
}

void lipstickIcon(Svg& svg, const MakeupColours& colours) {
  const Colour lip = colours.lipstick[0];
  svg.push(place(0, 2, 1, 1, 18));
  Shape bullet;
  bullet.move({-6, -3}).line({-6, -15}).quad({-6, -18}, {-3, -19.5}).line({4, -23}).quad({6, -24}, {6, -21}).line({6, -3}).close();
  svg.draw(bullet, filled(svg.linear({{0, lighter(lip, 0.25)}, {1, lip}}, {0, 0}, {1, 0}), darker(lip, 0.25), 1.6));
  svg.line({-3, -6}, {-3, -15}, stroked(tone::kWhite, 1.6, 0.6));
  svg.draw(shapes::roundedRect(16, 8, 2).at(0, 1, 1, 1), filled(metalFill(svg, Metal::Gold), ink::kGoldLine, 1.6));
  svg.draw(shapes::roundedRect(18, 17, 4).at(0, 13, 1, 1), filled(svg.linear(rgb(0x7A4B8C), tone::kPlum), darker(tone::kPlum, 0.25), 1.8));
  svg.line({-5, 8}, {-5, 18}, stroked(tone::kWhite, 1.6, 0.35));
  svg.pop();
  // Placed after the pop, so the heart stays upright while the lipstick leans.
  decoration(svg, Deco::Heart, {15, -14}, 8, tone::kPinkSoft);
}

// ---------------------------------------------------------------- the tray

constexpr double kTrayW = 320, kTrayH = 220, kTrayR = 20, kBand = -66;

// Everything is laid out around the card's centre, so x runs from -160 to 160 and y from -110 to
// 110. The header fills the top 44 units, down to kBand.
void tray(Svg& svg) {
  const double x0 = -kTrayW / 2, y0 = -kTrayH / 2, r = kTrayR;
  svg.draw(shapes::roundedRect(kTrayW, kTrayH, r).at(0, 5, 1, 1), shadowPaint(0.14));
  svg.draw(shapes::roundedRect(kTrayW, kTrayH, r).at(0, 0, 1, 1), flat(tone::kWhite));
  // The header follows the card's rounded top and ends in a soft scallop.
  const double k = r * 0.5523;
  Shape head;
  // The path runs up the left side, over the top and down the right. Control points k short of
  // each corner make the curves follow a quarter circle of radius r, matching the card beneath.
  head.move({x0, kBand}).line({x0, y0 + r}).curve({x0, y0 + r - k}, {x0 + r - k, y0}, {x0 + r, y0})
      .line({-x0 - r, y0}).curve({-x0 - r + k, y0}, {-x0, y0 + r - k}, {-x0, y0 + r}).line({-x0, kBand});
  std::vector<Pt> edge;
  // The points run from right to left because the path has just stopped at the band's right end;
  // they finish where it began, ready to be closed.
  for (int i = 0; i <= 10; ++i) edge.push_back({-x0 - kTrayW * i / 10.0, kBand});
  wavy(head, edge, 0.22);
  head.close();
  svg.draw(head, flat(mix(tone::kPinkMist, rgb(0xFFD6E6), 0.5)));
  // Little hearts and dots along the header, clear of the close button on the right.
  for (int i = 0; i < 4; ++i) {
    const double x = -122 + 44 * i;
    decoration(svg, Deco::Heart, {x, -89}, 10, i % 2 ? tone::kPinkSoft : rgb(0xFFA9C9));
    svg.circle({x + 22, -89}, 2.4, flat(tone::kPinkLine));
  }
  // A soft shelf under each row of four.
  for (double y : {12.0, 82.0}) {
    svg.draw(shapes::roundedRect(292, 7, 3.5).at(-17.5, y, 1, 1), flat(tone::kPinkMist));
    svg.draw(shapes::roundedRect(292, 2, 1).at(-17.5, y - 2.5, 1, 1), flat(tone::kWhite, 0.8));
  }
  // The outline comes last so that it covers the header's unstroked edge along the card's border.
  svg.draw(shapes::roundedRect(kTrayW, kTrayH, r).at(0, 0, 1, 1), stroked(tone::kPinkLine, 3));
}

// ---------------------------------------------------------------- the close button

void closeButton(Svg& svg) {
  svg.circle({0, 2}, 24, shadowPaint(0.16));
  svg.circle({0, 0}, 22.5, filled(svg.linear(tone::kWhite, tone::kBlush), tone::kPinkLine, 3));
  // A pink eraser on its slant, rubbing out a little smudge.
  svg.push(place(2, -3, 1, 1, -38));
  svg.draw(shapes::roundedRect(28, 15, 4).at(0, 0, 1, 1), filled(svg.linear(rgb(0xFFA9C9), tone::kPink), darker(tone::kPink, 0.2), 1.8));
  svg.draw(shapes::roundedRect(10, 15, 2).at(7, 0, 1, 1), filled(hex(tone::kWhite), darker(tone::kPink, 0.2), 1.6));
  svg.line({-10, -4.5}, {-1, -4.5}, stroked(tone::kWhite, 1.6, 0.6));
  svg.pop();
  for (const auto& [a, b] : {std::pair<Pt, Pt>{{-15, 8}, {-7, 13}}, {{-14, 14}, {-9, 17}}})
    svg.line(a, b, stroked(tone::kPinkSoft, 2.2, 0.9));
  svg.draw(shapes::sparkle().at(12, 12, 4, 4), filled(tone::kSun, 1.1));
}

}  // namespace

// Capturing colours and the inner lambdas by reference relies on add painting immediately; if it
// kept paint for later, they would dangle. The icons take their colours by fixed index, so lens
// needs at least two entries, and blush and lipstick at least one.
void addButtons(std::vector<Drawing>& out, const MakeupColours& colours) {
  add(out, "cat_lens", [&](Svg& svg) { roundButton(svg, tone::kSky, [&](Svg& s) { lensIcon(s, colours.lens[1]); }); });
  add(out, "cat_brows", [&](Svg& svg) { roundButton(svg, tone::kSun, browsIcon); });
  add(out, "cat_lashes", [&](Svg& svg) { roundButton(svg, tone::kViolet, lashesIcon); });
  add(out, "cat_eyeshadow", [&](Svg& svg) { roundButton(svg, tone::kTeal, [&](Svg& s) { eyeshadowIcon(s, colours); }); });
  add(out, "cat_blush", [&](Svg& svg) { roundButton(svg, tone::kCoral, [&](Svg& s) { blushIcon(s, colours); }); });
  add(out, "cat_lipstick", [&](Svg& svg) { roundButton(svg, tone::kPink, [&](Svg& s) { lipstickIcon(s, colours); }); });
  add(out, "tray", tray);
  add(out, "close", closeButton);
}

}  // namespace studio

// The result lists the rooms first, then the buttons with the tray and its close button, then the
// brow and lash tiles. Only the buttons depend on colours.
std::vector<Drawing> studioDrawings(const MakeupColours& colours) {
  std::vector<Drawing> out;
  studio::addRooms(out);
  studio::addButtons(out, colours);
  studio::addTrayItems(out);
  return out;
}

}  // namespace velmora::artgen
