// The spa's close-up of the girl (her head and shoulders in a spa robe), the overlays each
// pose lays on her (eyes, headband, cucumber slices, water drops, the after-glow, her happy
// bubbles) and the cream dabs the facial paints on her. Everything is drawn in her own
// coordinates from the anatomy table, so every overlay sits exactly on the base and on any
// other layer drawn from the same table.
#include <cmath>
#include <string>
#include <vector>

#include "catalogue.h"
#include "girl_face.h"

namespace velmora::artgen {
namespace {

namespace g = velmora::girl;

using face::kOutline;
using face::kSkin, face::kSkinShade, face::kSkinLine, face::kHair, face::kHairLight, face::kHairLine, face::kLash;

constexpr double kShown = 0.85;  // the close-up's scale on the stage
constexpr double kRobeBottom = -320;  // the stage cuts her a little above this

const Colour kRobe = rgb(0xFFFFFF), kRobeShade = rgb(0xF1EAF4), kRobeLine = rgb(0xCDBCD6);
const Colour kTrim = rgb(0xFFA3C7);
const Colour kBand = rgb(0xFF86B5);
const Colour kRind = rgb(0x3E9B4F), kFlesh = rgb(0xCDEFB0);
const Colour kWater = rgb(0xA9DDF7), kWaterLine = rgb(0x6DB8E2);
const Colour kRosy = rgb(0xFF8FA8);
const Colour kBubbleLine = rgb(0xF4C6DA);
const Colour kPink = rgb(0xFF5C9A), kViolet = rgb(0x8A5CF6), kSun = rgb(0xFFB830), kTeal = rgb(0x2EC4B6);

// Cream dabs are rasterised at this scale.
constexpr double kCreamShown = 0.6;
Drawing finished(const std::string& name, const Svg& svg) { return {name, svg.finishAsDrawn(kShown, 1)}; }

// ---------------------------------------------------------------- the base

void drawBrow(Svg& svg, double sx) {
  const g::Spot b = sx < 0 ? g::kBrows.left : g::kBrows.right;
  // Thicker at the inner end, tapering outwards, gently arched.
  const double in = b.x + -sx * b.rx, out = b.x + sx * b.rx;
  Shape s;
  s.move({in, b.y + 3})
      .curve({in + sx * 14, b.y - 9}, {out - sx * 16, b.y - 10}, {out, b.y + 1})
      .curve({out - sx * 16, b.y - 3}, {in + sx * 14, b.y - 1}, {in, b.y + 3 + 5})
      .close();
  svg.draw(s, filled(hex(kHairLight), kHair, 2.2));
}

void drawNeckAndChest(Svg& svg) {
  const g::Spot n = g::kNeck;
  const Shape skin = shapes::polygon({{-n.rx, g::kChinY - 40},
                                      {n.rx, g::kChinY - 40},
                                      {n.rx, n.y + 14},
                                      {n.rx + 24, n.y + 34},
                                      {0, -420},
                                      {-n.rx - 24, n.y + 34},
                                      {-n.rx, n.y + 14}});
  svg.draw(skin, filled(svg.linear(kSkinShade, kSkin), kSkinLine, kOutline));
  // The chin's soft shadow on the neck.
  const std::string shade = svg.radial({{0, kSkinLine, 0.6}, {1, kSkinLine, 0}}, {0.5, 0.2}, 0.6);
  svg.ellipse({0, g::kChinY + 4}, n.rx + 6, 18, {shade, "", 0, 1});
}

// The robe's outline, clockwise from the bottom left: fluffy shoulders, a V at the neck.
Shape robeOutline() {
  const double b = kRobeBottom;
  const double neckX = g::kNeck.rx + 12, neckY = g::kNeck.y - 12;
  const g::Spot sh = g::kShoulders.right;
  Shape s;
  s.move({-204, b}).line({-201, -392});
  std::vector<Pt> left = {{-201, -392}, {-196, -426}, {-184, -450}, {-sh.x - sh.rx + 6, sh.y + 4}, {-146, -480},
                          {-118, -490}, {-90, -497}, {-64, -504}, {-neckX, neckY}};
  wavy(s, left, 0.16);
  s.line({0, -428});
  s.line({neckX, neckY});
  std::vector<Pt> right;
  for (auto it = left.rbegin(); it != left.rend(); ++it) right.push_back({-it->x, it->y});
  wavy(s, right, 0.16);
  s.line({204, b}).close();
  return s;
}

void drawRobe(Svg& svg) {
  svg.draw(robeOutline(), filled(svg.linear(kRobe, kRobeShade), kRobeLine, kOutline));
  // Soft folds where the arms hang and a little terry texture.
  for (double sx : {-1.0, 1.0}) {
    svg.draw(Shape().move({sx * 150, -430}).quad({sx * 166, -380}, {sx * 160, -330}), stroked(kRobeLine, 2.6, 0.7));
    for (Pt p : {Pt{118, -455}, Pt{178, -410}, Pt{96, -400}, Pt{130, -360}, Pt{186, -350}, Pt{70, -440}}) {
      const Pt q = side(p, sx);
      svg.draw(Shape().move({q.x - 5, q.y}).quad({q.x, q.y + 5}, {q.x + 5, q.y}), stroked(kRobeLine, 2, 0.55));
    }
  }
  // The pink trim along both fronts: the right front under the left, which runs on down.
  const double neckX = g::kNeck.rx + 12, neckY = g::kNeck.y - 12;
  const Shape under = Shape().move({neckX - 2, neckY - 4}).line({2, -428});
  const Shape over =
      Shape().move({-neckX + 2, neckY - 4}).quad({4, -446}, {8, -404}).line({12, kRobeBottom - 12});
  for (const Shape* trim : {&under, &over}) {
    svg.draw(*trim, stroked(outlineOf(kTrim), 21));
    svg.draw(*trim, stroked(kTrim, 15));
  }
  svg.draw(Shape().move({-neckX + 14, neckY + 8}).line({2, -436}), stroked(ink::kWhite, 3, 0.55));
}

Drawing base() {
  Svg svg;
  face::drawHairBack(svg);
  drawNeckAndChest(svg);
  drawRobe(svg);
  face::drawEar(svg, -1);
  face::drawEar(svg, 1);
  face::drawFace(svg);
  face::drawCheekBlush(svg);
  face::drawHairOver(svg);
  drawBrow(svg, -1);
  drawBrow(svg, 1);
  face::drawNose(svg);
  face::drawLips(svg);
  return finished("girl/base", svg);
}

// ---------------------------------------------------------------- eyes

void drawOpenEye(Svg& svg, const g::Spot& e, double sx) {
  const Pt c = {e.x, e.y};
  svg.ellipse(c, e.rx, e.ry, filled(svg.linear(rgb(0xF4F1F6), ink::kWhite), rgb(0x8C6A62), 2.2));
  const Colour iris = rgb(g::kIrisNatural);
  svg.circle(c, g::kIrisR,
             filled(svg.radial({{0, lighter(iris, 0.35)}, {1, iris}}, {0.5, 0.75}, 0.6), outlineOf(iris), 2));
  svg.circle(c, g::kPupilR, flat(rgb(0x231515)));
  svg.circle({c.x + 7, c.y - 8}, 6.5, flat(ink::kWhite));
  svg.circle({c.x - 7, c.y + 8}, 3, flat(ink::kWhite, 0.9));
  // The upper lash line along the top of the eye, a little past its outer corner.
  std::vector<Pt> lid;
  for (double deg = 180; deg <= 360.01; deg += 22.5) lid.push_back(onRim(e, deg, 1.02));
  if (sx < 0) lid.front() = lid.front() + Pt{-4, -3};
  else lid.back() = lid.back() + Pt{4, -3};
  svg.draw(smoothRun(lid), stroked(kLash, 5));
  // A few short lashes at the outer side, flicking outwards.
  for (double deg : {200.0, 220.0, 242.0}) {
    const double d = sx < 0 ? deg : 540 - deg;
    const Pt root = onRim(e, d, 1.02);
    const Pt dir = {std::cos(d * kDegree), std::sin(d * kDegree) - 0.5};
    svg.draw(Shape().move(root).quad(root + dir * 6 + Pt{0, -1}, root + dir * 10 + Pt{sx * -2, -2}), stroked(kLash, 3));
  }
}

void drawClosedEye(Svg& svg, const g::Spot& e, double sx) {
  // Relaxed and happy: the lid line curves down, the lashes hang from it.
  const Pt in = {e.x - sx * (e.rx - 2), e.y - 2}, out = {e.x + sx * (e.rx + 2), e.y - 4};
  const Pt mid = {e.x, e.y + 12};
  svg.draw(Shape().move({in.x, in.y - 14}).curve({e.x - sx * 8, e.y - 24}, {e.x + sx * 14, e.y - 24},
                                                  {out.x, out.y - 10}),
           stroked(kSkinShade, 3, 0.7));
  const Pt c1 = {in.x + sx * 12, mid.y}, c2 = {out.x - sx * 12, mid.y};
  svg.draw(Shape().move(in).curve(c1, c2, out), stroked(kLash, 5));
  for (double t : {0.3, 0.55, 0.8}) {
    const double u = 1 - t;
    const Pt p = in * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + out * (t * t * t);
    const double lean = (t - 0.35) * 9 * sx;
    svg.draw(Shape().move(p).line({p.x + lean, p.y + 8}), stroked(kLash, 3));
  }
}

// ---------------------------------------------------------------- headband

// Where the band runs across her head: its middle line, low at the sides as it wraps round.
constexpr double kBandBend = 0.0018;
// High on her hair, so the whole forehead stays clear for the mask.
Pt bandAt(double x) { return {x, -866 + kBandBend * x * x}; }
Pt bandNormal(double x) {  // across the band, towards her face
  const double slope = 2 * kBandBend * x, len = std::sqrt(1 + slope * slope);
  return {-slope / len, 1 / len};
}
constexpr double kBandHalf = 17, kBandReach = 140;

Drawing headband() {
  Svg svg;
  std::vector<Pt> upper, lower;
  for (int i = 0; i <= 16; ++i) {
    const double x = -kBandReach + 2 * kBandReach * i / 16.0;
    const Pt m = bandAt(x), n = bandNormal(x);
    // A little narrower towards the ends, where it wraps round her head.
    const double half = kBandHalf * (1 - 0.25 * (x / kBandReach) * (x / kBandReach));
    upper.push_back(m - n * half);
    lower.push_back(m + n * half);
  }
  // Round ends where it tucks behind her hair.
  std::vector<Pt> rev(lower.rbegin(), lower.rend());
  Shape band = smoothRun(upper);
  band.quad(bandAt(kBandReach) + Pt{10, -4}, rev.front());
  smoothOn(band, rev);
  band.quad(bandAt(-kBandReach) + Pt{-10, -4}, upper.front());
  band.close();
  svg.draw(band, filled(svg.linear(lighter(kBand, 0.25), kBand), outlineOf(kBand), kOutline));
  // Terry loops: a soft stitched line along the middle, white dots either side of it.
  std::vector<Pt> middle;
  for (int i = 1; i < 16; ++i) middle.push_back(bandAt(-kBandReach + 2 * kBandReach * i / 16.0));
  svg.draw(smoothRun(middle), stroked(lighter(kBand, 0.45), 2, 0.6));
  for (int i = 0; i < 11; ++i) {
    const double x = -125 + 25 * i;
    svg.circle(bandAt(x) + bandNormal(x) * ((i % 2 == 0) ? -8 : 8), 3.6, flat(ink::kWhite, 0.9));
  }
  // The bow on the viewer's right.
  const Pt knot = bandAt(104) + Pt{0, -2};
  const Colour bowLine = outlineOf(kBand);
  for (double sx : {-1.0, 1.0}) {
    Shape loop;
    loop.move(knot)
        .curve(knot + Pt{sx * 14, -26}, knot + Pt{sx * 38, -24}, knot + Pt{sx * 36, -4})
        .curve(knot + Pt{sx * 40, 14}, knot + Pt{sx * 18, 20}, knot)
        .close();
    svg.draw(loop, filled(svg.linear(lighter(kBand, 0.3), kBand), bowLine, 3));
    svg.draw(Shape().move(knot + Pt{sx * 10, -6}).quad(knot + Pt{sx * 20, -12}, knot + Pt{sx * 28, -8}),
             stroked(outlineOf(kBand), 2, 0.6));
    svg.circle(knot + Pt{sx * 24, 4}, 3.2, flat(ink::kWhite, 0.9));
  }
  svg.ellipse(knot, 9, 10, filled(kBand, 3));
  svg.ellipse(knot + Pt{-2, -3}, 3, 3.5, flat(ink::kWhite, 0.6));
  return finished("girl/headband", svg);
}

// ---------------------------------------------------------------- cucumber slices

Drawing cucumber(const std::string& name, const g::Spot& e, double sx) {
  Svg svg;
  const Pt c = {e.x, e.y};
  constexpr double r = 36;
  svg.circle(c, r, filled(kRind, kOutline));
  svg.circle(c, r - 4.5, flat(rgb(0x8ED27C)));
  svg.circle(c, r - 8, flat(kFlesh));
  svg.circle(c, r - 8, {svg.radial({{0, lighter(kFlesh, 0.6)}, {0.7, kFlesh, 0}}, {0.5, 0.5}, 0.5), "", 0, 1});
  // The seeds, in a ring round the soft middle.
  const Colour seed = rgb(0xEAF8D4), seedLine = rgb(0xA5D68A);
  for (int i = 0; i < 9; ++i) {
    const double deg = i * 40 + (sx < 0 ? 10 : 30);
    const Pt p = c + Pt{std::cos(deg * kDegree), std::sin(deg * kDegree)} * 14;
    svg.draw(shapes::drop().at(p.x, p.y, 3.2, 5.2, deg + 90), filled(hex(seed), seedLine, 1.4));
  }
  svg.draw(Shape().move(c + Pt{-24, -12}).quad(c + Pt{-18, -24}, c + Pt{-6, -27}), stroked(ink::kWhite, 3, 0.7));
  return finished(name, svg);
}

// ---------------------------------------------------------------- water drops

struct DropSpot {
  double x, y, size;
};

void waterDrop(Svg& svg, const DropSpot& d, bool running) {
  const std::string fill = svg.radial({{0, lighter(kWater, 0.55), 0.85}, {1, kWater, 0.8}}, {0.38, 0.6}, 0.65);
  const Paint paint = {fill, hex(kWaterLine), 1.8, 0.9};
  if (running) svg.draw(shapes::drop().at(d.x, d.y, d.size, d.size * 1.3), paint);
  else svg.ellipse({d.x, d.y}, d.size, d.size * 0.92, paint);
  const double top = running ? 0.2 : -0.25;
  svg.ellipse({d.x - d.size * 0.35, d.y + d.size * top}, d.size * 0.2, d.size * 0.3, flat(ink::kWhite, 0.95));
  svg.circle({d.x + d.size * 0.35, d.y + d.size * 0.45}, d.size * 0.12, flat(ink::kWhite, 0.8));
}

Drawing wetZone(const std::string& name, const std::vector<DropSpot>& drops) {
  Svg svg;
  for (std::size_t i = 0; i < drops.size(); ++i) waterDrop(svg, drops[i], i % 3 == 1);
  return finished(name, svg);
}

// Spread over the forehead zone; the cheeks' reach down towards the chin.
const std::vector<DropSpot> kForeheadDrops = {{-70, -814, 7},  {-38, -826, 8.5}, {-6, -806, 9},  {30, -824, 7.5},
                                              {62, -806, 8},   {-52, -792, 6},   {18, -788, 6.5}, {84, -788, 5.5},
                                              {-84, -790, 5}};
const std::vector<DropSpot> kCheekDropsL = {{-100, -664, 8},  {-70, -668, 6.5}, {-112, -636, 6}, {-84, -640, 9},
                                            {-56, -640, 6},   {-96, -612, 7},   {-68, -610, 6.5}, {-52, -590, 5.5},
                                            {-80, -590, 5}};

std::vector<DropSpot> mirrored(const std::vector<DropSpot>& drops) {
  std::vector<DropSpot> out;
  for (std::size_t i = 0; i < drops.size(); ++i) {
    // Not a perfect mirror: water never falls the same way twice.
    const double nudge = (i % 3 == 0) ? 4 : (i % 3 == 1) ? -3 : 0;
    out.push_back({-drops[i].x + nudge, drops[i].y - nudge, drops[i].size});
  }
  return out;
}

// ---------------------------------------------------------------- the glow after the facial

Drawing glow() {
  Svg svg;
  for (const g::Spot& c : {g::kCheeks.left, g::kCheeks.right}) {
    const std::string soft = svg.radial({{0, kRosy, 0.5}, {0.6, kRosy, 0.25}, {1, kRosy, 0}}, {0.5, 0.5}, 0.5);
    svg.ellipse({c.x, c.y + 2}, c.rx + 14, c.ry + 12, {soft, "", 0, 1});
  }
  const std::string brow =
      svg.radial({{0, ink::kWhite, 0.4}, {1, ink::kWhite, 0}}, {0.5, 0.5}, 0.5);
  svg.ellipse({g::kForehead.x, g::kForehead.y}, g::kForehead.rx, g::kForehead.ry + 6, {brow, "", 0, 1});
  const std::vector<DropSpot> sparkles = {{-62, -816, 13}, {50, -804, 10}, {-112, -676, 10}, {94, -630, 13},
                                          {-96, -606, 8},  {18, -650, 7},  {72, -590, 8},    {-8, -826, 7}};
  for (const auto& s : sparkles) {
    svg.draw(shapes::sparkle().at(s.x, s.y, s.size, s.size), {hex(ink::kWhite), hex(rgb(0xFFD9E6)), 1.2, 0.95});
  }
  return finished("girl/glow", svg);
}

// ---------------------------------------------------------------- her happy bubbles

enum class Says { Heart, Note, Star };

Drawing bubble(const std::string& name, Says says) {
  Svg svg;
  const Pt c = {200, -860};
  constexpr double r = 40;
  const Paint rim = filled(svg.linear(ink::kWhite, rgb(0xFFF4F8)), kBubbleLine, kOutline);
  svg.circle(c, r, rim);
  // A little tail towards her head, joined without a seam.
  const Pt a = c + Pt{-30, 20}, b = c + Pt{-12, 34}, tip = c + Pt{-46, 50};
  svg.draw(shapes::polygon({a + Pt{6, -6}, tip, b + Pt{4, -6}}), flat(rgb(0xFFF4F8)));
  svg.draw(Shape().move(a).quad(a + Pt{-6, 14}, tip).quad(b + Pt{-14, 6}, b), stroked(kBubbleLine, kOutline));
  switch (says) {
    case Says::Heart:
      svg.draw(shapes::heart().at(c.x, c.y + 1, 22, 22), filled(svg.linear(lighter(kPink, 0.3), kPink), outlineOf(kPink), 3));
      svg.ellipse({c.x - 9, c.y - 8}, 4, 5, flat(ink::kWhite, 0.7));
      break;
    case Says::Note: {
      const Paint head = filled(svg.linear(lighter(kViolet, 0.3), kViolet), outlineOf(kViolet), 2.4);
      const Pt h1 = c + Pt{-15, 14}, h2 = c + Pt{11, 8};
      svg.draw(shapes::polygon({h1 + Pt{7, -2}, h1 + Pt{7, -34}, h2 + Pt{7, -34}, h2 + Pt{7, -26}, h1 + Pt{11, -26},
                                h1 + Pt{11, -2}}),
               flat(outlineOf(kViolet)));
      svg.draw(shapes::polygon({h2 + Pt{7, -2}, h2 + Pt{7, -30}, h2 + Pt{11, -30}, h2 + Pt{11, -2}}), flat(outlineOf(kViolet)));
      svg.draw(shapes::circle().at(h1.x, h1.y, 10, 7.5, -20), head);
      svg.draw(shapes::circle().at(h2.x, h2.y, 10, 7.5, -20), head);
      break;
    }
    case Says::Star:
      svg.draw(shapes::star(5, 0.5).at(c.x, c.y + 2, 25, 25), filled(svg.linear(lighter(kSun, 0.35), kSun), outlineOf(kSun), 3));
      svg.ellipse({c.x - 6, c.y - 6}, 3, 4, flat(ink::kWhite, 0.7));
      break;
  }
  svg.draw(shapes::sparkle().at(c.x - 28, c.y - 22, 6, 6), flat(kTeal));
  return finished(name, svg);
}

// ---------------------------------------------------------------- cream dabs

// A cream that shows on her skin. One whose colour is close to hers is moved away from it:
// deepened towards its own outline, or for the palest creams (ivory, peach, butter, where
// deepening only brings them nearer her skin) lightened, whichever parts them further.
Colour onSkin(Colour cream) {
  const auto distance = [](Colour a, Colour b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
  };
  constexpr double kApart = 52, kStep = 0.35;
  if (distance(cream, kSkin) >= kApart) return cream;
  const Colour deep = mix(cream, outlineOf(cream), kStep), light = lighter(cream, kStep);
  return distance(deep, kSkin) >= distance(light, kSkin) ? deep : light;
}

// A soft dab: a rounded irregular blob, a creamy highlight swirl and a faint rim.
std::string creamDab(Colour cream, double rx, double ry, int seed) {
  Svg svg;
  std::vector<Pt> rim;
  constexpr int kPoints = 9;
  for (int i = 0; i < kPoints; ++i) {
    const double a = (i * 360.0 / kPoints + seed * 17) * kDegree;
    const double wobble = 1 + 0.09 * std::sin(3 * a + seed * 1.7) + 0.06 * std::cos(5 * a + seed * 0.9);
    rim.push_back({std::cos(a) * rx * wobble, std::sin(a) * ry * wobble});
  }
  const Shape blob = smoothLoop(rim);
  // Flat colours, with a paler patch where the light falls: they pack small, and a dab is
  // soft enough to be drawn from fewer pixels than the rest of her.
  svg.draw(blob, flat(cream));
  svg.ellipse({-rx * 0.18, -ry * 0.22}, rx * 0.62, ry * 0.5, flat(lighter(cream, 0.4), 0.7));
  // A faint rim only, so dabs laid over each other blend rather than show hard edges.
  svg.draw(blob, stroked(outlineOf(cream), 2, 0.35));
  const double s = rx / 38;
  // The swirl: a soft groove with its lit ridge just above it.
  const Shape swirl = Shape()
                          .move({-18 * s, 2 * s})
                          .curve({-20 * s, -12 * s}, {4 * s, -18 * s}, {12 * s, -6 * s})
                          .curve({18 * s, 4 * s}, {2 * s, 10 * s}, {-4 * s, 2 * s});
  svg.draw(swirl.at(0.5 * s, 3 * s, 1, 1), stroked(outlineOf(cream), 3 * s, 0.3));
  svg.draw(swirl, stroked(lighter(cream, 0.7), 4.5 * s, 0.8));
  svg.circle({16 * s, -14 * s}, 3 * s, flat(ink::kWhite, 0.8));
  return svg.finishAsDrawn(kCreamShown, 1);
}

}  // namespace

std::vector<Drawing> spaGirlDrawings() {
  std::vector<Drawing> out;
  out.push_back(base());
  for (double sx : {-1.0, 1.0}) {
    const g::Spot& e = sx < 0 ? g::kEyes.left : g::kEyes.right;
    const std::string lr = sx < 0 ? "_l" : "_r";
    Svg open, closed;
    drawOpenEye(open, e, sx);
    drawClosedEye(closed, e, sx);
    out.push_back(finished("girl/eye_open" + lr, open));
    out.push_back(finished("girl/eye_closed" + lr, closed));
  }
  out.push_back(headband());
  out.push_back(cucumber("girl/cucumber_l", g::kEyes.left, -1));
  out.push_back(cucumber("girl/cucumber_r", g::kEyes.right, 1));
  out.push_back(wetZone("girl/wet_forehead", kForeheadDrops));
  out.push_back(wetZone("girl/wet_cheek_l", kCheekDropsL));
  out.push_back(wetZone("girl/wet_cheek_r", mirrored(kCheekDropsL)));
  out.push_back(glow());
  out.push_back(bubble("girl/bubble_heart", Says::Heart));
  out.push_back(bubble("girl/bubble_note", Says::Note));
  out.push_back(bubble("girl/bubble_star", Says::Star));
  struct Shelf {
    const char* kind;
    int shelf;
  };
  for (const Shelf& sh : {Shelf{"jar", 5}, Shelf{"glass", 7}, Shelf{"pot", 6}}) {
    for (int k = 1; k <= 8; ++k) {
      const Colour cream = onSkin(creamOf(sh.shelf, k));
      const std::string stem = std::string("cream/") + sh.kind + "_" + std::to_string(k);
      out.push_back({stem + "_a", creamDab(cream, 36, 27.5, sh.shelf * 8 + k)});
      out.push_back({stem + "_b", creamDab(cream, 26.5, 21, sh.shelf * 8 + k + 3)});
    }
  }
  return out;
}

}  // namespace velmora::artgen
