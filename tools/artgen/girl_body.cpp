// The girl drawn whole for the makeup studio, the dress-up and the final look: the same girl
// as the spa close-up, standing in a light vest top and short leggings that the dresses go
// over. Her face is bare but for the eye whites; the makeup comes as layers (lens, brows,
// lashes, eyeshadow, blush, lipstick), each drawn from the anatomy table so it sits exactly on
// her at any scale, with the studio's effects that go with them (the shadow applicator, the
// star and twinkle, her speech bubble).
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

constexpr double kShown = 0.85;  // the largest scale the game shows her at (the studio)
constexpr double kPi = 3.14159265358979323846;

const Colour kVest = rgb(0xFFFFFF), kVestShade = rgb(0xFBEFF5), kVestLine = rgb(0xE2A9C4);
const Colour kVestPink = rgb(0xFF86B5);
const Colour kLegging = rgb(0xF7A8CB), kLeggingCuff = rgb(0xFFC9DF);
const Colour kSock = rgb(0xFFFFFF), kSockLine = rgb(0xCDBCD6);
const Colour kShoe = rgb(0xFF5C9A);
const Colour kEyeLine = rgb(0x8C6A62);
const Colour kBrow = rgb(0x4A2C2A), kBrowLine = rgb(0x2E1A1A);
const Colour kBubbleLine = rgb(0xF4C6DA), kPink = rgb(0xFF5C9A), kViolet = rgb(0x8A5CF6);

Drawing finished(const std::string& name, const Svg& svg) { return {name, svg.finishAsDrawn(kShown, 1)}; }

const g::Spot& sideOf(const g::Pair& p, double sx) { return sx < 0 ? p.left : p.right; }

// Mirrors a list of points drawn for the viewer's left side.
std::vector<Pt> sided(const std::vector<Pt>& pts, double sx) {
  std::vector<Pt> out;
  for (const Pt& p : pts) out.push_back(side(p, -sx));
  return out;
}

// A band of varying width along a centre line (points and half-widths, end to end), as one
// smooth closed outline: brows and lashes are drawn as these.
Shape ribbon(const std::vector<Pt>& line, const std::vector<double>& half) {
  std::vector<Pt> upper, lower;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const Pt a = line[i == 0 ? 0 : i - 1], b = line[i + 1 < line.size() ? i + 1 : i];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    const Pt n = {-dy / len, dx / len};
    upper.push_back(line[i] - n * half[i]);
    lower.push_back(line[i] + n * half[i]);
  }
  std::vector<Pt> loop(upper.begin(), upper.end());
  loop.insert(loop.end(), lower.rbegin(), lower.rend());
  return smoothLoop(loop);
}

// ---------------------------------------------------------------- the body

// Her left hand's outline round her palm and thumb, from the outer side of the wrist to the
// inner, about its spot in the table (+x towards her middle): open and relaxed, the thumb
// towards her.
const std::vector<Pt> kHandRim = {{-20, -18}, {-25, 4}, {-24, 24}, {-17, 38}, {-5, 44}, {6, 40},
                                  {13, 28}, {17, 16}, {26, 8}, {31, -1}, {25, -11}, {23, -30}};

// Her skin from the neck down to the hips, with both arms hanging a little away from her and
// the hands open at their ends: one outline, so no seam shows at the shoulders or the wrists.
// What the vest and leggings cover is rough.
Shape upperBody() {
  std::vector<Pt> left = {{-29, -590}, {-30, -530}, {-40, -506}, {-80, -492},  {-132, -482},
                          {-166, -464}, {-182, -430}, {-190, -380}, {-194, -310}, {-200, -250},
                          {-209, -160}, {-218, -80}, {-225, -34}};
  const g::Spot h = g::kHands.left;
  for (const Pt& p : kHandRim) left.push_back({h.x + p.x, h.y + p.y});
  for (const Pt& p : std::vector<Pt>{{-185, -44}, {-170, -150}, {-152, -242}, {-138, -320}, {-126, -384},
                                     {-116, -350}, {-106, -250}, {-96, -140}, {-108, -60}, {-100, 10}})
    left.push_back(p);
  std::vector<Pt> loop = left;
  for (auto it = left.rbegin(); it != left.rend(); ++it) loop.push_back({-it->x, it->y});
  return smoothLoop(loop);
}

// One leg from under the leggings to under the sock.
Shape leg(double sx) {
  return smoothLoop(sided({{-94, 300}, {-92, 360}, {-84, 430}, {-89, 530}, {-80, 670}, {-68, 780}, {-66, 830},
                           {-34, 830}, {-32, 780}, {-24, 670}, {-15, 545}, {-21, 430}, {-23, 360}, {-30, 300}},
                          sx));
}

void drawLeg(Svg& svg, double sx) {
  svg.draw(leg(sx), filled(hex(kSkin), kSkinLine, kOutline));
  // The knee, just a soft curve.
  const g::Spot k = sideOf(g::kKnees, sx);
  svg.draw(Shape().move({k.x - 12, k.y + 6}).quad({k.x, k.y + 14}, {k.x + 12, k.y + 6}), stroked(kSkinShade, 3));
}

// White ankle socks and pink flat shoes with a strap, the toes a little apart.
void drawFoot(Svg& svg, double sx) {
  const g::Spot f = g::kFeet.left, a = g::kAnkles.left;  // drawn for her left foot
  const Shape sock =
      smoothLoop(sided({{-70, 772}, {-72, 810}, {-88, 846}, {-56, 858}, {-22, 846}, {-30, 810}, {-30, 772}}, sx));
  svg.draw(sock, filled(hex(kSock), kSockLine, 3));
  // The cuff folded over at the top.
  svg.draw(Shape().move(side({-70, 790}, -sx)).quad(side({-50, 797}, -sx), side({-30, 790}, -sx)),
           stroked(kSockLine, 2.6));
  const double top = f.y - 8, sole = f.y + f.ry + 6;
  const Shape shoe = smoothLoop(sided({{f.x - f.rx, top + 12},
                                       {f.x - f.rx + 8, top},
                                       {f.x - 22, top + 14},
                                       {f.x, top + 18},
                                       {f.x + 22, top + 14},
                                       {f.x + f.rx - 8, top},
                                       {f.x + f.rx, top + 12},
                                       {f.x + f.rx - 4, sole - 8},
                                       {f.x + 20, sole},
                                       {f.x - 20, sole},
                                       {f.x - f.rx + 4, sole - 8}},
                                      sx));
  svg.draw(shoe, filled(svg.linear(lighter(kShoe, 0.25), kShoe), outlineOf(kShoe), kOutline));
  // The sole, a strap over the instep with its button, a shine on the toe.
  svg.draw(Shape().move(side({f.x - f.rx + 6, sole - 7}, -sx)).quad(side({f.x, sole + 2}, -sx),
                                                                     side({f.x + f.rx - 6, sole - 7}, -sx)),
           stroked(outlineOf(kShoe), 4));
  svg.draw(Shape().move(side({a.x - 18, top - 8}, -sx)).quad(side({a.x, top - 2}, -sx), side({a.x + 18, top - 8}, -sx)),
           stroked(kShoe, 8));
  svg.circle(side({a.x + 12, top - 6}, -sx), 4.5, filled(ink::kWhite, 1.6));
  svg.ellipse(side({f.x - 14, top + 30}, -sx), 10, 4, flat(ink::kWhite, 0.55));
}

// The hand's creases: the thumb's, and three lines between the fingers.
void drawHandLines(Svg& svg, double sx) {
  const g::Spot h = sideOf(g::kHands, sx);
  const auto at = [&](Pt p) { return Pt{h.x - sx * p.x, h.y + p.y}; };  // +x towards her middle
  svg.draw(Shape().move(at({14, 12})).quad(at({18, 4}), at({16, -4})), stroked(kSkinShade, 2.6));
  for (double dx : {-10.0, -2.0, 6.0})
    svg.draw(Shape().move(at({dx, 24})).quad(at({dx - 0.5, 32}), at({dx, 40 - std::abs(dx + 2) * 0.4})),
             stroked(kSkinShade, 2.4));
}

// The vest top: white with pink trim at the neck and the armholes, a pink band at the hem and
// a heart on the front.
void drawVest(Svg& svg) {
  const std::vector<Pt> left = {{-46, -492}, {-90, -488}, {-98, -452}, {-112, -412}, {-128, -392},
                                {-122, -300}, {-112, -200}, {-112, -120}, {-124, -56}};
  Shape s;
  s.move({0, -40});
  std::vector<Pt> hem = {{0, -40}, {-62, -46}, {-124, -56}};
  smoothOn(s, hem);
  std::vector<Pt> up(left.rbegin(), left.rend());
  smoothOn(s, up);
  s.curve({-40, -450}, {-22, -430}, {0, -430});
  s.curve({22, -430}, {40, -450}, {46, -492});
  std::vector<Pt> down;
  for (const Pt& p : left) down.push_back({-p.x, p.y});
  smoothOn(s, down);
  std::vector<Pt> back = {{124, -56}, {62, -46}, {0, -40}};
  smoothOn(s, back);
  s.close();
  svg.draw(s, filled(svg.linear(kVest, kVestShade), kVestLine, kOutline));
  // The trim: round the neck and down each armhole, inside the edge.
  svg.draw(Shape().move({-44, -486}).curve({-38, -446}, {-20, -438}, {0, -438}).curve({20, -438}, {38, -446}, {44, -486}),
           stroked(kVestPink, 8));
  for (double sx : {-1.0, 1.0}) {
    svg.draw(smoothRun(sided({{-88, -484}, {-95, -452}, {-108, -416}, {-122, -398}}, sx)), stroked(kVestPink, 7));
    svg.draw(smoothRun(sided({{-54, -490}, {-84, -488}}, sx)), stroked(kVestPink, 5));
  }
  // The hem band.
  Shape band;
  band.move({-117, -96}).quad({-60, -86}, {0, -84}).quad({60, -86}, {117, -96});
  band.line({124, -56}).quad({62, -46}, {0, -40}).quad({-62, -46}, {-124, -56}).close();
  svg.draw(band, filled(hex(kVestPink), outlineOf(kVestPink), 2.6));
  svg.draw(Shape().move({-110, -74}).quad({0, -56}, {110, -74}), stroked(ink::kWhite, 3, 0.7));
  svg.draw(shapes::heart().at(0, -330, 26, 26), filled(svg.linear(lighter(kVestPink, 0.3), kVestPink), outlineOf(kVestPink), 3));
  svg.ellipse({-9, -338}, 5, 6, flat(ink::kWhite, 0.7));
  // A soft fold each side.
  for (double sx : {-1.0, 1.0})
    svg.draw(smoothRun(sided({{-84, -270}, {-80, -200}, {-86, -130}}, sx)), stroked(kVestLine, 2.6, 0.7));
}

// Short leggings from the waist to just above her knees, a paler cuff on each leg.
void drawLeggings(Svg& svg) {
  const std::vector<Pt> left = {{-104, -96}, {-120, -30}, {-123, 60}, {-114, 200}, {-100, 340}};
  const std::vector<Pt> inner = {{-21, 340}, {-14, 200}, {0, 92}};
  Shape s;
  s.move({0, -100});
  s.quad({-60, -100}, left[0]);
  smoothOn(s, left);
  s.line({-21, 340});
  smoothOn(s, inner);
  std::vector<Pt> innerR;
  for (auto it = inner.rbegin(); it != inner.rend(); ++it) innerR.push_back({-it->x, it->y});
  smoothOn(s, innerR);
  s.line({100, 340});
  std::vector<Pt> up;
  for (auto it = left.rbegin(); it != left.rend(); ++it) up.push_back({-it->x, it->y});
  smoothOn(s, up);
  s.quad({60, -100}, {0, -100}).close();
  svg.draw(s, filled(hex(kLegging), outlineOf(kLegging), kOutline));
  for (double sx : {-1.0, 1.0}) {
    const Shape cuff = shapes::polygon(sided({{-102, 312}, {-19, 312}, {-21, 340}, {-100, 340}}, sx));
    svg.draw(cuff, filled(hex(kLeggingCuff), outlineOf(kLegging), 2.6));
    svg.draw(smoothRun(sided({{-24, 150}, {-30, 220}, {-28, 290}}, sx)), stroked(outlineOf(kLegging), 2.6, 0.6));
  }
  svg.draw(Shape().move({-98, -74}).quad({0, -66}, {98, -74}), stroked(outlineOf(kLegging), 2.6, 0.6));
}

void drawEyeWhite(Svg& svg, double sx) {
  const g::Spot e = sideOf(g::kEyes, sx);
  svg.ellipse({e.x, e.y}, e.rx, e.ry, filled(svg.linear(rgb(0xF4F1F6), ink::kWhite), kEyeLine, 2.2));
  // The upper lid line, a little past the outer corner.
  std::vector<Pt> lid;
  for (double deg = 180; deg <= 360.01; deg += 22.5) lid.push_back(onRim(e, deg, 1.02));
  if (sx < 0) lid.front() = lid.front() + Pt{-4, -3};
  else lid.back() = lid.back() + Pt{4, -3};
  svg.draw(smoothRun(lid), stroked(kLash, 5));
}

Drawing body() {
  Svg svg;
  // Her shadow on the floor.
  Paint shadow = flat(ink::kPlum, 0.12);
  shadow.shadow = true;
  svg.ellipse({0, 888}, 150, 14, shadow);
  face::drawHairBack(svg);
  drawLeg(svg, -1);
  drawLeg(svg, 1);
  drawFoot(svg, -1);
  drawFoot(svg, 1);
  svg.draw(upperBody(), filled(hex(kSkin), kSkinLine, kOutline));
  // Her chin's shade on the neck.
  svg.ellipse({0, g::kChinY + 2}, g::kNeck.rx + 4, 16, flat(kSkinShade));
  drawLeggings(svg);
  drawVest(svg);
  drawHandLines(svg, -1);
  drawHandLines(svg, 1);
  face::drawEar(svg, -1);
  face::drawEar(svg, 1);
  face::drawFace(svg);
  face::drawCheekBlush(svg);
  face::drawHairOver(svg);
  face::drawNose(svg);
  face::drawLips(svg);
  drawEyeWhite(svg, -1);
  drawEyeWhite(svg, 1);
  return finished("girl/body", svg);
}

// ---------------------------------------------------------------- lens

Drawing lens(int k, Colour c) {
  Svg svg;
  for (double sx : {-1.0, 1.0}) {
    const g::Spot e = sideOf(g::kEyes, sx);
    const Pt m = {e.x, e.y};
    svg.circle(m, g::kIrisR, filled(svg.linear(darker(c, 0.12), lighter(c, 0.3)), outlineOf(c), 2.4));
    // A ring of lighter flecks round the pupil: it reads as an eye's colour, not a dot.
    svg.circle(m, g::kIrisR - 8, stroked(lighter(c, 0.45), 4, 0.8));
    svg.circle(m, g::kPupilR, flat(rgb(0x231515)));
    svg.circle({m.x + 7, m.y - 8}, 6.5, flat(ink::kWhite));
    svg.circle({m.x - 7, m.y + 8}, 3, flat(ink::kWhite, 0.9));
  }
  return finished("girl/lens_" + std::to_string(k), svg);
}

// ---------------------------------------------------------------- brows

struct BrowStyle {
  double length;     // of the spot's width
  double arch;       // height of the arch
  double peak;       // where along the brow the arch is highest (0 inner .. 1 outer)
  double thickIn, thickOut;
  double tilt;       // how much lower the outer end sits
  double wave;       // a wave along the brow
  bool feathered;
};

// Thin arch, soft round, straight, bold, feathered, short, high arch, wavy.
constexpr BrowStyle kBrowStyles[8] = {
    {1.0, 9, 0.6, 3.4, 1.6, 2, 0, false},  {0.95, 10, 0.5, 5.5, 4.5, 1, 0, false},
    {1.0, 1.5, 0.5, 5.5, 3.5, -1, 0, false}, {1.05, 8, 0.55, 8.5, 5, 2, 0, false},
    {1.0, 8, 0.55, 5, 3, 2, 0, true},       {0.7, 7, 0.5, 6, 5, 0, 0, false},
    {1.0, 16, 0.68, 4.5, 2.2, 5, 0, false}, {1.0, 5, 0.5, 4.5, 3, 1, 3.5, false}};

void drawBrow(Svg& svg, const BrowStyle& st, double sx) {
  const g::Spot b = sideOf(g::kBrows, sx);
  const double reach = b.rx * st.length;
  const double in = b.x - sx * b.rx;  // the inner end stays put; a short brow ends sooner
  std::vector<Pt> line;
  std::vector<double> half;
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    const double u = t < st.peak ? 0.5 * t / st.peak : 0.5 + 0.5 * (t - st.peak) / (1 - st.peak);
    const double y = b.y + 2 - st.arch * std::sin(kPi * u) + st.tilt * (t - 0.5) + st.wave * std::sin(2 * kPi * t);
    line.push_back({in + sx * 2 * reach * t, y});
    // Round at the inner end, tapering towards the outer.
    const double w = st.thickIn + (st.thickOut - st.thickIn) * t;
    half.push_back(i == 0 || i == kSteps ? w * 0.55 : w);
  }
  const Shape brow = ribbon(line, half);
  svg.draw(brow, filled(svg.linear(kHairLight, kBrow), kBrowLine, 1.8));
  if (st.feathered) {
    for (int i = 1; i < kSteps; i += 1) {
      const Pt p = line[static_cast<std::size_t>(i)];
      svg.draw(Shape().move({p.x - sx * 2, p.y + 2}).quad({p.x, p.y - 2}, {p.x + sx * 4, p.y - 7}),
               stroked(kBrow, 1.8));
    }
  }
}

Drawing brows(int k) {
  Svg svg;
  for (double sx : {-1.0, 1.0}) drawBrow(svg, kBrowStyles[k - 1], sx);
  return finished("girl/brows_" + std::to_string(k), svg);
}

// ---------------------------------------------------------------- lashes

struct LashStyle {
  int count;
  double from, to;      // along the upper lid, in degrees of the eye (180 the outer corner on her left)
  double length;        // at the outer end
  double lengthInner;   // at the inner end
  double curl;          // how far each lash bends up and outwards
  double width;
  double liner;         // the line along the lid
  bool spiky;           // doll lashes: filled points instead of lines
  bool bottom;          // lashes along the lower lid too
};

void drawLashes(Svg& svg, int k, double sx) {
  static constexpr LashStyle kStyles[8] = {
      {5, 200, 300, 9, 6, 0.3, 3.2, 5.5, false, false},    // short
      {7, 192, 320, 18, 11, 0.4, 3.2, 5.5, false, false},  // long
      {7, 192, 320, 16, 10, 1.0, 3.4, 5.5, false, false},  // curled
      {8, 190, 335, 17, 12, 0.35, 0, 6.5, true, false},    // doll
      {6, 186, 290, 20, 4, 0.6, 3.4, 6, false, false},     // flicked
      {7, 192, 320, 17, 11, 0.5, 3.6, 5.5, false, false},  // two-tone
      {7, 192, 320, 17, 11, 0.5, 3.2, 5.5, false, false},  // sparkly tips
      {6, 195, 315, 14, 9, 0.45, 3.2, 5.5, false, true},   // bottom lashes too
  };
  const LashStyle& st = kStyles[k - 1];
  const g::Spot e = sideOf(g::kEyes, sx);
  // Degrees on the left eye run from its outer corner (180) over the top (270) to the inner
  // corner (360); the right eye mirrors them.
  const auto rim = [&](double deg, double grow) { return onRim(e, sx < 0 ? deg : 540 - deg, grow); };
  std::vector<Pt> lid;
  for (double deg = 180; deg <= 360.01; deg += 22.5) lid.push_back(rim(deg, 1.02));
  lid.front() = lid.front() + Pt{sx * 4, -3};
  if (k == 5) lid.front() = lid.front() + Pt{sx * 8, -6};  // the flick's wing
  svg.draw(smoothRun(lid), stroked(kLash, st.liner));
  const Colour base = k == 6 ? kViolet : kLash;
  for (int i = 0; i < st.count; ++i) {
    const double t = st.count == 1 ? 0 : static_cast<double>(i) / (st.count - 1);  // 0 outer .. 1 inner
    const double deg = st.from + (st.to - st.from) * t;
    const Pt root = rim(deg, 1.04);
    const double a = (sx < 0 ? deg : 540 - deg) * kDegree;
    const Pt out = {std::cos(a), std::sin(a)};
    const double len = st.length + (st.lengthInner - st.length) * t;
    // Up and out, bending towards the outer corner.
    const Pt up = {out.x * 0.8, out.y - 0.35};
    const Pt dir = up * (1 / std::hypot(up.x, up.y));
    const Pt bend = {sx * (0.2 + st.curl * 0.4 * (1 - t)), -st.curl * 0.5};
    const Pt mid = root + dir * (len * 0.55);
    const Pt tip = root + dir * len + bend * (len * 0.6);
    if (st.spiky) {
      const double dl = std::hypot(dir.x, dir.y);
      const Pt n = {-dir.y / dl * 3.4, dir.x / dl * 3.4};
      Shape spike;
      spike.move(root + n).quad(mid + n * 0.6, tip).quad(mid - n * 0.6, root - n).close();
      svg.draw(spike, filled(hex(kLash), kLash, 1.2));
    } else {
      const Shape lash = Shape().move(root).quad(mid, tip);
      svg.draw(lash, stroked(base, st.width));
      if (k == 6) {
        svg.draw(Shape().move(root + (tip - root) * 0.55).quad(mid + (tip - mid) * 0.6, tip), stroked(kLash, st.width + 0.4));
      }
    }
    if (k == 7 && i % 2 == 0) {
      svg.draw(shapes::sparkle().at(tip.x, tip.y - 1, 5, 5), {hex(ink::kGold), hex(ink::kGoldLine), 1, 1});
    }
  }
  if (st.bottom) {
    for (int i = 0; i < 4; ++i) {
      const double deg = 150 - 26 * i;  // the outer half of the lower lid
      const double a = (sx < 0 ? deg : 540 - deg) * kDegree;
      const Pt root = onRim(e, a / kDegree, 1.0);
      const Pt out = {std::cos(a), std::sin(a)};
      svg.draw(Shape().move(root).line(root + out * 7 + Pt{sx * 1.5, 1}), stroked(kLash, 2.4));
    }
  }
}

Drawing lashes(int k) {
  Svg svg;
  for (double sx : {-1.0, 1.0}) drawLashes(svg, k, sx);
  return finished("girl/lashes_" + std::to_string(k), svg);
}

// ---------------------------------------------------------------- eyeshadow

// The whole lid above the eye, from just above the lid line up towards the brow, fading at
// the top; a little wider at the outer corner.
Drawing eyeshade(int k, Colour c) {
  Svg svg;
  for (double sx : {-1.0, 1.0}) {
    const g::Spot e = sideOf(g::kEyes, sx), l = sideOf(g::kLids, sx);
    const auto at = [&](double deg) { return sx < 0 ? deg : 540 - deg; };  // 180 = outer corner
    std::vector<Pt> pts;
    // Along the top of the lid line, outer corner to inner.
    for (double deg = 184; deg <= 356.01; deg += 21.5) {
      const double a = at(deg) * kDegree;
      pts.push_back(onRim(e, at(deg), 1.02) + Pt{std::cos(a), std::sin(a)} * 3);
    }
    // Back over the top, from the inner corner to the outer, where it fades.
    const double top = l.y - l.ry - 6;
    pts.push_back({l.x - sx * (l.rx - 4), top + 14});
    pts.push_back({l.x - sx * 10, top + 1});
    pts.push_back({l.x + sx * 12, top});
    pts.push_back({l.x + sx * (l.rx - 2), top + 7});
    pts.push_back({l.x + sx * (l.rx + 8), top + 24});
    const std::string fill = svg.linear({{0, c, 0.15}, {0.4, c, 0.8}, {1, c, 0.95}});
    svg.draw(smoothLoop(pts), {fill, "", 0, 1});
    // A soft sheen along the middle of the lid.
    svg.ellipse({l.x + sx * 4, l.y - 2}, 12, 3.5, flat(lighter(c, 0.6), 0.5));
  }
  return finished("girl/eyeshade_" + std::to_string(k), svg);
}

// ---------------------------------------------------------------- blush

// A blush as close to her skin as the peach or the baby pink would hardly show on her
// cheeks: those are deepened a little, the way a cheek takes colour.
Colour onCheek(Colour c) {
  const double apart = std::sqrt((c.r - kSkin.r) * (c.r - kSkin.r) + (c.g - kSkin.g) * (c.g - kSkin.g) +
                                 (c.b - kSkin.b) * (c.b - kSkin.b));
  return apart < 50 ? mix(c, outlineOf(c), 0.3) : c;
}

Drawing blush(int k, Colour colour) {
  Svg svg;
  const Colour c = onCheek(colour);
  for (double sx : {-1.0, 1.0}) {
    const g::Spot ch = sideOf(g::kCheeks, sx);
    const std::string soft = svg.radial({{0, c, 0.9}, {0.6, c, 0.75}, {1, c, 0}}, {0.5, 0.5}, 0.5);
    svg.ellipse({ch.x, ch.y}, ch.rx + 6, ch.ry + 6, {soft, "", 0, 1});
    // A paler glow where the light falls, so it reads as a round cheek.
    svg.ellipse({ch.x - 6, ch.y - 8}, 9, 5, flat(lighter(c, 0.5), 0.55));
  }
  return finished("girl/blush_" + std::to_string(k), svg);
}

// ---------------------------------------------------------------- lipstick

Drawing lips(int k, Colour c) {
  Svg svg;
  const g::Spot l = g::kLips;
  const double corner = l.y - 6;
  svg.draw(face::lipsOutline(), filled(svg.linear(lighter(c, 0.15), c), outlineOf(c), 2.4));
  svg.draw(Shape().move({-l.rx + 1, corner}).curve({-14, l.y + 10}, {14, l.y + 10}, {l.rx - 1, corner}),
           stroked(outlineOf(outlineOf(c)), 2.6));
  // The gloss: a bright stroke on the lower lip and a dot on the upper.
  svg.ellipse({7, l.y + 11}, 7, 2.2, flat(ink::kWhite, 0.55));
  svg.circle({-13, l.y - 5}, 1.8, flat(ink::kWhite, 0.55));
  return finished("girl/lips_" + std::to_string(k), svg);
}

// ---------------------------------------------------------------- the studio's effects

// A sponge-tip applicator, loaded with colour k, lying as a hand holds it to sweep a lid.
Drawing shadeSweep(int k, Colour c) {
  Svg svg;
  svg.push(place(0, 0, 1, 1, -28));
  const Colour stick = rgb(0xC9B6F2);
  svg.draw(shapes::roundedRect(44, 7, 3.5).at(-8, 0, 1, 1), filled(svg.linear(lighter(stick, 0.4), stick), outlineOf(stick), 1.8));
  svg.draw(shapes::roundedRect(7, 11, 2).at(13, 0, 1, 1), filled(hex(ink::kSilver), ink::kSilverLine, 1.6));
  const Shape tip = Shape()
                        .move({15, -8})
                        .curve({26, -10}, {32, -4}, {32, 0})
                        .curve({32, 4}, {26, 10}, {15, 8})
                        .close();
  svg.draw(tip, filled(svg.linear(lighter(c, 0.3), c), outlineOf(c), 2));
  svg.ellipse({23, -3}, 5, 2, flat(ink::kWhite, 0.55));
  svg.pop();
  // Loose powder falling from the tip.
  for (Pt p : {Pt{22, 12}, Pt{28, 7}, Pt{17, 17}}) svg.circle(p, 2.4, flat(c, 0.85));
  return finished("girl/shade_sweep_" + std::to_string(k), svg);
}

// A big friendly star burst: round rays behind a smiling star with rounded points.
Drawing star() {
  Svg svg;
  const Colour gold = rgb(0xFFC233), goldLight = rgb(0xFFE98A), plum = ink::kPlum;
  for (int i = 0; i < 10; ++i) {
    const double deg = -90 + 36 * i + 18;
    const Pt at = Pt{std::cos(deg * kDegree), std::sin(deg * kDegree)} * (i % 2 ? 64 : 68);
    svg.draw(shapes::drop().at(at.x, at.y, 8, i % 2 ? 9 : 12, deg + 90),
             filled(hex(i % 2 ? rgb(0xFFB830) : goldLight), ink::kGoldLine, 1.8));
  }
  // Drawn twice: a wide outline under, so the points come out round, and the fill over it.
  const Shape body = shapes::star(5, 0.52).at(0, 4, 58, 58);
  svg.draw(body, stroked(ink::kGoldLine, 10));
  svg.draw(body, filled(svg.linear(goldLight, gold), gold, 5));
  svg.ellipse({-11, 0}, 3.8, 5.2, flat(plum));
  svg.ellipse({11, 0}, 3.8, 5.2, flat(plum));
  svg.circle({-10, -2}, 1.4, flat(ink::kWhite));
  svg.circle({12, -2}, 1.4, flat(ink::kWhite));
  svg.draw(Shape().move({-9, 13}).quad({0, 21}, {9, 13}), stroked(plum, 3));
  svg.ellipse({-20, 12}, 5, 3, flat(rgb(0xFF8FA8), 0.8));
  svg.ellipse({20, 12}, 5, 3, flat(rgb(0xFF8FA8), 0.8));
  svg.draw(Shape().move({-26, -20}).quad({-18, -32}, {-6, -38}), stroked(ink::kWhite, 4, 0.8));
  return finished("girl/star", svg);
}

// A plump four-pointed twinkle, unit size like the shapes' sparkle but fuller.
Shape twinkleShape() {
  Shape s;
  s.move({0, -1}).quad({0.26, -0.26}, {1, 0}).quad({0.26, 0.26}, {0, 1}).quad({-0.26, 0.26}, {-1, 0})
      .quad({-0.26, -0.26}, {0, -1}).close();
  return s;
}

// A small twinkle for the brows: a white four-pointed sparkle on a pink one.
Drawing twinkle() {
  Svg svg;
  const Colour pink = rgb(0xFF86B5);
  svg.draw(twinkleShape().at(0, 0, 25, 25, 45), filled(hex(pink), outlineOf(pink), 2));
  svg.draw(twinkleShape().at(0, 0, 27, 27), {hex(ink::kWhite), hex(kPink), 2.4, 1});
  svg.circle({0, 0}, 4.5, flat(rgb(0xFFD9E6)));
  svg.draw(twinkleShape().at(21, -19, 6, 6), flat(kPink));
  return finished("girl/twinkle", svg);
}

// Her speech bubble on the final screen: round, its tail down to the left, a heart inside.
Drawing speechBubble() {
  Svg svg;
  const double rx = 140, ry = 88, cy = -8;
  const auto on = [&](double deg) { return Pt{std::cos(deg * kDegree) * rx, cy + std::sin(deg * kDegree) * ry}; };
  const Colour paper = rgb(0xFFF4F8);
  svg.ellipse({0, cy}, rx, ry, filled(svg.linear(ink::kWhite, paper), kBubbleLine, 4));
  // The tail: its fill over the rim where it joins, so no seam shows, then its two sides.
  const Pt a = on(150), b = on(122), tip = {-128, 100};
  svg.draw(shapes::polygon({a + Pt{8, -6}, tip, b + Pt{2, -8}}), flat(paper));
  svg.draw(Shape().move(a).quad(a + Pt{2, 30}, tip), stroked(kBubbleLine, 4));
  svg.draw(Shape().move(b).quad(b + Pt{-24, 8}, tip), stroked(kBubbleLine, 4));
  svg.draw(shapes::heart().at(0, cy + 2, 52, 52), filled(svg.linear(lighter(kPink, 0.3), kPink), outlineOf(kPink), 4));
  svg.ellipse({-22, cy - 20}, 8, 10, flat(ink::kWhite, 0.7));
  svg.draw(shapes::sparkle().at(-88, -50, 12, 12), flat(kViolet));
  svg.draw(shapes::sparkle().at(90, 30, 9, 9), flat(rgb(0x2EC4B6)));
  return finished("girl/bubble", svg);
}

}  // namespace

std::vector<Drawing> girlBodyDrawings(const MakeupColours& colours) {
  std::vector<Drawing> out;
  out.push_back(body());
  for (int k = 1; k <= 8; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    out.push_back(lens(k, colours.lens[i]));
    out.push_back(brows(k));
    out.push_back(lashes(k));
    out.push_back(eyeshade(k, colours.eyeshadow[i]));
    out.push_back(blush(k, colours.blush[i]));
    out.push_back(lips(k, colours.lipstick[i]));
    out.push_back(shadeSweep(k, colours.eyeshadow[i]));
  }
  out.push_back(star());
  out.push_back(twinkle());
  out.push_back(speechBubble());
  return out;
}

}  // namespace velmora::artgen
