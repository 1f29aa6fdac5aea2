/*
 * Keeps an outline as a list of move, line, curve and close segments, and turns it into SVG path
 * text, sample points or a bounding box. A segment stores no start point: it begins where the one
 * before ended, so calls must follow drawing order, with a move first. Path text and box share one
 * rounding, so the box fits what is written. Apart from the rectangle and the free point lists,
 * the ready-made shapes span roughly -1 to 1 around the origin, with y down, ready for an affine
 * to size and place.
 */
#include "shape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <stdexcept>

namespace velmora::artgen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kArc = 0.5523;  // cubic control length of a quarter circle

Pt polar(double r, double degrees) {
  const double a = degrees * kPi / 180.0;
  return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace

// Trailing zeros go first and then a bare point, so 2.50 becomes 2.5 and 3.00 becomes 3. A tiny
// negative such as -0.001 shrinks to -0 at two decimals and is written as 0.
std::string number(double v, int decimals) {
  // A NaN prints as "nan" (or "-nan", as the optimiser pleases), which no SVG reader takes.
  if (!std::isfinite(v)) throw std::domain_error("a coordinate or size that is not a number");
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

void Box::add(Pt p, double pad) {
  x0 = std::min(x0, p.x - pad);
  y0 = std::min(y0, p.y - pad);
  x1 = std::max(x1, p.x + pad);
  y1 = std::max(y1, p.y + pad);
}

// Goes through the text and back, so 0.3333 becomes the 0.33 a reader of the drawing would get.
double written(double v) { return std::stod(number(v)); }

// This map applies first and n second. A move by 5 followed by a doubling gives an offset of 10;
// the other way round it stays 5.
Affine Affine::then(const Affine& n) const {
  return {n.a * a + n.c * b, n.b * a + n.d * b, n.a * c + n.c * d,
          n.b * c + n.d * d, n.a * e + n.c * f + n.e, n.b * e + n.d * f + n.f};
}

// Needs a nonzero determinant, so a map made with a scale of 0 on either axis cannot be undone.
Affine Affine::inverse() const {
  const double det = a * d - b * c;
  return {d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
}

// Scales, then turns, then moves, so the centre is not affected by the scale or angle. With centre
// (10, 10), scale 2 and 90 degrees, the point (1, 0) lands on (10, 12): positive angles turn
// clockwise on the screen.
Affine place(double cx, double cy, double sx, double sy, double degrees) {
  const double t = degrees * kPi / 180.0;
  const double cs = std::cos(t), sn = std::sin(t);
  return {cs * sx, sn * sx, -sn * sy, cs * sy, cx, cy};
}

Shape& Shape::move(Pt p) { segs_.push_back({'M', {p, {}, {}}}); return *this; }
Shape& Shape::line(Pt p) { segs_.push_back({'L', {p, {}, {}}}); return *this; }
// Control points come first and the end point last, the order in which SVG writes them and the
// readers below index them.
Shape& Shape::quad(Pt c, Pt p) { segs_.push_back({'Q', {c, p, {}}}); return *this; }
Shape& Shape::curve(Pt c1, Pt c2, Pt p) { segs_.push_back({'C', {c1, c2, p}}); return *this; }
Shape& Shape::close() { segs_.push_back({'Z', {}}); return *this; }

Shape Shape::mapped(const Affine& m) const {
  Shape out;
  out.segs_ = segs_;
  // Mapping the control points maps the whole curve exactly, because Bezier curves keep their form
  // under affine maps. Unused slots get mapped too, which is harmless since readers take just the
  // points their op calls for.
  for (auto& s : out.segs_)
    for (auto& p : s.p) p = m(p);
  return out;
}

std::string Shape::d() const {
  std::string out;
  for (const auto& s : segs_) {
    if (!out.empty()) out += ' ';
    out += s.op;
    const int n = s.op == 'C' ? 3 : s.op == 'Q' ? 2 : s.op == 'Z' ? 0 : 1;
    for (int i = 0; i < n; ++i) {
      if (i > 0) out += ' ';
      out += number(s.p[i].x) + ' ' + number(s.p[i].y);
    }
  }
  return out;
}

std::vector<Pt> Shape::samples() const {
  std::vector<Pt> out;
  Pt at{}, start{};
  for (const auto& s : segs_) {
    switch (s.op) {
      case 'M':
        at = start = s.p[0];
        out.push_back(at);
        break;
      case 'L':
        at = s.p[0];
        out.push_back(at);
        break;
      case 'Q':
        // Starts at 1, not 0, because the curve's start was already added by the segment before
        // it.
        for (int i = 1; i <= 12; ++i) {
          const double t = i / 12.0, u = 1 - t;
          out.push_back({u * u * at.x + 2 * u * t * s.p[0].x + t * t * s.p[1].x,
                         u * u * at.y + 2 * u * t * s.p[0].y + t * t * s.p[1].y});
        }
        at = s.p[1];
        break;
      case 'C':
        for (int i = 1; i <= 12; ++i) {
          const double t = i / 12.0, u = 1 - t;
          const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
          out.push_back({a * at.x + b * s.p[0].x + c * s.p[1].x + d * s.p[2].x,
                         a * at.y + b * s.p[0].y + c * s.p[1].y + d * s.p[2].y});
        }
        at = s.p[2];
        break;
      case 'Z':
        // No point is added, as the start is already in the list. The pen returns there, so a
        // segment after a close continues from the start of that outline.
        at = start;
        break;
    }
  }
  return out;
}

namespace {

// Where a curve's coordinate turns: the roots in (0, 1) of its derivative
// a t^2 + b t + c, for a cubic's control values p0..p3 (a quadratic is raised to a cubic).
std::vector<double> turns(double p0, double p1, double p2, double p3) {
  // The derivative's common factor 3 is left out, since it does not move the roots. For control
  // values 0, 1, 1, 0 this gives a = 0, b = -2, c = 1, so the turn is at t = 0.5, where the curve
  // reaches 0.75.
  const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
  std::vector<double> roots;
  if (std::abs(a) < 1e-12) {
    if (std::abs(b) > 1e-12) roots.push_back(-c / b);
  } else {
    const double disc = b * b - 4 * a * c;
    // A negative discriminant means the coordinate runs one way from end to end, so the end points
    // alone bound it.
    if (disc >= 0) {
      roots.push_back((-b + std::sqrt(disc)) / (2 * a));
      roots.push_back((-b - std::sqrt(disc)) / (2 * a));
    }
  }
  std::erase_if(roots, [](double t) { return !(t > 0 && t < 1); });
  return roots;
}

double cubicAt(double p0, double p1, double p2, double p3, double t) {
  const double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

// Expects p0 to be in the box already. Each turn is paired with the other coordinate of p3, which
// the box already holds, so it stretches the box along one axis and leaves the other alone.
void addCubic(Box& box, Pt p0, Pt p1, Pt p2, Pt p3) {
  box.add(p3, 0);
  for (double t : turns(p0.x, p1.x, p2.x, p3.x)) box.add({cubicAt(p0.x, p1.x, p2.x, p3.x, t), p3.y}, 0);
  for (double t : turns(p0.y, p1.y, p2.y, p3.y)) box.add({p3.x, cubicAt(p0.y, p1.y, p2.y, p3.y, t)}, 0);
}

}  // namespace

Box Shape::bounds(const Affine& m) const {
  // Measured on the outline as written, to two decimals, as a reader sees it.
  Shape out = *this;
  // Rounding comes before m, as the path's own numbers are what gets rounded. Mapping comes before
  // the extremes are sought, since a turned outline has its extremes at other places on the curve.
  for (auto& s : out.segs_)
    for (auto& p : s.p) p = m({written(p.x), written(p.y)});
  Box box;
  Pt at{}, start{};
  for (const auto& s : out.segs_) {
    switch (s.op) {
      case 'M':
        at = start = s.p[0];
        box.add(at, 0);
        break;
      case 'L':
        at = s.p[0];
        box.add(at, 0);
        break;
      case 'Q': {
        // The same curve as a cubic: control points two thirds of the way to the quadratic's.
        const Pt c1{at.x + 2.0 / 3 * (s.p[0].x - at.x), at.y + 2.0 / 3 * (s.p[0].y - at.y)};
        const Pt c2{s.p[1].x + 2.0 / 3 * (s.p[0].x - s.p[1].x), s.p[1].y + 2.0 / 3 * (s.p[0].y - s.p[1].y)};
        addCubic(box, at, c1, c2, s.p[1]);
        at = s.p[1];
        break;
      }
      case 'C':
        addCubic(box, at, s.p[0], s.p[1], s.p[2]);
        at = s.p[2];
        break;
      case 'Z':
        at = start;
        break;
    }
  }
  return box;
}

namespace shapes {

Shape circle() {
  Shape s;
  s.move({1, 0})
      .curve({1, kArc}, {kArc, 1}, {0, 1})
      .curve({-kArc, 1}, {-1, kArc}, {-1, 0})
      .curve({-1, -kArc}, {-kArc, -1}, {0, -1})
      .curve({kArc, -1}, {1, -kArc}, {1, 0})
      .close();
  return s;
}

// Centred on the origin. The radius is cut to half the shorter side, so 10 by 4 with r = 3 is
// drawn with r = 2 and fully round ends. k is the distance from a corner to its control points.
Shape roundedRect(double w, double h, double r) {
  const double x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  if (r > w / 2) r = w / 2;
  if (r > h / 2) r = h / 2;
  const double k = r * (1 - kArc);
  Shape s;
  s.move({x0 + r, y0})
      .line({x1 - r, y0})
      .curve({x1 - k, y0}, {x1, y0 + k}, {x1, y0 + r})
      .line({x1, y1 - r})
      .curve({x1, y1 - k}, {x1 - k, y1}, {x1 - r, y1})
      .line({x0 + r, y1})
      .curve({x0 + k, y1}, {x0, y1 - k}, {x0, y1 - r})
      .line({x0, y0 + r})
      .curve({x0, y0 + k}, {x0 + k, y0}, {x0 + r, y0})
      .close();
  return s;
}

Shape polygon(const std::vector<Pt>& pts) {
  Shape s = polyline(pts);
  s.close();
  return s;
}

Shape polyline(const std::vector<Pt>& pts) {
  Shape s;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (i == 0) s.move(pts[i]);
    else s.line(pts[i]);
  }
  return s;
}

Shape heart() {
  // The studio's heart (as on the title's badge), 44 x 40, brought to -1..1 across.
  Shape s;
  s.move({0, 20})
      .curve({-8, 13}, {-22, 5}, {-22, -6})
      .curve({-22, -15}, {-10, -20}, {0, -10})
      .curve({10, -20}, {22, -15}, {22, -6})
      .curve({22, 5}, {8, 13}, {0, 20})
      .close();
  // One factor for both axes keeps the proportions, so the tip ends at y = 20/22, about 0.91, not
  // at 1.
  return s.mapped(place(0, 0, 1.0 / 22, 1.0 / 22));
}

// Tips at radius 1 alternate with notches at inner, beginning with a tip straight up. Five points
// give corners 36 degrees apart: a tip at -90, a notch at -54, a tip at -18.
Shape star(int points, double inner) {
  std::vector<Pt> pts;
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? 1.0 : inner;
    pts.push_back(polar(r, -90.0 + 180.0 * i / points));
  }
  return polygon(pts);
}

// Needs at least three petals, because the cosine below falls to zero at two. The first petal
// starts half a step before -90, so its tip points straight up.
Shape flower(int petals, double inner) {
  const double step = 360.0 / petals;
  // Control radius that brings each petal's tip out to 1 (midpoint of the cubic).
  const double k = (8.0 / std::cos(step / 2 * kPi / 180.0) - 2.0 * inner) / 6.0;
  Shape s;
  for (int i = 0; i < petals; ++i) {
    const double a0 = -90.0 - step / 2 + step * i;
    const double a1 = a0 + step;
    if (i == 0) s.move(polar(inner, a0));
    s.curve(polar(k, a0), polar(k, a1), polar(inner, a1));
  }
  s.close();
  return s;
}

// Control points close to the centre pull the sides inward: the middle of a side lies at about
// 0.32 on both axes, where a straight side would have 0.5.
Shape sparkle() {
  Shape s;
  s.move({0, -1})
      .quad({0.14, -0.14}, {1, 0})
      .quad({0.14, 0.14}, {0, 1})
      .quad({-0.14, 0.14}, {-1, 0})
      .quad({-0.14, -0.14}, {0, -1})
      .close();
  return s;
}

Shape drop() {
  Shape s;
  s.move({0, -1})
      .curve({0.25, -0.55}, {0.78, -0.12}, {0.78, 0.34})
      .curve({0.78, 0.76}, {0.43, 1}, {0, 1})
      .curve({-0.43, 1}, {-0.78, 0.76}, {-0.78, 0.34})
      .curve({-0.78, -0.12}, {-0.25, -0.55}, {0, -1})
      .close();
  return s;
}

// The sides reach three quarters of the control points' 0.75, so the leaf is about 1.13 wide and 2
// high.
Shape leaf() {
  Shape s;
  s.move({0, -1}).curve({0.75, -0.55}, {0.75, 0.55}, {0, 1}).curve({-0.75, 0.55}, {-0.75, -0.55}, {0, -1}).close();
  return s;
}

Shape moon() {
  Shape s;
  s.move({0.25, -0.97})
      .curve({-0.95, -0.85}, {-0.95, 0.85}, {0.25, 0.97})
      .curve({-0.3, 0.6}, {-0.3, -0.6}, {0.25, -0.97})
      .close();
  // The crescent runs from about -0.65 to 0.25 across, so the shift brings its middle close to the
  // origin.
  return s.mapped(place(0.18, 0, 1, 1));
}

Shape shell() {
  // Fan of six rounded ribs over a small hinge with two ears.
  Shape s;
  const int ribs = 6;
  s.move({-0.22, 0.9});
  s.line({-0.34, 0.62});
  s.line(polar(0.98, 190));
  for (int i = 0; i < ribs; ++i) {
    // The fan sweeps 160 degrees over the top, from 190 to 350, evenly about 270, which is
    // straight up with y down. That lets the closing lines mirror the opening ones.
    const double a0 = 190.0 + 160.0 * i / ribs;
    const double a1 = 190.0 + 160.0 * (i + 1) / ribs;
    const double am = (a0 + a1) / 2;
    s.quad(polar(1.16, am), polar(0.98, a1));
  }
  s.line({0.34, 0.62});
  s.line({0.22, 0.9});
  s.line({-0.22, 0.9});
  s.close();
  return s.mapped(place(0, 0.08, 1, 1));
}

// The right half is drawn downwards and the left half back up with the same numbers mirrored, so a
// change to one side must be made to the other to keep the bell even.
Shape bell() {
  Shape s;
  s.move({-0.3, -1})
      .line({0.3, -1})
      .curve({0.45, -0.9}, {0.42, -0.2}, {0.62, 0.3})
      .curve({0.74, 0.62}, {1, 0.72}, {1, 0.86})
      .curve({1, 0.95}, {0.95, 1}, {0.85, 1})
      .line({-0.85, 1})
      .curve({-0.95, 1}, {-1, 0.95}, {-1, 0.86})
      .curve({-1, 0.72}, {-0.74, 0.62}, {-0.62, 0.3})
      .curve({-0.42, -0.2}, {-0.45, -0.9}, {-0.3, -1})
      .close();
  return s;
}

// The first corner sits at the given angle and corners lie at radius 1. Four sides at 45 degrees
// give a square on its flat side, reaching about 0.71 each way.
Shape regular(int sides, double degrees) {
  std::vector<Pt> pts;
  for (int i = 0; i < sides; ++i) pts.push_back(polar(1.0, degrees + 360.0 * i / sides));
  return polygon(pts);
}

}  // namespace shapes
}  // namespace velmora::artgen
