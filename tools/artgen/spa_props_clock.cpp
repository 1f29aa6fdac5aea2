// The timer clock: a face for each of the three cycles, twelve wedges of the sunny ring the
// game lights one by one, and the hand at each twelfth. All turn about the dial's centre.
#include <string>

#include "spa_props.h"

namespace velmora::artgen::spa {
namespace {

constexpr double kBody = 71, kDial = 61, kRingIn = 40, kRingOut = 56, kTicks = 58.5;
const Colour kRing = tone::kSun;

void face(Svg& svg, Colour accent) {
  const Colour line = darker(accent, 0.18);
  const Paint part = filled(svg.linear(lighter(accent, 0.35), accent), line, 3);
  // Feet and bells stand behind the body, the bells well above it so they read as bells.
  for (double side : {-1.0, 1.0}) {
    svg.ellipse({side * 40, 66}, 12, 7.5, part);
    // A dome on each shoulder, its flat side on the body.
    const Pt bell = clockPt({0, 0}, 70, side * 38);
    const Shape dome = Shape().move({-17, 0}).curve({-17, -10}, {-9, -17}, {0, -17}).curve({9, -17}, {17, -10}, {17, 0}).close();
    svg.circle(clockPt(bell, 19, side * 38), 4, filled(ink::kGold, 2));
    svg.draw(dome.at(bell.x, bell.y, 1, 1, side * 38), part);
    shine(svg, Shape().move({-11, -5}).quad({-9, -11}, {-3, -13}).at(bell.x, bell.y, 1, 1, side * 38), 2.2, 0.75);
  }
  svg.line({0, -kBody - 6}, {0, -kBody + 2}, stroked(line, 5));
  svg.circle({0, -kBody - 8}, 5.5, filled(ink::kGold, 2));
  // The body and its white dial.
  svg.circle({0, 0}, kBody, filled(svg.radial({{0, lighter(accent, 0.45)}, {1, accent}}, {0.35, 0.3}, 0.8), line, 3));
  svg.circle({0, 0}, kDial, filled(svg.radial({{0, tone::kWhite}, {0.8, tone::kWhite}, {1, tone::kBlush}}, {0.5, 0.5}, 0.5),
                                   lighter(accent, 0.3), 2.5));
  Shape gleam;
  gleam.move(clockPt({0, 0}, kBody - 4.5, -62));
  arcTo(gleam, {0, 0}, kBody - 4.5, -62, -28);
  shine(svg, gleam, 2.6, 0.65);
  // Where the sunny ring fills in, faintly, so the empty part still reads as a track.
  svg.circle({0, 0}, (kRingIn + kRingOut) / 2, stroked(lighter(kRing, 0.8), kRingOut - kRingIn));
  for (int i = 0; i < 12; ++i) svg.circle(clockPt({0, 0}, kTicks, i * 30.0), i % 3 == 0 ? 2.6 : 1.8, flat(lighter(accent, 0.15)));
  decoration(svg, Deco::Heart, {0, 22}, 9, lighter(accent, 0.4));
}

void wedge(Svg& svg, int i) {
  const Paint paint = filled(svg.linear(lighter(kRing, 0.15), kRing), tone::kWhite, 1.5);
  svg.draw(ringSector({0, 0}, kRingIn, kRingOut, i * 30.0, (i + 1) * 30.0), paint);
}

void hand(Svg& svg, int i) {
  svg.push(place(0, 0, 1, 1, i * 30.0));
  svg.draw(roundedPolygon({{-5, 9}, {-3, -40}, {0, -47}, {3, -40}, {5, 9}}, 3.5), filled(hex(tone::kPlum), tone::kWhite, 1.5));
  svg.pop();
  svg.circle({0, 0}, 7.5, filled(hex(tone::kWhite), tone::kPlum, 2.5));
  svg.circle({0, 0}, 3, flat(tone::kPink));
}

std::string twoDigits(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

}  // namespace

void addClock(std::vector<Drawing>& out) {
  const Colour accents[] = {tone::kPink, tone::kTeal, tone::kViolet};
  for (int cycle = 0; cycle < 3; ++cycle) {
    Svg svg;
    face(svg, accents[cycle]);
    out.push_back(asDrawn("clock_face_" + std::to_string(cycle + 1), svg));
  }
  for (int i = 0; i < 12; ++i) {
    Svg fill;
    wedge(fill, i);
    out.push_back(asDrawn("clock_fill_" + twoDigits(i), fill));
    Svg pointer;
    hand(pointer, i);
    out.push_back(asDrawn("clock_hand_" + twoDigits(i), pointer));
  }
}

}  // namespace velmora::artgen::spa
