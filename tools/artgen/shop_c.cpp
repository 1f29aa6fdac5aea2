// Shop C's shelves: hair bows, nail polish, bath bombs and soaps, and hand mirrors.
#include <cmath>
#include <string>
#include <vector>

#include "catalogue.h"
#include "parts.h"

namespace velmora::artgen {
namespace {

// ---------------------------------------------------------------- hair bows

enum class Loops { Round, Pointed, Double };
// Stripes and Gingham are painted as the loop's fill in hairBow, while Dots, Hearts, Stars and
// Sparkles are stamped on afterwards by bowMotifs. A new pattern needs a case in one of the two,
// or the bow comes out plain.
enum class Pattern { Plain, Dots, Stripes, Hearts, Gingham, Stars, Sparkles };

struct BowKind {
  Loops loops;
  Pattern pattern;
  Colour ribbon, motif;  // the ribbon, and the colour of its dots, stripes, hearts ...
  // Also places the floor shadow, 3 below the tail ends.
  double tail;           // how far the tails hang down
};

constexpr std::array<BowKind, 8> kBows = {{
    {Loops::Round, Pattern::Plain, rgb(0xFF86B5), rgb(0xFFFFFF), 21},
    {Loops::Round, Pattern::Dots, rgb(0xE0245E), rgb(0xFFFFFF), 15},
    {Loops::Pointed, Pattern::Stripes, rgb(0x2EC4B6), rgb(0xFFFFFF), 19},
    {Loops::Round, Pattern::Hearts, rgb(0xB98AE0), rgb(0xFFFFFF), 19},
    {Loops::Pointed, Pattern::Gingham, rgb(0xFFB830), rgb(0xFFFFFF), 16},
    {Loops::Double, Pattern::Stars, rgb(0x8A5CF6), rgb(0xFFD45C), 19},
    {Loops::Double, Pattern::Plain, rgb(0xFF7A59), rgb(0xFFFFFF), 15},
    {Loops::Pointed, Pattern::Sparkles, rgb(0x5AB4F0), rgb(0xFFFFFF), 21},
}};

// The left loop (the right one is its mirror image), meeting the knot at x = -3.
Shape bowLoop(Loops loops) {
  // Both outlines close along x = -3, an edge that stays hidden because the knot, 10 wide and
  // centred on x = 0, is painted over it.
  Shape s;
  if (loops == Loops::Pointed) {
    s.move({-3, -5}).line({-20, -15}).quad({-25, -14}, {-24.5, -9}).line({-24.5, 1}).quad({-25, 6}, {-20, 6})
        .line({-3, 2}).close();
  } else {
    // The two curves meet at (-24, -5) with their handles straight above and below that point, so
    // the outer edge is smooth there.
    s.move({-3, -6}).curve({-9, -17}, {-24, -18}, {-24, -5}).curve({-24, 6}, {-10, 6}, {-3, 2}).close();
  }
  return s;
}

// The end has a notch: for length 21 the edge runs (-9, 19), (-5.5, 16.5), (-3, 21). The shape
// leans left, and the caller mirrors it for the other tail.
Shape bowTail(double length) {
  Shape s;
  s.move({-2, 0}).line({-9, length - 2}).line({-5.5, length - 4.5}).line({-3, length}).line({3, 2}).close();
  return s;
}

// Where the little motifs sit on the left loop (mirrored onto the right one).
constexpr Pt kMotifSpots[] = {{-18.5, -8.5}, {-11, -7}, {-18.5, 0}, {-11.5, -0.5}};

// Must run after the loops are painted, or they would cover the motifs. Plain, Stripes and Gingham
// fall to the default case and add nothing here.
void bowMotifs(Svg& svg, const BowKind& b) {
  for (const Pt& p : kMotifSpots) {
    // Drops the spots at x = -11 and -11.5, leaving two a side. The inner loop reaches out to
    // about x = -17, just short of the spots kept at -18.5.
    if (b.loops == Loops::Double && p.x > -15) continue;  // the inner loop covers these
    for (double side : {-1.0, 1.0}) {
      // Only the centre is mirrored; the motif itself is drawn the same way round on both sides.
      const Pt c{p.x * side, p.y};
      switch (b.pattern) {
        case Pattern::Dots:
          svg.circle(c, 2.1, flat(b.motif));
          break;
        case Pattern::Hearts:
          svg.draw(shapes::heart().at(c.x, c.y, 2.5, 2.5), flat(b.motif));
          break;
        case Pattern::Stars:
          svg.draw(shapes::star(5, 0.5).at(c.x, c.y, 2.8, 2.8), flat(b.motif));
          break;
        case Pattern::Sparkles:
          svg.draw(shapes::sparkle().at(c.x, c.y, 2.8, 2.8), flat(b.motif));
          break;
        default:
          break;
      }
    }
  }
}

// Bands across a shape, drawn as a gradient with hard steps so they stay inside it.
std::string bands(Svg& svg, Colour a, Colour b, double aOpacity, double bOpacity, int count, Pt from, Pt to) {
  std::vector<Stop> stops;
  // Each band adds two stops of one colour, at its start and its end. Neighbours share an offset,
  // so the colour jumps there instead of blending: with count 7, band 0 ends and band 1 starts at
  // 1/7. An odd count makes the first and last bands both a.
  for (int i = 0; i < count; ++i) {
    const bool first = i % 2 == 0;
    const Colour c = first ? a : b;
    const double o = first ? aOpacity : bOpacity;
    stops.push_back({static_cast<double>(i) / count, c, o});
    stops.push_back({static_cast<double>(i + 1) / count, c, o});
  }
  return svg.linear(stops, from, to);
}

// ---------------------------------------------------------------- nail polish

enum class PolishBody { Square, Round, Tall };
enum class PolishCap { Tall, Ball, Short };

// Body and cap can be paired freely, since nailPolish works out the cap's position from the height
// of the body.
struct PolishKind {
  PolishBody body;
  PolishCap cap;
  Colour polish, capColour;
  bool glitter;
};

constexpr std::array<PolishKind, 8> kPolishes = {{
    {PolishBody::Square, PolishCap::Tall, rgb(0xE0245E), rgb(0x5B2A4E), false},
    {PolishBody::Round, PolishCap::Ball, rgb(0xFF86B5), rgb(0xFFFFFF), false},
    {PolishBody::Tall, PolishCap::Short, rgb(0x2EC4B6), rgb(0xFFD45C), false},
    {PolishBody::Round, PolishCap::Tall, rgb(0x8A5CF6), rgb(0x3A3A5A), false},
    {PolishBody::Tall, PolishCap::Ball, rgb(0xFF7A59), rgb(0xFFD45C), false},
    {PolishBody::Square, PolishCap::Short, rgb(0x5AB4F0), rgb(0xFFFFFF), false},
    {PolishBody::Round, PolishCap::Tall, rgb(0xFFC24A), rgb(0x5B2A4E), true},
    {PolishBody::Square, PolishCap::Ball, rgb(0x4FBF8F), rgb(0xFF86B5), false},
}};

// ---------------------------------------------------------------- bath bombs and soaps

enum class Treat { Bomb, Heart, Shell };
// Swirl and Sprinkles belong to bombs, Bubbles, Emboss and Pearl to soaps, and Speckles to either.
// bathTreat draws no trim for a soap given a bomb's trim, and star sprinkles for a bomb given a
// soap's.
enum class Trim { Speckles, Swirl, Sprinkles, Bubbles, Emboss, Pearl };

struct TreatKind {
  Treat treat;
  Trim trim;
  Colour colour, accent;
};

constexpr std::array<TreatKind, 8> kTreats = {{
    {Treat::Bomb, Trim::Speckles, rgb(0xFF86B5), rgb(0xFFFFFF)},
    {Treat::Heart, Trim::Bubbles, rgb(0xB98AE0), rgb(0x7FC8F8)},
    {Treat::Shell, Trim::Pearl, rgb(0x4FD1C5), rgb(0xFFFFFF)},
    {Treat::Bomb, Trim::Swirl, rgb(0xFFC94A), rgb(0xFF5C9A)},
    {Treat::Heart, Trim::Emboss, rgb(0xFF8C7A), rgb(0xFFFFFF)},
    {Treat::Shell, Trim::Bubbles, rgb(0xFFB3CC), rgb(0x7FC8F8)},
    {Treat::Bomb, Trim::Sprinkles, rgb(0x8A5CF6), rgb(0xFFD45C)},
    {Treat::Heart, Trim::Speckles, rgb(0x6FD3A0), rgb(0xFFFFFF)},
}};

// Offsets from the middle of the treat, at most about 12.4 out, so they stay well inside a bomb of
// radius 19. The order matters: bombs take size, colour or turn from the index, and speckled soaps
// use the first six only.
constexpr Pt kSpeckles[] = {{-9, -8}, {3, -12}, {10, -4}, {-3, 2}, {7, 8}, {-11, 5}, {0, 12}, {12, 3}, {-5, -3}};

void bubbles(Svg& svg, Pt c, Colour edge) {
  // The first entry spells out its type so that the braced ones after it can take the same. Each
  // holds an offset from c and a radius, and later bubbles overlap earlier ones.
  for (const auto& [dx, dy, r] : {std::array<double, 3>{0, 0, 3.4}, {5, -4.5, 2.4}, {-1, -7.5, 1.8}}) {
    svg.circle({c.x + dx, c.y + dy}, r, filled(hex(lighter(edge, 0.85)), edge, 1.1));
    // The glint scales with its bubble: for r = 3.4 it sits 1.19 up and left of the centre with a
    // radius of about 0.95.
    svg.circle({c.x + dx - r * 0.35, c.y + dy - r * 0.35}, r * 0.28, flat(ink::kWhite));
  }
}

// ---------------------------------------------------------------- hand mirrors

enum class Gems { None, Sides, Three };

struct MirrorKind {
  // Called twice for each mirror, once for the frame and once for the glass, so both share one
  // outline. It must return a shape about one unit in half size around the origin, because
  // handMirror scales it by size.
  Shape (*frame)();
  // For example, size 17 with glass 0.66 gives a glass of half size 11.22.
  double size, glass;  // frame half size, glass as a share of it
  Colour colour;
  Gems gems;  // little pearls set in the frame
};

Shape mirrorRound() { return shapes::circle(); }
// The shift is in unit space, so it grows with the shape: 0.68 down for a frame of size 17, and
// proportionally less for its glass.
Shape mirrorHeart() { return shapes::heart().mapped(place(0, 0.04, 1, 1)); }
Shape mirrorFlower() { return shapes::flower(6, 0.72); }
Shape mirrorStar() { return shapes::star(5, 0.6); }
Shape mirrorOval() { return shapes::circle().mapped(place(0, 0, 0.78, 1)); }
Shape mirrorScallop() { return shapes::flower(12, 0.86); }
// Sides of 1.8 reach only 0.9 from the centre, so at size 16 the frame extends 14.4 each way.
Shape mirrorCushion() { return shapes::roundedRect(1.8, 1.8, 0.55); }
Shape mirrorHexagon() { return shapes::regular(6, -90); }

const std::array<MirrorKind, 8> kMirrors = {{
    {&mirrorRound, 16, 0.76, rgb(0xFF86B5), Gems::None},
    {&mirrorHeart, 17, 0.66, rgb(0xFFC94A), Gems::Sides},
    {&mirrorFlower, 17, 0.62, rgb(0xA77EFF), Gems::None},
    {&mirrorStar, 19, 0.56, rgb(0x2EC4B6), Gems::None},
    {&mirrorOval, 17, 0.76, rgb(0xFF7A59), Gems::Three},
    {&mirrorScallop, 16.5, 0.72, rgb(0x5AB4F0), Gems::None},
    {&mirrorCushion, 16, 0.74, rgb(0x4FBF8F), Gems::Three},
    {&mirrorHexagon, 17, 0.72, rgb(0xE56B8C), Gems::Sides},
}};

}  // namespace

// Paints from back to front: shadow, tails, loops, motifs, shine, knot. The knot has to come late
// because it hides the raw inner ends of the tails and loops.
void hairBow(Svg& svg, int k) {
  const BowKind& b = row(kBows, k);
  const Colour line = outlineOf(b.ribbon);
  floorShadow(svg, b.tail + 3, 20);
  // tails behind the loops
  for (double side : {1.0, -1.0}) {
    svg.draw(bowTail(b.tail).mapped(place(0, 0, side, 1)), filled(softFill(svg, darker(b.ribbon, 0.05), 0.2), line, kLine));
  }
  // loops, with their pattern
  for (double side : {-1.0, 1.0}) {
    // bowLoop gives the left loop, so the scale is -side: side -1 keeps it as it is and side 1
    // flips it. That way side also gives the sign of x for the fold below.
    const Shape loop = bowLoop(b.loops).mapped(place(0, 0, -side, 1));
    std::string fill;
    switch (b.pattern) {
      case Pattern::Stripes:
        fill = bands(svg, b.ribbon, b.motif, 1, 1, 7, {0, 0}, {1, 1});
        break;
      case Pattern::Gingham:
        // Only the upright bands of the check; the level ones are laid over them once the loop is
        // painted.
        fill = bands(svg, b.ribbon, lighter(b.ribbon, 0.5), 1, 1, 7, {0, 0}, {1, 0});
        break;
      default:
        fill = softFill(svg, b.ribbon, 0.3);
        break;
    }
    svg.draw(loop, filled(fill, line, kLine));
    // Clear and 45% white bands cross the upright ones, which gives the check its four tones. This
    // pass has no outline of its own.
    if (b.pattern == Pattern::Gingham)
      svg.draw(loop, {bands(svg, ink::kWhite, ink::kWhite, 0, 0.45, 7, {0, 0}, {0, 1}), "", 0, 1});
    if (b.loops == Loops::Double) {
      // a smaller loop in front, sharing the knot
      const Shape inner = bowLoop(Loops::Round).mapped(place(-0.9, -0.6, 0.68, 0.68)).mapped(place(0, 0, -side, 1));
      // Paler than the ribbon, so the front loop stands out from the one behind it.
      const Colour pale = lighter(b.ribbon, 0.45);
      svg.draw(inner, filled(softFill(svg, pale, 0.3), line, kThin));
    }
    // the fold inside the loop, near the knot
    svg.ellipse({side * 7, -2}, 2.4, 4.2, flat(line, 0.25));
  }
  bowMotifs(svg, b);
  // One highlight, on the left loop only. Banded and double bows go without it.
  if (b.loops != Loops::Double && b.pattern != Pattern::Stripes && b.pattern != Pattern::Gingham)
    shine(svg, Shape().move({-19, -9}).quad({-16, -13.5}, {-11, -12}), 1.8, 0.7);
  // knot
  svg.draw(shapes::roundedRect(10, 12, 4).at(0, -2, 1, 1), filled(softFill(svg, b.ribbon, 0.4), line, kLine));
  svg.line({-1.8, -5.5}, {-1.8, 1.5}, stroked(line, 1, 0.45));
  svg.line({1.8, -5.5}, {1.8, 1.5}, stroked(line, 1, 0.45));
  // Comes after the creases, as the gem sits over their middle.
  if (b.pattern == Pattern::Sparkles) svg.circle({0, -2}, 3, filled(svg.radial({{0, ink::kWhite}, {1, ink::kGold}}), ink::kGoldLine, 1.2));
}

void nailPolish(Svg& svg, int k) {
  const PolishKind& p = row(kPolishes, k);
  // The bottle's base stays at this height for every body, and the other parts are measured up
  // from it, so taller bottles grow upwards.
  const double bottom = 21;
  // Each case must set these to the size it really draws, because the shadow, cap, glitter, rim,
  // shine and heart are all placed from them. The round body, for instance, has radii 13.5 and
  // 12.5, hence 27 by 25.
  double bodyH = 22, bodyW = 26;
  Shape body;
  switch (p.body) {
    case PolishBody::Square:
      body = shapes::roundedRect(26, 21, 6).at(0, bottom - 10.5, 1, 1);
      bodyH = 21;
      bodyW = 26;
      break;
    case PolishBody::Round:
      body = shapes::circle().at(0, bottom - 12.5, 13.5, 12.5);
      bodyH = 25;
      bodyW = 27;
      break;
    case PolishBody::Tall:
      body = shapes::roundedRect(20, 26, 5).at(0, bottom - 13, 1, 1);
      bodyH = 26;
      bodyW = 20;
      break;
  }
  // Gives 0 for the square body, -4 for the round one and -5 for the tall one; y grows downwards.
  const double top = bottom - bodyH;
  floorShadow(svg, bottom + 1, bodyW / 2 + 2);
  // cap
  const double capBottom = top + 1.5;
  const Paint capPaint = filled(svg.linear({{0, lighter(p.capColour, 0.45)}, {1, p.capColour}}, {0, 0}, {1, 0}),
                                outlineOf(p.capColour), kLine);
  switch (p.cap) {
    case PolishCap::Tall:
      svg.draw(shapes::roundedRect(11, 19, 3).at(0, capBottom - 9.5, 1, 1), capPaint);
      shine(svg, Shape().move({-2.8, capBottom - 4}).line({-2.8, capBottom - 15}), 1.8, 0.6);
      break;
    case PolishCap::Ball:
      svg.draw(shapes::roundedRect(10, 8, 2).at(0, capBottom - 4, 1, 1), capPaint);
      // The ball spans 6 to 18 above the cap's bottom and the collar ends at 8, so they overlap by
      // 2 and look joined.
      svg.circle({0, capBottom - 12}, 6, filled(svg.radial({{0, lighter(p.capColour, 0.6)}, {1, p.capColour}}),
                                                outlineOf(p.capColour), kLine));
      svg.circle({-2, capBottom - 14}, 1.6, flat(ink::kWhite, 0.85));
      break;
    case PolishCap::Short:
      svg.draw(shapes::roundedRect(15, 11, 2.5).at(0, capBottom - 5.5, 1, 1), capPaint);
      for (double x : {-3.5, 0.0, 3.5})
        svg.line({x, capBottom - 2.5}, {x, capBottom - 8.5}, stroked(outlineOf(p.capColour), 1, 0.45));
      break;
  }
  // the bottle, full of polish, with a clear rim at the neck
  svg.draw(body, filled(svg.linear({{0, lighter(p.polish, 0.35)}, {1, p.polish}}), outlineOf(p.polish), kLine));
  // The flakes are offsets from the middle of the body. On the round bottle that middle is y =
  // 8.5, so the flake {7, 2} lands at (7, 10.5).
  if (p.glitter) {
    for (const Pt& d : {Pt{-6, -4}, Pt{4, -7}, Pt{7, 2}, Pt{-2, 4}, Pt{-8, 4}, Pt{2, -1}})
      svg.circle({d.x, bottom - bodyH / 2 + d.y}, 1.1, flat(ink::kWhite, 0.9));
  }
  // Painted after both cap and body because it covers their seam: it runs from 0.5 above top to
  // 3.5 below it.
  svg.draw(shapes::roundedRect(bodyW * 0.42, 4, 2).at(0, top + 1.5, 1, 1), filled(hex(ink::kGlass), ink::kGlassLine, kThin));
  shine(svg, Shape().move({-bodyW / 2 + 4, top + 7}).line({-bodyW / 2 + 4, bottom - 6}), 2.2, 0.75);
  svg.draw(shapes::heart().at(bodyW * 0.12, bottom - bodyH * 0.42, 3.2, 3.2), flat(ink::kWhite, 0.85));
}

void bathTreat(Svg& svg, int k) {
  const TreatKind& t = row(kTreats, k);
  const Colour line = outlineOf(t.colour);
  switch (t.treat) {
    case Treat::Bomb: {
      const double r = 19;
      floorShadow(svg, r + 2, 16);
      // The gradient's light spot is up and left of the middle, on the same side as the white
      // highlight drawn last.
      svg.circle({0, 0}, r, filled(svg.radial({{0, lighter(t.colour, 0.55)}, {1, t.colour}}, {0.38, 0.32}, 0.75), line, kLine));
      // the ridge where its two halves were pressed together
      svg.draw(Shape().move({-r + 1, -1}).quad({0, 4}, {r - 1, -1}), stroked(line, 1.4, 0.6));
      if (t.trim == Trim::Speckles) {
        // Every third speckle is larger and every second takes the accent, so size and colour
        // don't change in step: 0 is large and accent, 3 is large but dark.
        for (std::size_t i = 0; i < std::size(kSpeckles); ++i)
          svg.circle(kSpeckles[i], i % 3 == 0 ? 1.6 : 1.2, flat(i % 2 == 0 ? t.accent : darker(t.colour, 0.2), 0.9));
      } else if (t.trim == Trim::Swirl) {
        svg.draw(Shape().move({-16, 8}).curve({-8, 2}, {6, 14}, {16, 6}), stroked(t.accent, 3, 0.9));
        svg.draw(shapes::flower(5, 0.45).at(4, -11, 5, 5), filled(t.accent, 1.2));
        svg.circle({4, -11}, 1.7, flat(ink::kWhite));
      } else {
        // Each star is turned 20 degrees further than the one before, so the sprinkles look
        // scattered.
        for (std::size_t i = 0; i < std::size(kSpeckles); ++i)
          svg.draw(shapes::star(5, 0.5).at(kSpeckles[i].x, kSpeckles[i].y, 2.3, 2.3, i * 20.0), flat(t.accent));
      }
      svg.draw(Shape().move({-13, -6}).quad({-11, -13}, {-5, -15}), stroked(ink::kWhite, 2.2, 0.7));
      break;
    }
    case Treat::Heart:
    case Treat::Shell: {
      // Built once and painted twice, so the side of the bar matches its top exactly.
      const Shape face = t.treat == Treat::Heart ? shapes::heart().at(0, -1, 21, 20) : shapes::shell().at(0, -2, 22, 20);
      floorShadow(svg, 21.5, 19);
      // a bar of soap: its side below, then its top
      svg.draw(face.mapped(place(0, 4, 1, 1)), filled(darker(t.colour, 0.12), kLine));
      svg.draw(face, filled(svg.linear({{0, lighter(t.colour, 0.45)}, {1, t.colour}}), line, kLine));
      if (t.treat == Treat::Shell) {
        // Ribs fan out from (0, 14) to an ellipse around (0, -2). Negative angles point up, so -90
        // ends at (0, -17).
        for (double deg : {-130.0, -110.0, -90.0, -70.0, -50.0}) {
          const double a = deg * kDegree;
          svg.line({0, 14}, {std::cos(a) * 16, -2 + std::sin(a) * 15}, stroked(line, 1.3, 0.55));
        }
      }
      if (t.trim == Trim::Emboss)
        svg.draw(shapes::heart().at(0, 0, 8, 8), filled(hex(lighter(t.colour, 0.3)), line, 1.2));
      if (t.trim == Trim::Pearl) {
        svg.circle({0, 9}, 4, filled(svg.radial({{0, ink::kWhite}, {1, rgb(0xF3E6FF)}}), rgb(0xB59ACB), 1.2));
      }
      if (t.trim == Trim::Speckles) {
        // The spots are squeezed, more in height than in width, to suit the soap's face: (3, -12)
        // becomes (2.7, -8.4).
        for (std::size_t i = 0; i < 6; ++i) svg.circle({kSpeckles[i].x * 0.9, kSpeckles[i].y * 0.7}, 1.2, flat(t.accent, 0.9));
      }
      if (t.trim == Trim::Bubbles) bubbles(svg, {13, -15}, t.accent);
      svg.draw(Shape().move({-14, -7}).quad({-12, -13}, {-6, -14}), stroked(ink::kWhite, 2.2, 0.7));
      break;
    }
  }
}

void handMirror(Svg& svg, int k) {
  const MirrorKind& m = row(kMirrors, k);
  // The head sits above the origin to leave room for the handle, which reaches down to y = 25.
  const double cy = -7;
  const Colour line = outlineOf(m.colour);
  floorShadow(svg, 25, 9);
  // handle with a neck ring and a round end
  Shape handle;
  // The handle starts inside the head, at 0.55 of its half size, and the frame painted over it
  // hides that end. At size 16 it starts at y = 1.8 while the round frame ends at y = 9.
  handle.move({-3.2, cy + m.size * 0.55}).line({3.2, cy + m.size * 0.55}).curve({3, 12}, {4.5, 19}, {4.5, 21})
      .quad({4.5, 25}, {0, 25}).quad({-4.5, 25}, {-4.5, 21}).curve({-4.5, 19}, {-3, 12}, {-3.2, cy + m.size * 0.55}).close();
  svg.draw(handle, filled(softFill(svg, m.colour, 0.3), line, kLine));
  shine(svg, Shape().move({-1.6, cy + m.size + 4}).line({-1.6, 20}), 1.6, 0.6);
  // Centred 1.5 below the frame's half size, so the frame, painted next, overlaps its upper edge.
  svg.draw(shapes::roundedRect(10, 4, 2).at(0, cy + m.size + 1.5, 1, 1), filled(metalFill(svg, Metal::Gold), ink::kGoldLine, kThin));
  // frame and glass
  svg.draw(m.frame().at(0, cy, m.size, m.size), filled(softFill(svg, m.colour, 0.4), line, kLine));
  const double g = m.size * m.glass;
  svg.draw(m.frame().at(0, cy, g, g), filled(svg.linear({{0, ink::kMirrorLight}, {1, ink::kMirror}}, {0, 0}, {1, 1}), line, 1.4));
  // Both streaks are shares of g, so they keep their place on a glass of any size.
  svg.line({-g * 0.42, cy + g * 0.1}, {-g * 0.05, cy - g * 0.36}, stroked(ink::kWhite, 2.2, 0.9));
  svg.line({-g * 0.22, cy + g * 0.36}, {g * 0.12, cy - g * 0.02}, stroked(ink::kWhite, 1.4, 0.8));
  if (m.gems != Gems::None) {
    // Midway between the half sizes of glass and frame: for size 17 and glass 0.72, between 12.24
    // and 17, that is 14.62.
    const double r = m.size * (1 + m.glass) / 2;
    for (double deg : {-90.0, 180.0, 0.0}) {
      // -90 is the top pearl, which only Three has. The exact comparison works because deg is a
      // copy of the listed value.
      if (deg == -90.0 && m.gems == Gems::Sides) continue;
      const double a = deg * kDegree;
      svg.circle({std::cos(a) * r, cy + std::sin(a) * r}, 1.9, filled(hex(ink::kWhite), rgb(0xB59ACB), 1));
    }
  }
}

}  // namespace velmora::artgen
