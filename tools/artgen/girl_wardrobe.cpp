// What the girl wears: the rack's dresses, earrings, chains and shoes (the very items a child
// picked there, same shapes and colours, now on her) and the studio's sunglasses and handbags.
// Everything is drawn in her own coordinates from the anatomy table, so each piece sits on her
// at the dress-up's 0.3 and the studio's 0.85 alike.
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "catalogue.h"
#include "girl/anatomy.h"
#include "parts.h"

namespace velmora::artgen {
namespace {

namespace g = velmora::girl;

// Outlines: 8 of her units is the studio's 3-unit line at the dress-up's scale.
constexpr double kOut = 8;
constexpr double kFine = 5;
// Every function below that finishes a drawing passes this to finishAsDrawn, so all the pieces are
// written for the same largest scale.
constexpr double kLargestScale = 0.85;  // the studio shows her head and chest at this scale

Colour c(unsigned v) { return rgb(v); }
// Returns the gradient as a fill string for edged(). It is made through this Svg, so use it in the
// same one; several shapes may share one string, as the sleeves and petals below do.
std::string grad(Svg& svg, unsigned top, unsigned bottom) { return svg.linear(rgb(top), rgb(bottom)); }
Paint edged(const std::string& fill, unsigned line, double width = kOut) { return filled(fill, rgb(line), width); }
Paint solid(unsigned fill, unsigned line, double width = kOut) { return filled(hex(rgb(fill)), rgb(line), width); }
Paint glint(double width, double opacity = 0.6) { return stroked(ink::kWhite, width, opacity); }
// Flips about x = 0, so a shape must first be drawn with its axis there: the point (-15, 25)
// becomes (15, 25). That is why the bows are drawn about their knots and moved into place with
// push().
Shape mirrored(const Shape& s) { return s.mapped(place(0, 0, -1, 1)); }

Pt polarAt(Pt c0, double r, double degrees) {
  // With y growing downwards, -90 is straight up and growing degrees run clockwise: radius 9 at
  // -90 about the origin gives (0, -9).
  return {c0.x + r * std::cos(degrees * kDegree), c0.y + r * std::sin(degrees * kDegree)};
}

// A scalloped hem from `from` to `to` (right to left along the bottom of a clockwise outline),
// `count` scallops bulging downwards.
void scallops(Shape& s, Pt from, Pt to, int count, double bulge) {
  std::vector<Pt> pts;
  // `count` scallops need count + 1 evenly spaced points, both ends included; from x = 262 to -262
  // in 8 steps they lie 65.5 apart. `count` must be at least 1, and `from` must be the point where
  // the outline already stands.
  for (int i = 0; i <= count; ++i) {
    const double t = static_cast<double>(i) / count;
    pts.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  wavy(s, pts, bulge);
}

// The rack's little flowers: five round petals (`petal` across, their centres `reach` out)
// round a centre, as one outline: it packs far smaller than five outlined circles.
void roundFlower(Svg& svg, Pt at, double reach, double petal, unsigned fill, unsigned line, unsigned heart,
                 double heartR) {
  const double outer = reach + petal, half = 36 * kDegree;
  // Neighbouring petal circles cross on the line halfway between their centres, 36 degrees from
  // each, and this is how far out that crossing lies. For reach 31 and petal 24 it is 25.08 +
  // 15.62 = 40.7, or 0.74 of the outer radius 55. The petal must be at least reach * sin(36°), so
  // that neighbours touch; otherwise the square root has no real value.
  const double notch = reach * std::cos(half) + std::sqrt(petal * petal - std::pow(reach * std::sin(half), 2));
  svg.draw(shapes::flower(5, notch / outer).at(at.x, at.y, outer, outer), solid(fill, line, kFine));
  svg.circle(at, heartR, flat(rgb(heart)));
}

Shape starAt(Pt at, double r, double inner = 0.48) { return shapes::star(5, inner).at(at.x, at.y, r, r); }

// ---------------------------------------------------------------- dresses

// The pink tutu dress: strappy bodice with a V neck, two layers of scalloped tulle, a violet
// bow at the waist.
void tutuDress(Svg& svg) {
  // Both skirt layers hang from this height and the bow's knot sits on it. The layers go back to
  // front: long tulle, short tulle, bodice, then bow, each covering the upper edge or the ends of
  // what lies beneath.
  const double waist = g::kWaist.y + 2;
  Shape back;
  back.move({116, waist}).curve({150, -70}, {236, 150}, {262, 335});
  scallops(back, {262, 335}, {-262, 335}, 8, 0.8);
  // The left side is the right side walked backwards: x changes sign and the two control points
  // swap places. Keep the pairs in step when the skirt's shape changes, or it turns lopsided.
  back.curve({-236, 150}, {-150, -70}, {-116, waist}).close();
  svg.draw(back, edged(grad(svg, 0xFFB8D2, 0xFF8DB8), 0xD9457F));

  Shape front;
  front.move({116, waist}).curve({140, -70}, {204, 100}, {228, 245});
  scallops(front, {228, 245}, {-228, 245}, 8, 0.8);
  front.curve({-204, 100}, {-140, -70}, {-116, waist}).close();
  svg.draw(front, edged(grad(svg, 0xFFD3E4, 0xFFADCB), 0xE86A9C, 7));

  for (const Pt& p : {Pt{-141, 155}, Pt{-66, 90}, Pt{19, 177}, Pt{103, 101}, Pt{160, 199}, Pt{-103, 264},
                      Pt{66, 275}, Pt{-19, 25}, Pt{-179, 253}, Pt{188, 262}})
    svg.circle(p, 11, flat(ink::kWhite, 0.75));
  svg.draw(Shape().move({-150, 150}).curve({-128, 60}, {-100, 10}, {-70, -20}), glint(14));

  Shape bodice;
  // The neckline's lowest point is not the control point at -410: a quadratic curve goes only
  // halfway towards it, so the V bottoms out at -452 between straps that start at -494.
  bodice.move({-94, -494}).line({-42, -494}).quad({0, -410}, {42, -494}).line({94, -494});
  bodice.quad({98, -425}, {130, -394}).line({120, -260}).line({116, -122}).line({-116, -122});
  bodice.line({-120, -260}).line({-130, -394}).quad({-98, -425}, {-94, -494}).close();
  svg.draw(bodice, edged(grad(svg, 0xFF9CC4, 0xFF6FA6), 0xD9457F));
  svg.draw(Shape().move({-88, -330}).quad({-84, -260}, {-78, -200}), glint(12, 0.55));

  // the bow, its knot on the waist
  const Pt k{0, waist};
  Shape tail;
  tail.move({-15, 25}).line({-50, 105}).line({-25, 95}).line({-15, 120}).line({5, 35}).close();
  Shape loop;
  loop.move({0, 0}).curve({-40, -55}, {-100, -45}, {-95, 0}).curve({-90, 45}, {-40, 35}, {0, 0}).close();
  // From here to pop() the origin is the knot, which lets mirrored() make the right tail and loop
  // from the left ones. The tails go first, then the loops, then the knot over the place where
  // they all meet.
  svg.push(place(k.x, k.y, 1, 1));
  const Paint bowLine = solid(0x8A5CF6, 0x6A3FD6, 7);
  svg.draw(tail, bowLine);
  svg.draw(mirrored(tail), bowLine);
  const std::string bow = grad(svg, 0xB08CFF, 0x8A5CF6);
  svg.draw(loop, edged(bow, 0x6A3FD6, 7));
  svg.draw(mirrored(loop), edged(bow, 0x6A3FD6, 7));
  svg.circle({0, 0}, 25, solid(0xA77EFF, 0x6A3FD6, 7));
  svg.draw(Shape().move({-70, -15}).quad({-65, -30}, {-48, -30}), glint(9, 0.7));
  svg.pop();
}

// The lilac dress: puff sleeves, a white collar, a violet waistband, gold stars, a white hem.
void lilacDress(Svg& svg) {
  // The sleeves are painted before the body so that it covers their inner halves. Both are placed
  // from the right shoulder with x negated for the left, which relies on the two shoulders being
  // symmetrical.
  const std::string sleeve = grad(svg, 0xE2CFF8, 0xC3A6F2);
  for (double side : {-1.0, 1.0})
    svg.ellipse({side * (g::kShoulders.right.x + 6), g::kShoulders.right.y + 8}, 50, 44, edged(sleeve, 0x7B4FD6));

  Shape body;
  body.move({-65, -494}).quad({0, -455}, {65, -494}).line({118, -478}).line({130, -392}).line({118, -220});
  body.line({116, -130}).quad({170, 110}, {236, 395}).quad({0, 450}, {-236, 395}).quad({-170, 110}, {-116, -130});
  body.line({-118, -220}).line({-130, -392}).line({-118, -478}).close();
  svg.draw(body, edged(grad(svg, 0xD7BDF5, 0xB08CFF), 0x7B4FD6));

  Shape hem;
  // The hem's lower edge repeats the bottom curve of `body` exactly, and its upper edge runs about
  // 29 units higher. If the body's bottom points or its control at 450 move, these have to move
  // with them.
  hem.move({-236, 395}).quad({0, 450}, {236, 395}).line({229, 366}).quad({0, 420}, {-229, 366}).close();
  svg.draw(hem, solid(0xFFFFFF, 0x7B4FD6, 6));
  // At 248 wide the band stands 8 beyond the body's 232 on both sides, so it reads as wrapped
  // round her waist and covers the body's outline there.
  svg.draw(shapes::roundedRect(248, 40, 16).at(0, g::kWaist.y - 10, 1, 1), solid(0x8A5CF6, 0x6A3FD6, 7));

  struct Twinkle {
    Pt at;
    double r;
  };
  for (const Twinkle& s : {Twinkle{{-110, 59}, 31}, Twinkle{{55, 6}, 28}, Twinkle{{128, 176}, 36},
                           Twinkle{{-33, 212}, 37}, Twinkle{{-150, 290}, 28}, Twinkle{{77, 322}, 30},
                           Twinkle{{165, 318}, 24}, Twinkle{{-48, -300}, 22}})
    svg.draw(starAt(s.at, s.r), solid(0xFFD45C, 0xD9912A, kFine));

  Shape collar;
  // Only the left half. It ends on x = 0 at -472, just under the neckline's lowest point at
  // -474.5, so the mirrored half meets it there without a gap.
  collar.move({-65, -494}).quad({-104, -428}, {-40, -428}).quad({-10, -438}, {0, -472}).close();
  svg.draw(collar, solid(0xFFFFFF, 0x7B4FD6, 6));
  svg.draw(mirrored(collar), solid(0xFFFFFF, 0x7B4FD6, 6));
  svg.draw(Shape().move({-170, -468}).quad({-160, -492}, {-140, -498}), glint(11));
  svg.draw(Shape().move({-110, 40}).quad({-135, 160}, {-150, 280}), glint(14, 0.5));
}

// The sun-yellow sundress: gold straps, a straight bodice, a teal ribbon with a bow, a flowery
// skirt over a scalloped ruffle.
void sunDress(Svg& svg) {
  Shape ruffle;
  // The ruffle lies under the skirt: in the middle its top edge is at 360 and the skirt's hem at
  // 380, so 20 units stay hidden and only the part below the hem shows.
  ruffle.move({-225, 335}).quad({0, 385}, {225, 335}).line({245, 395});
  scallops(ruffle, {245, 395}, {-245, 395}, 8, 0.8);
  ruffle.close();
  svg.draw(ruffle, edged(grad(svg, 0xFFEFB3, 0xFFD45C), 0xD9912A, 7));

  Shape skirt;
  skirt.move({-116, -135}).line({116, -135}).quad({170, 60}, {236, 360}).quad({0, 400}, {-236, 360});
  skirt.quad({-170, 60}, {-116, -135}).close();
  const std::string sun = grad(svg, 0xFFE48A, 0xFFC23D);
  svg.draw(skirt, edged(sun, 0xD9912A));
  // the bodice and its wide straps in one piece, its neckline above the vest top's
  Shape bodice;
  bodice.move({-96, -496}).line({-40, -496}).quad({-36, -446}, {0, -442}).quad({36, -446}, {40, -496});
  bodice.line({96, -496}).quad({100, -430}, {130, -392}).line({118, -220}).line({116, -130}).line({-116, -130});
  bodice.line({-118, -220}).line({-130, -392}).quad({-100, -430}, {-96, -496}).close();
  svg.draw(bodice, edged(svg.linear(rgb(0xFFE48A), rgb(0xFFC23D)), 0xD9912A));
  // where the straps meet the front, as on the rack
  svg.draw(Shape().move({-124, -404}).quad({0, -378}, {124, -404}), stroked(c(0xD9912A), 8));
  for (double side : {-1.0, 1.0})
    svg.draw(Shape().move({side * 68, -486}).line({side * 72, -412}), stroked(c(0xFFF2C4), 12, 0.8));

  roundFlower(svg, {-99, 25}, 31, 24, 0xFFFFFF, 0xF0A848, 0xFF7A59, 18);
  // The flowers are painted after the skirt and bodice but before the ribbon, so one moved up near
  // the waist would go under the ribbon.
  roundFlower(svg, {66, -38}, 25, 20, 0xFF86B5, 0xD9457F, 0xFFFFFF, 15);
  roundFlower(svg, {120, 215}, 31, 24, 0xFFFFFF, 0xF0A848, 0xFF5C9A, 18);
  roundFlower(svg, {-22, 225}, 29, 22, 0xFF7A59, 0xD94A2B, 0xFFF2C4, 16);
  roundFlower(svg, {-156, 262}, 22, 17, 0xFF86B5, 0xD9457F, 0xFFFFFF, 13);
  roundFlower(svg, {33, -267}, 19, 15, 0xFFFFFF, 0xF0A848, 0xFF7A59, 11);

  // Skirt and bodice overlap by only 5 units, from -135 to -130. The ribbon spans -154 to -110 and
  // hides both of their edges, so it has to come after them.
  svg.draw(shapes::roundedRect(246, 44, 16).at(0, -132, 1, 1), solid(0x2EC4B6, 0x1E9E92, 7));
  svg.push(place(82, -140, 1, 1));
  Shape tail;
  tail.move({-11, 11}).line({-38, 71}).line({-16, 66}).line({-5, 84}).line({0, 11}).close();
  Shape loop;
  loop.move({0, 0}).curve({-33, -50}, {-72, -28}, {-60, 5}).curve({-50, 33}, {-22, 28}, {0, 0}).close();
  // The list holds its own copies of both shapes for the whole loop, so binding a reference to the
  // temporary from mirrored() is fine here.
  for (const Shape& s : {tail, mirrored(tail)}) svg.draw(s, solid(0x2EC4B6, 0x1E9E92, 6));
  for (const Shape& s : {loop, mirrored(loop)}) svg.draw(s, solid(0x5FE0D3, 0x1E9E92, 6));
  svg.circle({0, 0}, 19, solid(0x2EC4B6, 0x1E9E92, 6));
  svg.pop();
  svg.draw(Shape().move({-135, 75}).quad({-158, 150}, {-172, 215}), glint(14, 0.55));
  svg.draw(Shape().move({-100, -350}).quad({-96, -290}, {-92, -240}), glint(11, 0.5));
}

// ---------------------------------------------------------------- earrings

// Each earring is drawn about its stud, which sits on the lower end of the ear lobe; both
// look the same way, as on their card.
constexpr double kEarringSize = 1.3;

void heartEarring(Svg& svg) {
  // The stem is stroked twice, 5 wide in dark gold and then 2 wide in light gold, which leaves a
  // dark rim of 1.5 on each side. The stud follows and covers its upper end. All sizes here are
  // multiplied by kEarringSize when the earring is placed.
  const Shape stem = Shape().move({0, 0}).line({0, 18});
  svg.draw(stem, stroked(c(0xD9912A), 5));
  svg.draw(stem, stroked(c(0xFFD45C), 2));
  svg.circle({0, 0}, 6.5, edged(grad(svg, 0xFFE48A, 0xFFB830), 0xD9912A, 3));
  Shape heart;
  heart.move({0, 58}).curve({-7.6, 51}, {-21, 43}, {-21, 32}).curve({-21, 23}, {-9.5, 18}, {0, 28});
  heart.curve({9.5, 18}, {21, 23}, {21, 32}).curve({21, 43}, {7.6, 51}, {0, 58}).close();
  svg.draw(heart, edged(grad(svg, 0xFF9CC4, 0xFF5C9A), 0xD9457F, 5));
  svg.draw(shapes::circle().at(-10, 32, 5, 3.5, -35), flat(ink::kWhite, 0.8));
  svg.circle({9, 42}, 2, flat(ink::kWhite, 0.6));
}

void starEarring(Svg& svg) {
  const Shape stem = Shape().move({0, 0}).line({0, 16});
  svg.draw(stem, stroked(c(0xD9912A), 5));
  svg.draw(stem, stroked(c(0xFFD45C), 2));
  svg.circle({0, 0}, 6.5, edged(grad(svg, 0xB08CFF, 0x8A5CF6), 0x6A3FD6, 3));
  svg.circle({-2, -2}, 2, flat(ink::kWhite, 0.85));
  // The star's upper tip is at 39 - 24 = 15 and the stem ends at 16, so they just overlap and the
  // star hangs from it.
  svg.draw(starAt({0, 39}, 24), edged(grad(svg, 0xFFE48A, 0xFFB830), 0xD9912A, 5));
  svg.line({-5, 31}, {-9, 38}, glint(3, 0.75));
  svg.circle({0, 41}, 4.5, solid(0xFF5C9A, 0xD9457F, 2));
}

void flowerEarring(Svg& svg) {
  const Shape stem = Shape().move({0, 2}).line({0, 22});
  svg.draw(stem, stroked(c(0xD9912A), 5));
  svg.draw(stem, stroked(c(0xFFD45C), 2));
  svg.draw(shapes::drop().at(0, 40, 19, 22), edged(grad(svg, 0x7FE6DB, 0x2EC4B6), 0x1E9E92, 5));
  svg.draw(Shape().move({-8, 42}).quad({-9, 52}, {-3, 56}), glint(3, 0.7));
  svg.circle({6, 38}, 2.2, flat(ink::kWhite, 0.7));
  const std::string petal = grad(svg, 0xFF9C84, 0xFF7A59);
  // Petals at -90, -18, 54, 126 and 198 degrees. Their centres are about 10.6 apart and their
  // radius is 7, so they overlap; the heart, painted afterwards, closes the middle.
  for (int i = 0; i < 5; ++i) svg.circle(polarAt({0, 0}, 9, -90 + 72.0 * i), 7, edged(petal, 0xD94A2B, 2.5));
  svg.circle({0, 0}, 6, edged(grad(svg, 0xFFE48A, 0xFFB830), 0xD9912A, 2.5));
  svg.circle({-1.8, -1.8}, 1.8, flat(ink::kWhite, 0.85));
}

// ---------------------------------------------------------------- chains

// The chain lies round her neck: its ends go behind the neck at its sides, it crosses the
// base of the neck and hangs in a U on the top of her chest. The left half, end to middle:
constexpr std::array<Pt, 4> kChainHalf = {{{-27, -508}, {-62, -462}, {-58, -400}, {0, -400}}};
// Seven below the chain's lowest point at -400. The rings drawn here have radii from 6.5 to 8, so
// their tops come up to the chain and the pendant seems to hang from it.
constexpr Pt kPendantRing = {0, -393};

Pt bezier(const std::array<Pt, 4>& p, double t) {
  // The four weights add up to 1 for any t. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, which puts
  // the middle of kChainHalf at about (-48.4, -436.8). t = 0 and t = 1 give the end points
  // themselves.
  const double u = 1 - t, a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
  return {a * p[0].x + b * p[1].x + cc * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + cc * p[2].y + d * p[3].y};
}

// A place on the chain for a pearl or a link. Only goldChain uses the angle; round beads look the
// same whichever way they are turned.
struct Bead {
  Pt at;
  double degrees;  // the way the chain runs there
};

// The left half sampled finely, with the length run so far at each sample.
struct Run {
  std::vector<Pt> pts;
  std::vector<double> length;
};

Run chainRun() {
  Run r;
  // Equal steps of t are not equal distances along the curve, so the lengths are summed up here
  // for beadsAlong to look up. There are 401 samples, and the last has t = 1 exactly, so the run
  // ends in the middle of the chain.
  for (int i = 0; i <= 400; ++i) {
    r.pts.push_back(bezier(kChainHalf, i / 400.0));
    const std::size_t n = r.pts.size();
    // The first sample has no predecessor, so its length is set to 0. After that `length` never
    // falls and stays index for index with `pts`, which beadsAlong relies on.
    r.length.push_back(n == 1 ? 0 : r.length.back() + std::hypot(r.pts[n - 1].x - r.pts[n - 2].x,
                                                                  r.pts[n - 1].y - r.pts[n - 2].y));
  }
  return r;
}

// Beads every `step` along the left half from its end, stopping `gap` short of the middle;
// the right half is their mirror image.
std::vector<Bead> beadsAlong(double step, double gap) {
  const Run r = chainRun();
  const std::vector<Pt>& pts = r.pts;
  const std::vector<double>& run = r.length;
  std::vector<Bead> out;
  std::size_t j = 0;
  // `step` must be above zero or the loop never ends. The tiny allowance keeps a bead that should
  // land exactly on the limit from being lost to rounding in the repeated addition. A gap longer
  // than the half chain gives no beads at all.
  for (double s = 0; s <= run.back() - gap + 1e-6; s += step) {
    while (j + 1 < run.size() && run[j + 1] < s) ++j;
    // The direction is taken towards the next sample. At the very last sample there is none, so
    // the point is paired with itself and the angle comes out as 0.
    const std::size_t k = j + 1 < pts.size() ? j + 1 : j;
    const Pt a = pts[j], b = pts[k];
    out.push_back({a, std::atan2(b.y - a.y, b.x - a.x) / kDegree});
  }
  const std::size_t half = out.size();
  // Walking the left half backwards puts the whole list in order from the left end through the
  // middle to the right end, always an even number of beads. An angle of 60 becomes 120 in the
  // mirror. Each new Bead is complete before push_back can move the vector's contents, so out[i]
  // may be read in the same statement.
  for (std::size_t i = half; i-- > 0;) out.push_back({{-out[i].at.x, out[i].at.y}, 180 - out[i].degrees});
  return out;
}

Shape chainPath() {
  const auto& h = kChainHalf;
  Shape s;
  s.move(h[0]).curve(h[1], h[2], h[3]);
  // The second half uses the same four points in reverse order with x negated. The last control
  // point is level with the middle, so both halves run flat there and join without a kink.
  s.curve({-h[2].x, h[2].y}, {-h[1].x, h[1].y}, {-h[0].x, h[0].y});
  return s;
}

void chainShadow(Svg& svg, double width) {
  // The shadow is the chain's own path moved 6 down, and has to be painted before the chain.
  // Callers pass about the chain's thickness: 22 for pearls 20 across, 24 for the rainbow's beads
  // 22 across.
  Paint p = stroked(ink::kPlum, width, 0.12);
  p.shadow = true;
  svg.draw(chainPath().mapped(place(0, 6, 1, 1)), p);
}

void ring(Svg& svg, double r, unsigned dark, unsigned light, double width) {
  svg.circle(kPendantRing, r, stroked(c(dark), width));
  // The light stroke takes 40% of the width: at width 7 it is 2.8 wide and leaves 2.1 of dark on
  // each side. With both colours equal it would change nothing, so it is left out.
  if (light != dark) svg.circle(kPendantRing, r, stroked(c(light), width * 0.4));
}

void pearlChain(Svg& svg) {
  chainShadow(svg, 22);
  svg.draw(chainPath(), stroked(c(0xC9B6F5), 3));
  const std::string pearl = svg.radial({{0, ink::kWhite}, {1, c(0xE6DCF5)}}, {0.35, 0.3}, 0.75);
  const auto beads = beadsAlong(19, 14);
  // Pearls are 19 apart but 20 across, so each covers the edge of the one before. The highlights
  // get a loop of their own afterwards, which keeps them on top of all the pearls.
  for (const Bead& b : beads) svg.circle(b.at, 10, edged(pearl, 0xB9A6D9, 3.5));
  for (const Bead& b : beads) svg.circle({b.at.x - 3.5, b.at.y - 3.5}, 3, flat(ink::kWhite));
  ring(svg, 8, 0xD9912A, 0xD9912A, 4.5);
  svg.draw(shapes::heart().at(0, -360, 29, 29), edged(grad(svg, 0xFF9CC4, 0xFF5C9A), 0xD9457F, kFine));
  svg.draw(shapes::circle().at(-12, -370, 7, 4.5, -35), flat(ink::kWhite, 0.8));
}

void goldChain(Svg& svg) {
  chainShadow(svg, 14);
  const auto links = beadsAlong(11.5, 4);
  // All links are painted dark and wide first, then all again light and narrow. Finishing them one
  // at a time would let the dark edge of one link cut across the gold of its neighbour.
  for (const auto& [colour, width] : {std::pair<unsigned, double>{0xC9850E, 6.5}, {0xFFD45C, 2.6}}) {
    // Starts afresh in each pass, so a link has the same shape both times. Links seen from the
    // front alternate with links seen edge-on, 11.5 apart; their half lengths add up to 16.3, so
    // they interlock.
    bool open = true;
    for (const Bead& l : links) {
      const Shape link = open ? shapes::circle().at(l.at.x, l.at.y, 8.3, 5.6, l.degrees)
                              : shapes::circle().at(l.at.x, l.at.y, 8, 2.2, l.degrees);
      svg.draw(link, stroked(c(colour), width));
      open = !open;
    }
  }
  ring(svg, 7, 0xC9850E, 0xFFD45C, 7);
  svg.draw(starAt({0, -359}, 33), edged(grad(svg, 0xFFE48A, 0xFFB830), 0xD9912A, kFine));
  svg.line({-7, -372}, {-13, -361}, glint(4.5, 0.8));
  svg.circle({0, -356}, 7.5, solid(0x2EC4B6, 0x1E9E92, 3));
  svg.draw(shapes::sparkle().at(30, -392, 11, 11), solid(0xFFFFFF, 0xD9912A, 2.5));
}

void rainbowChain(Svg& svg) {
  chainShadow(svg, 24);
  svg.draw(chainPath(), stroked(c(0xF4C6DA), 3));
  struct Hue {
    unsigned fill, line;
  };
  constexpr std::array<Hue, 6> kRainbow = {{{0xFF5C9A, 0xD9457F},
                                            {0xFF7A59, 0xD94A2B},
                                            {0xFFB830, 0xD9912A},
                                            {0x4FBF8F, 0x2F9E6E},
                                            {0x3C8DDE, 0x1F5F8B},
                                            {0x8A5CF6, 0x6A3FD6}}};
  // six beads a side, pink at the ends to violet in the middle, as on the rack
  const double gap = 16;
  // Six beads have five spaces between them. The step is shortened by 0.001 so that the sixth
  // bead, at five steps, stays within beadsAlong's limit despite rounding, while a seventh would
  // be far beyond it.
  const auto beads = beadsAlong((chainRun().length.back() - gap) / 5 - 1e-3, gap);
  const std::size_t half = beads.size() / 2;
  for (std::size_t i = 0; i < beads.size(); ++i) {
    const std::size_t fromEnd = i < half ? i : beads.size() - 1 - i;
    // Lines the colours up so that the bead nearest the middle takes the last hue whatever the
    // count. With six a side the shift is zero: beads 0 to 5 take hues 0 to 5, and beads 6 to 11
    // take 5 back to 0. Adding the size before subtracting keeps the unsigned value from wrapping.
    const Hue& h = kRainbow[(fromEnd + kRainbow.size() - half % kRainbow.size()) % kRainbow.size()];
    svg.circle(beads[i].at, 11, solid(h.fill, h.line, 3.5));
    svg.circle({beads[i].at.x - 3.5, beads[i].at.y - 3.5}, 3, flat(ink::kWhite, 0.75));
  }
  ring(svg, 6.5, 0xD9912A, 0xD9912A, 4.5);
  const Pt charm{0, -360};
  for (int i = 0; i < 6; ++i) {
    const Hue& h = kRainbow[static_cast<std::size_t>(i)];
    // The petal centres lie 15 apart, the same as their distance from the middle, so circles of
    // radius 12 overlap. Pink is at the top and the hues run clockwise; the white centre then
    // covers the place where they meet.
    svg.circle(polarAt(charm, 15, -90 + 60.0 * i), 12, solid(h.fill, h.line, 3.5));
  }
  svg.circle(charm, 11.5, edged(svg.radial({{0, ink::kWhite}, {1, c(0xFFE8F1)}}), 0xD9912A, 3.5));
  svg.circle({charm.x - 3, charm.y - 3}, 3, flat(ink::kWhite));
}

// ---------------------------------------------------------------- shoes

// Front view, drawn about the foot's centre for her left foot (the viewer's right, its
// outer side to +x); the other shoe is its mirror image. `side` keeps the shine on the lit
// side in both.
Shape shoeToe(double top) {
  Shape s;
  // `top` is the y of the highest point, so a more negative value makes a taller toe. The bottom
  // edge at 38 reaches down over the sole, which each shoe that uses this paints first.
  s.move({-46, 38}).curve({-50, 8}, {-30, top}, {-4, top}).curve({24, top}, {48, 12}, {46, 38}).close();
  return s;
}

void balletFlat(Svg& svg, double side) {
  svg.draw(shapes::roundedRect(100, 16, 8).at(0, 40, 1, 1), solid(0xE0558F, 0xB8336A, 6));
  svg.draw(shoeToe(-6), edged(grad(svg, 0xFFC4DE, 0xFF8DBD), 0xD9457F));
  // The dots sink by a fifth of their distance from the middle, to 12, 14.8 and 17.6, so the row
  // bends with the toe.
  for (double x : {-28.0, -14.0, 0.0, 14.0, 28.0}) svg.circle({x, 12 + std::abs(x) * 0.2}, 2.4, flat(ink::kWhite, 0.8));
  Shape tail;
  tail.move({-2, 2}).line({-10, 18}).line({-4, 16}).line({-2, 22}).line({2, 4}).close();
  Shape loop;
  loop.move({0, 0}).curve({-12, -15}, {-25, -7}, {-22, 4}).curve({-18, 13}, {-8, 8}, {0, 0}).close();
  // The bow is drawn about its knot and enlarged 1.4 times, so the sizes given inside are smaller
  // than what appears on the shoe.
  svg.push(place(-2, 0, 1.4, 1.4));
  const std::string bow = grad(svg, 0xFF86B5, 0xFF5C9A);
  for (const Shape& s : {tail, mirrored(tail), loop, mirrored(loop)}) svg.draw(s, edged(bow, 0xB8336A, 3.5));
  svg.circle({0, 0}, 6, edged(bow, 0xB8336A, 3.5));
  svg.pop();
  // shoes() has already flipped x by `side`, so multiplying by it again cancels the flip: the
  // shine ends up 34 to the left of the foot's centre on both shoes.
  svg.draw(Shape().move({side * -34, 22}).quad({side * -34, 8}, {side * -24, 2}), glint(5));
}

void partyShoe(Svg& svg, double side) {
  svg.draw(shapes::roundedRect(18, 22, 5).at(44, 37, 1, 1), solid(0x5A34B8, 0x4E2CA8, 5));  // the little heel
  svg.draw(shapes::roundedRect(98, 12, 6).at(0, 41, 1, 1), solid(0x6A3FD6, 0x4E2CA8, 5));
  svg.draw(shoeToe(-8), edged(grad(svg, 0xC3A6FF, 0x8A5CF6), 0x6A3FD6));
  for (const Pt& p : {Pt{-26, 16}, Pt{-10, 24}, Pt{6, 8}, Pt{22, 26}, Pt{34, 14}, Pt{-34, 30}, Pt{10, 32}})
    svg.circle(p, 2.4, flat(ink::kWhite, 0.85));
  svg.draw(shapes::sparkle().at(16, 16, 8, 8), flat(ink::kWhite));
  svg.draw(shapes::sparkle().at(-18, 10, 6.5, 6.5), flat(c(0xFFE48A)));
  // The strap arches to -21, halfway to its control point at -42. It is stroked dark and then pink
  // at half the width, and the buckle goes on last to cover its outer end.
  const Shape strap = Shape().move({-34, 0}).quad({0, -42}, {34, 0});
  svg.draw(strap, stroked(c(0x4E2CA8), 15));
  svg.draw(strap, stroked(c(0xFF86B5), 7.5));
  svg.circle({34, 0}, 8, edged(grad(svg, 0xFFE48A, 0xFFB830), 0xD9912A, 3.5));
  svg.draw(Shape().move({side * -36, 24}).quad({side * -36, 10}, {side * -26, 4}), glint(5));
}

void lightUpSneaker(Svg& svg, double side) {
  for (double x : {-1.0, 1.0}) {
    svg.line({x * 55, 34}, {x * 63, 30}, stroked(c(0xFFB830), 4));
    svg.line({x * 55, 45}, {x * 63, 49}, stroked(c(0xFFB830), 4));
  }
  svg.draw(shapes::roundedRect(16, 24, 6).at(40, -30, 1, 1), solid(0xFF86B5, 0xD9457F, 5));  // the heel tab
  svg.draw(shapes::roundedRect(104, 18, 9).at(0, 39, 1, 1), solid(0xFFFFFF, 0x5B8FB8, 6));
  const unsigned strip[] = {0xFF5C9A, 0xFFB830, 0x2EC4B6, 0x8A5CF6};
  // Four lights 19 wide, centred at -33, -11, 11 and 33, which leaves 3 units of white sole
  // between neighbours.
  for (int i = 0; i < 4; ++i)
    svg.draw(shapes::roundedRect(19, 7, 3.5).at(-33 + 22.0 * i, 39, 1, 1), flat(rgb(strip[i])));
  Shape upper;
  upper.move({-40, -30}).curve({-44, -4}, {-52, 14}, {-48, 30}).line({48, 30}).curve({52, 14}, {44, -4}, {40, -30});
  upper.quad({0, -38}, {-40, -30}).close();
  svg.draw(upper, edged(grad(svg, 0xFFFFFF, 0xDDF0FF), 0x5B8FB8));
  // Follows the top edge of `upper` again in teal; the two curves have to stay identical for the
  // trim to sit on the shoe's rim.
  svg.draw(Shape().move({-40, -30}).quad({0, -38}, {40, -30}), stroked(c(0x2EC4B6), 7));
  Shape cap;
  cap.move({-47, 30}).curve({-50, 12}, {-28, 6}, {0, 6}).curve({28, 6}, {50, 12}, {47, 30}).close();
  svg.draw(cap, edged(grad(svg, 0x7FE6DB, 0x2EC4B6), 0x1E9E92, 6));
  svg.draw(shapes::roundedRect(36, 42, 12).at(0, -22, 1, 1), solid(0xFFFFFF, 0x5B8FB8, 5));
  // Two crosses of laces, from -37 to -27 and from -21 to -11, both inside the tongue, which spans
  // -43 to -1. They have to be painted after it.
  for (double y : {-32.0, -16.0}) {
    svg.line({-9, y - 5}, {9, y + 5}, stroked(c(0xFF5C9A), 5));
    svg.line({9, y - 5}, {-9, y + 5}, stroked(c(0xFF5C9A), 5));
  }
  svg.draw(starAt({31, -6}, 11), solid(0xFFB830, 0xD9912A, 3.5));
  svg.draw(Shape().move({side * -38, -16}).quad({side * -41, -2}, {side * -43, 10}), glint(5, 0.8));
}

// ---------------------------------------------------------------- sunglasses

enum class Lens { Heart, Star, Round, CatEye, Flower, Rainbow, Butterfly, Sporty };

struct Sunglasses {
  Lens lens;
  Colour frame;
};

// The order decides the pictures: girlWardrobeDrawings asks for a row by the same number it puts
// in the name wear/sunglass_k, so moving rows changes which pair a name shows.
const std::array<Sunglasses, 8> kSunglasses = {{
    {Lens::Heart, rgb(0xFF5C9A)},
    {Lens::Star, rgb(0xFFB830)},
    {Lens::Round, rgb(0x2EC4B6)},
    {Lens::CatEye, rgb(0x8A5CF6)},
    {Lens::Flower, rgb(0xFF7A59)},
    {Lens::Rainbow, rgb(0x3C8DDE)},
    {Lens::Butterfly, rgb(0x4FBF8F)},
    {Lens::Sporty, rgb(0xE0245E)},
}};

// The right-hand frame (the viewer's right, outer side to +x) about its eye's centre, about
// 1 across; the left one is its mirror image.
Shape frameShape(Lens lens) {
  Shape s;
  switch (lens) {
    case Lens::Heart:
      return shapes::heart().mapped(place(0, 0.06, 1.05, 1.05));
    case Lens::Star:
      return shapes::star(5, 0.62).mapped(place(0, 0.1, 1.12, 1.12));
    case Lens::Round:
      return shapes::circle();
    case Lens::CatEye:
      s.move({-0.95, -0.35}).curve({-0.9, -0.85}, {0.6, -0.8}, {1.25, -1.05});
      s.curve({1.1, -0.4}, {1.0, 0.85}, {0.05, 0.85}).curve({-0.75, 0.85}, {-1.0, 0.3}, {-0.95, -0.35}).close();
      return s;
    case Lens::Flower:
      return shapes::flower(6, 0.74).mapped(place(0, 0, 1.12, 1.12));
    case Lens::Rainbow:
      s.move({-1, 0.62}).line({-1, 0}).curve({-1, -0.55}, {-0.55, -1}, {0, -1}).curve({0.55, -1}, {1, -0.55}, {1, 0});
      s.line({1, 0.62}).quad({1, 0.8}, {0.82, 0.8}).line({-0.82, 0.8}).quad({-1, 0.8}, {-1, 0.62}).close();
      return s;
    case Lens::Butterfly:
      s.move({-0.92, -0.05}).curve({-1.0, -0.95}, {0.25, -1.15}, {1.2, -0.9});
      s.curve({1.3, -0.3}, {0.95, 0.08}, {0.55, 0.14}).curve({1.05, 0.35}, {0.9, 1.0}, {0.2, 0.95});
      s.curve({-0.5, 0.9}, {-0.85, 0.55}, {-0.92, -0.05}).close();
      return s;
    // sunglasses() draws this pair as one shield and returns before asking for a frame. The circle
    // after the switch only gives the function a result on this path.
    case Lens::Sporty:
      break;
  }
  return shapes::circle();
}

double glassOf(Lens lens) {
  // The glass's size as a share of the frame's. At 0.76 the rim is about 11 units wide on a lens
  // of half width 46. The star needs less because its notches cut in to about 0.69, and the
  // rainbow needs a wider rim to show its bands.
  switch (lens) {
    case Lens::Star:
      return 0.66;
    case Lens::Flower:
      return 0.6;
    case Lens::Rainbow:
      return 0.62;
    default:
      return 0.76;
  }
}

std::string tint(Svg& svg, Colour frame) {
  // Both stops are partly transparent, so her eyes still show through the glass.
  return svg.linear({{0, mix(frame, c(0x3A3A5A), 0.55), 0.82}, {1, mix(frame, c(0x3A3A5A), 0.15), 0.72}});
}

void sunglasses(Svg& svg, int k) {
  const Sunglasses& s = row(kSunglasses, k);
  const Colour line = outlineOf(s.frame);
  const double eyeY = g::kEyes.right.y, eyeX = g::kEyes.right.x;
  const double size = 46;
  // the side arms run back to her ears
  for (double side : {-1.0, 1.0}) {
    // The arm starts 30 out from the eye's centre, well inside a frame of half width 46, so the
    // frame painted later hides its front end.
    const Shape arm = Shape().move({side * (eyeX + 30), eyeY - 12}).line({side * (g::kEars.right.x + 3), eyeY - 6});
    svg.draw(arm, stroked(line, 15));
    svg.draw(arm, stroked(s.frame, 7));
  }
  if (s.lens == Lens::Sporty) {
    Shape shield;
    // The shield is placed by fixed numbers, while the arms follow kEyes and kEars. If the eyes
    // move in the anatomy table, these points and the bar above them need the same shift.
    shield.move({-110, -744}).quad({0, -760}, {110, -744}).curve({120, -722}, {114, -690}, {96, -678});
    shield.quad({60, -664}, {24, -688}).quad({0, -704}, {-24, -688}).quad({-60, -664}, {-96, -678});
    shield.curve({-114, -690}, {-120, -722}, {-110, -744}).close();
    svg.draw(shield, edged(svg.linear({{0, c(0x8A5CF6), 0.85}, {0.5, c(0x3C8DDE), 0.8}, {1, c(0x2EC4B6), 0.75}}),
                           0x3A3A5A, 6));
    svg.draw(shapes::roundedRect(236, 26, 13).at(0, -754, 1, 1), filled(softFill(svg, s.frame, 0.3), line, kOut));
    svg.line({-84, -755}, {-30, -755}, glint(6, 0.8));
    svg.draw(Shape().move({-84, -722}).quad({-70, -734}, {-46, -736}), glint(7, 0.7));
    svg.draw(Shape().move({30, -722}).quad({44, -734}, {68, -736}), glint(7, 0.7));
    return;
  }
  const Shape bridge = Shape().move({-16, eyeY - 14}).quad({0, eyeY - 28}, {16, eyeY - 14});
  svg.draw(bridge, stroked(line, 15));
  svg.draw(bridge, stroked(s.frame, 7));
  const std::string frameFill = softFill(svg, s.frame, 0.3);
  std::string rim = frameFill;
  if (s.lens == Lens::Rainbow) {
    // rings round the lens's middle, so the rim reads as a rainbow arch
    const unsigned bands[] = {0x8A5CF6, 0x3C8DDE, 0x4FBF8F, 0xFFB830, 0xFF5C9A};
    std::vector<Stop> stops;
    for (int i = 0; i < 5; ++i) {
      // Each band gets two stops of one colour, and the next band starts where this one ends, so
      // the colours change sharply instead of blending. Band 1 runs from 0.648 to 0.736 and band 4
      // ends at 1. Violet is innermost and pink outermost.
      stops.push_back({0.56 + 0.088 * i, rgb(bands[i])});
      stops.push_back({0.56 + 0.088 * (i + 1), rgb(bands[i])});
    }
    rim = svg.radial(stops, {0.5, 0.56}, 0.56);
  }
  const std::string glass = tint(svg, s.frame);
  for (double side : {-1.0, 1.0}) {
    // A negative x scale mirrors the left frame, so the outer side of the shape points towards the
    // ear on both sides.
    const Affine at = place(side * eyeX, eyeY, side * size, size);
    const Shape frame = frameShape(s.lens).mapped(at);
    svg.draw(frame, filled(rim, line, 6));
    const double gl = glassOf(s.lens);
    // The glass is shrunk about the lens's own centre before `at` moves it to the eye. In the
    // other order the shrinking would pull the glass towards the origin of her coordinates. Star
    // and flower frames get a round glass; the others get a smaller copy of their frame.
    const Shape inner = s.lens == Lens::Star || s.lens == Lens::Flower
                            ? shapes::circle().mapped(place(0, 0.04, gl, gl)).mapped(at)
                            : frameShape(s.lens).mapped(place(0, 0, gl, gl)).mapped(at);
    svg.draw(inner, filled(glass, darker(line, 0.15), 3));
    const double x = side * eyeX;
    // Measured from the lens's centre without the mirror, so the shine falls on the upper left of
    // both lenses, as from one light.
    svg.draw(Shape().move({x - 22, eyeY + 2}).quad({x - 20, eyeY - 16}, {x - 6, eyeY - 22}), glint(6, 0.75));
  }
  if (s.lens == Lens::CatEye) {
    for (double side : {-1.0, 1.0}) {
      svg.circle({side * (eyeX + 47), eyeY - 38}, 5, solid(0xFFFFFF, 0xC9B6F5, 2));
      svg.circle({side * (eyeX + 34), eyeY - 37}, 3.5, solid(0xFFFFFF, 0xC9B6F5, 2));
    }
  }
  if (s.lens == Lens::Butterfly) {
    for (double side : {-1.0, 1.0}) {
      svg.circle({side * (eyeX + 42), eyeY - 26}, 5, flat(c(0xFFD45C)));
      svg.circle({side * (eyeX + 24), eyeY + 34}, 4, flat(c(0xFFD45C)));
    }
  }
  if (s.lens == Lens::Heart || s.lens == Lens::Round) {
    // On the viewer's right lens only, unlike the stones and dots above, which come in pairs.
    svg.draw(shapes::sparkle().at(eyeX + 40, eyeY - 40, 9, 9), flat(ink::kWhite));
  }
}

// ---------------------------------------------------------------- handbags

enum class Bag { Heart, Round, Star, Flap, Kitty, Strawberry, Shell, Cloud };

struct Handbag {
  Bag bag;
  Colour colour;
};

// As with the sunglasses, the row order is tied to the number in wear/handbag_k.
const std::array<Handbag, 8> kHandbags = {{
    {Bag::Heart, rgb(0xFF5C9A)},
    {Bag::Round, rgb(0x2EC4B6)},
    {Bag::Star, rgb(0xFFB830)},
    {Bag::Flap, rgb(0x8A5CF6)},
    {Bag::Kitty, rgb(0xFF7A59)},
    {Bag::Strawberry, rgb(0xE0245E)},
    {Bag::Shell, rgb(0xFF86B5)},
    {Bag::Cloud, rgb(0x3C8DDE)},
}};

// Drawn about the middle of her hand's grip: the handle's top sits in her hand, the bag
// hangs below it, about 150 across.
void handle(Svg& svg, Colour colour, double spread, double bottom) {
  Shape h;
  // The handle is painted before its bag, so `bottom` has to lie behind the bag for the ends to be
  // hidden. The round bag's edge at x = 40 is at about 74 and its handle goes down to 80.
  h.move({-spread, bottom}).curve({-spread, 14}, {-18, -4}, {0, -4}).curve({18, -4}, {spread, 14}, {spread, bottom});
  svg.draw(h, stroked(outlineOf(colour), 15));
  svg.draw(h, stroked(lighter(colour, 0.15), 7));
}

void handbag(Svg& svg, int k) {
  const Handbag& b = row(kHandbags, k);
  const Colour line = outlineOf(b.colour);
  const std::string body = softFill(svg, b.colour, 0.3);
  const Paint outer = filled(body, line, kOut);
  switch (b.bag) {
    case Bag::Heart:
      handle(svg, b.colour, 36, 82);
      svg.draw(shapes::heart().at(0, 122, 74, 74), outer);
      svg.circle({0, 100}, 10, edged(grad(svg, 0xFFE48A, 0xFFB830), 0xD9912A, 4));
      svg.draw(shapes::circle().at(-38, 108, 12, 8, -35), flat(ink::kWhite, 0.7));
      for (const Pt& p : {Pt{26, 128}, Pt{-18, 150}, Pt{12, 160}}) svg.circle(p, 4, flat(ink::kWhite, 0.6));
      break;
    case Bag::Round:
      handle(svg, b.colour, 40, 80);
      svg.circle({0, 124}, 64, outer);
      svg.draw(Shape().move({-52, 96}).quad({0, 80}, {52, 96}), stroked(line, 5));
      svg.draw(shapes::flower(5, 0.45).at(0, 132, 28, 28), solid(0xFFFFFF, 0x1E9E92, kFine));
      svg.circle({0, 132}, 9, flat(ink::kGold));
      svg.draw(Shape().move({-50, 140}).quad({-50, 110}, {-32, 92}), glint(8));
      break;
    case Bag::Star:
      handle(svg, b.colour, 26, 100);
      // The inner ratio of 0.56 instead of starAt's usual 0.48 makes a plumper star, with room for
      // the button in the middle.
      svg.draw(starAt({0, 130}, 76, 0.56), outer);
      svg.circle({0, 136}, 13, solid(0xFF5C9A, 0xD9457F, kFine));
      svg.circle({-4, 132}, 4, flat(ink::kWhite, 0.8));
      svg.draw(Shape().move({-44, 112}).line({-20, 112}), glint(8));
      break;
    // The braces give this case its own scope: without them the switch could jump past the set-up
    // of `flap` and `loop` into a later case, which C++ does not allow.
    case Bag::Flap: {
      handle(svg, b.colour, 44, 72);
      svg.draw(shapes::roundedRect(144, 110, 22).at(0, 126, 1, 1), outer);
      Shape flap;
      flap.move({-72, 90}).quad({-72, 71}, {-52, 71}).line({52, 71}).quad({72, 71}, {72, 90}).line({72, 110});
      // The flap's edge sags to 131, halfway between 110 and the control point at 152. The bow at
      // 128 therefore sits on its lowest part like a clasp, and should move along with it.
      flap.quad({0, 152}, {-72, 110}).close();
      svg.draw(flap, filled(softFill(svg, lighter(b.colour, 0.25), 0.3), line, 6));
      Shape loop;
      loop.move({0, 0}).curve({-14, -18}, {-30, -10}, {-28, 2}).curve({-26, 14}, {-12, 10}, {0, 0}).close();
      svg.push(place(0, 128, 1, 1));
      for (const Shape& s : {loop, mirrored(loop)}) svg.draw(s, solid(0xFF86B5, 0xD9457F, kFine));
      svg.circle({0, 0}, 8, solid(0xFF5C9A, 0xD9457F, kFine));
      svg.pop();
      svg.draw(Shape().move({-56, 120}).line({-56, 160}), glint(8));
      break;
    }
    case Bag::Kitty: {
      handle(svg, b.colour, 38, 86);
      for (double side : {-1.0, 1.0}) {
        // The ears go before the head, and both lower corners of each ear lie inside the head's
        // ellipse, so their bases disappear behind it.
        const Shape ear = shapes::polygon({{side * 58, 108}, {side * 52, 58}, {side * 18, 78}});
        svg.draw(ear, outer);
        svg.draw(shapes::polygon({{side * 48, 92}, {side * 46, 70}, {side * 30, 80}}), flat(c(0xFFC2C7)));
      }
      svg.draw(shapes::circle().at(0, 128, 66, 58), outer);
      for (double side : {-1.0, 1.0}) {
        svg.draw(shapes::circle().at(side * 24, 120, 7, 9), flat(c(0x3A3A5A)));
        // The offset of -2 is not multiplied by `side`, so both eyes catch the light on the same
        // side.
        svg.circle({side * 24 - 2, 116}, 2.5, flat(ink::kWhite));
        svg.line({side * 34, 142}, {side * 58, 136}, stroked(line, 4));
        svg.line({side * 34, 150}, {side * 58, 152}, stroked(line, 4));
        svg.circle({side * 40, 140}, 8, flat(c(0xFF5C9A), 0.45));
      }
      svg.draw(shapes::heart().at(0, 140, 7, 7), flat(c(0xE0245E)));
      svg.draw(Shape().move({-48, 110}).quad({-44, 90}, {-28, 80}), glint(7));
      break;
    }
    case Bag::Strawberry: {
      handle(svg, b.colour, 36, 84);
      Shape berry;
      berry.move({0, 190}).curve({-42, 182}, {-72, 132}, {-68, 98}).curve({-64, 72}, {-30, 64}, {0, 70});
      berry.curve({30, 64}, {64, 72}, {68, 98}).curve({72, 132}, {42, 182}, {0, 190}).close();
      svg.draw(berry, outer);
      for (const Pt& p : {Pt{-36, 108}, Pt{0, 104}, Pt{36, 108}, Pt{-20, 134}, Pt{20, 134}, Pt{-40, 140},
                          Pt{40, 140}, Pt{0, 158}, Pt{-18, 170}, Pt{18, 170}})
        svg.draw(shapes::drop().at(p.x, p.y, 3.8, 5.5), flat(c(0xFFE48A)));
      svg.draw(shapes::star(6, 0.45).at(0, 74, 44, 20), solid(0x4FBF8F, 0x2F9E6E, kFine));
      svg.draw(Shape().move({-54, 124}).quad({-56, 104}, {-42, 90}), glint(7));
      break;
    }
    case Bag::Shell: {
      handle(svg, b.colour, 40, 86);
      svg.draw(shapes::shell().at(0, 128, 72, 64), outer);
      for (double x : {-0.5, -0.17, 0.17, 0.5})
        svg.line({x * 18, 176}, {x * 98, 84}, stroked(line, 4));
      svg.circle({0, 176}, 11, edged(svg.radial({{0, ink::kWhite}, {1, c(0xE6DCF5)}}), 0xB9A6D9, 4));
      svg.draw(Shape().move({-58, 118}).quad({-50, 94}, {-34, 82}), glint(7));
      break;
    }
    case Bag::Cloud: {
      handle(svg, b.colour, 38, 98);
      Shape cloud;
      cloud.move({-62, 176}).curve({-88, 176}, {-90, 128}, {-60, 126}).curve({-62, 92}, {-22, 80}, {-6, 102});
      cloud.curve({6, 74}, {54, 78}, {54, 112}).curve({86, 110}, {90, 176}, {62, 176}).close();
      // This bag is white; its own colour shows only in the outline and the handle.
      svg.draw(cloud, filled(svg.linear(ink::kWhite, c(0xEAF6FF)), line, kOut));
      const unsigned arcs[] = {0xFF5C9A, 0xFFB830, 0x2EC4B6};
      for (int i = 0; i < 3; ++i) {
        const double r = 40 - 10.0 * i;
        // Control points 1.33 r above the ends make the curve rise by almost exactly r, close to a
        // half circle. The radii are 40, 30 and 20 with strokes 9 wide, so 1 unit of white stays
        // between the stripes.
        svg.draw(Shape().move({-r, 164}).curve({-r, 164 - r * 1.33}, {r, 164 - r * 1.33}, {r, 164}),
                 stroked(rgb(arcs[i]), 9));
      }
      svg.circle({-44, 150}, 5, flat(c(0xFF5C9A), 0.4));
      svg.circle({44, 150}, 5, flat(c(0xFF5C9A), 0.4));
      break;
    }
  }
}

// ---------------------------------------------------------------- writing them

std::string asWorn(void (*paint)(Svg&)) {
  // A fresh Svg for each piece, with no shift: these painters already work in her own coordinates.
  Svg svg;
  paint(svg);
  return svg.finishAsDrawn(kLargestScale, 1);
}

// A pair drawn once per side at `where` (left, then right), `size` times its own units.
std::string bothEars(void (*paint)(Svg&), const g::Pair& where, double dy, double size) {
  Svg svg;
  for (const g::Spot& s : {where.left, where.right}) {
    // `dy` is measured from the ear's centre and `size` is positive for both ears, so neither
    // earring is mirrored. Each push needs its pop, or the second ear would be placed relative to
    // the first.
    svg.push(place(s.x, s.y + dy, size, size));
    paint(svg);
    svg.pop();
  }
  return svg.finishAsDrawn(kLargestScale, 1);
}

std::string shoes(void (*paint)(Svg&, double)) {
  Svg svg;
  for (const g::Spot& s : {g::kFeet.left, g::kFeet.right}) {
    // The painter gets the same sign that flips the shoe, so that it can undo the flip for its
    // shine.
    const double side = s.x < 0 ? -1 : 1;
    svg.push(place(s.x, s.y, side, 1));
    paint(svg, side);
    svg.pop();
  }
  return svg.finishAsDrawn(kLargestScale, 1);
}

std::string onHerHand(int k) {
  Svg svg;
  // Moves the origin to her left hand, the one at kHands.left, where handbag() expects the middle
  // of the grip.
  svg.push(place(g::kHands.left.x, g::kHands.left.y, 1, 1));
  handbag(svg, k);
  svg.pop();
  return svg.finishAsDrawn(kLargestScale, 1);
}

std::string onHerEyes(int k) {
  Svg svg;
  sunglasses(svg, k);
  return svg.finishAsDrawn(kLargestScale, 1);
}

}  // namespace

std::vector<Drawing> girlWardrobeDrawings() {
  std::vector<Drawing> out;
  const double lobe = g::kEars.left.ry - 4;  // the stud sits just above the lobe's lower end
  out.push_back({"wear/dress_1", asWorn(&tutuDress)});
  out.push_back({"wear/dress_2", asWorn(&lilacDress)});
  out.push_back({"wear/dress_3", asWorn(&sunDress)});
  out.push_back({"wear/earrings_1", bothEars(&heartEarring, g::kEars, lobe, kEarringSize)});
  out.push_back({"wear/earrings_2", bothEars(&starEarring, g::kEars, lobe, kEarringSize)});
  out.push_back({"wear/earrings_3", bothEars(&flowerEarring, g::kEars, lobe, kEarringSize)});
  out.push_back({"wear/chain_1", asWorn(&pearlChain)});
  out.push_back({"wear/chain_2", asWorn(&goldChain)});
  out.push_back({"wear/chain_3", asWorn(&rainbowChain)});
  out.push_back({"wear/shoes_1", shoes(&balletFlat)});
  out.push_back({"wear/shoes_2", shoes(&partyShoe)});
  out.push_back({"wear/shoes_3", shoes(&lightUpSneaker)});
  // k counts from 1 to 8, matching both the number in the name and the eight rows of each table; a
  // ninth row would need these limits raised.
  for (int k = 1; k <= 8; ++k) out.push_back({"wear/sunglass_" + std::to_string(k), onHerEyes(k)});
  for (int k = 1; k <= 8; ++k) out.push_back({"wear/handbag_" + std::to_string(k), onHerHand(k)});
  return out;
}

}  // namespace velmora::artgen
