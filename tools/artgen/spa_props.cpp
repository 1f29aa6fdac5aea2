// The spa room's props: the tool trolley, the supply panel and its "taken" mark, and the hint
// arrow; the tools, towels and clock have files of their own. Each prop keeps the
// coordinates the screen places it by, so its registration point is where the game puts it.
#include "spa_props.h"

#include <algorithm>
#include <cmath>

namespace velmora::artgen {
namespace spa {

Drawing asDrawn(const std::string& name, const Svg& svg, double pad) {
  return {"props/" + name, svg.finishAsDrawn(1, pad)};
}

Pt clockPt(Pt c, double r, double degrees) {
  const double a = degrees * kDegree;
  return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
}

void arcTo(Shape& s, Pt c, double r, double a0, double a1) {
  // Pieces of at most 45 degrees keep the cubic within a hair of the circle.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(a1 - a0) / 45.0)));
  const double step = (a1 - a0) / pieces;
  const double k = 4.0 / 3.0 * std::tan(step * kDegree / 4) * r;
  for (int i = 0; i < pieces; ++i) {
    const double d0 = (a0 + step * i) * kDegree, d1 = (a0 + step * (i + 1)) * kDegree;
    const Pt p0 = clockPt(c, r, a0 + step * i), p1 = clockPt(c, r, a0 + step * (i + 1));
    s.curve({p0.x + k * std::cos(d0), p0.y + k * std::sin(d0)}, {p1.x - k * std::cos(d1), p1.y - k * std::sin(d1)},
            p1);
  }
}

Shape ringSector(Pt c, double r0, double r1, double a0, double a1) {
  Shape s;
  s.move(clockPt(c, r1, a0));
  arcTo(s, c, r1, a0, a1);
  s.line(clockPt(c, r0, a1));
  arcTo(s, c, r0, a1, a0);
  s.close();
  return s;
}

Shape roundedPolygon(const std::vector<Pt>& pts, double r) {
  const std::size_t n = pts.size();
  std::vector<Pt> in(n), out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Pt p = pts[i], a = pts[(i + n - 1) % n], b = pts[(i + 1) % n];
    const double la = std::hypot(a.x - p.x, a.y - p.y), lb = std::hypot(b.x - p.x, b.y - p.y);
    const double ta = std::min(r / la, 0.5), tb = std::min(r / lb, 0.5);
    in[i] = {p.x + (a.x - p.x) * ta, p.y + (a.y - p.y) * ta};
    out[i] = {p.x + (b.x - p.x) * tb, p.y + (b.y - p.y) * tb};
  }
  Shape s;
  s.move(in[0]).quad(pts[0], out[0]);
  for (std::size_t i = 1; i < n; ++i) s.line(in[i]).quad(pts[i], out[i]);
  s.close();
  return s;
}

void dotted(Svg& svg, const Shape& path, double gap, double dot, const Paint& paint) {
  std::vector<Pt> pts = path.samples();
  if (pts.empty()) return;
  pts.push_back(pts.front());
  double carried = gap;  // a dot at the start
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const Pt a = pts[i - 1], b = pts[i];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    double at = gap - carried;
    while (at <= len) {
      const double t = len > 0 ? at / len : 0;
      svg.circle({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, dot, paint);
      at += gap;
    }
    carried = len - (at - gap);
  }
}

void silhouette(Svg& svg, const std::vector<Shape>& parts, const std::string& fill, Colour line, double width) {
  for (const auto& part : parts) svg.draw(part, stroked(line, width * 2));
  for (const auto& part : parts) svg.draw(part, {fill, "", 0});
}

Shape finger(Pt base, Pt tip, double width) {
  const double len = std::hypot(tip.x - base.x, tip.y - base.y);
  const Pt u = {(tip.x - base.x) / len, (tip.y - base.y) / len};
  const Pt n = {-u.y, u.x};
  const double h = width / 2, k = 0.5523 * h;
  auto at = [](Pt p, Pt d1, double s1, Pt d2, double s2) {
    return Pt{p.x + d1.x * s1 + d2.x * s2, p.y + d1.y * s1 + d2.y * s2};
  };
  Shape s;
  s.move(at(base, n, h, u, 0))
      .line(at(tip, n, h, u, 0))
      .curve(at(tip, n, h, u, k), at(tip, n, k, u, h), at(tip, n, 0, u, h))
      .curve(at(tip, n, -k, u, h), at(tip, n, -h, u, k), at(tip, n, -h, u, 0))
      .line(at(base, n, -h, u, 0))
      .curve(at(base, n, -h, u, -k), at(base, n, -k, u, -h), at(base, n, 0, u, -h))
      .curve(at(base, n, k, u, -h), at(base, n, h, u, -k), at(base, n, h, u, 0))
      .close();
  return s;
}

namespace {

// ---------------------------------------------------------------- the tool trolley

// Shelf tops, just below each row of tools (rows at -130, -10, 118).
constexpr double kShelfTops[] = {-92, 28, 156};
constexpr double kPostX = 73, kRailY = -205;

void trolley(Svg& svg) {
  const Colour pinkLine = darker(tone::kPinkSoft, 0.12);
  // The cabinet's back: palest in the middle, where the tools stand.
  const std::string back = svg.linear({{0, tone::kPinkMist}, {0.5, tone::kWhite}, {1, tone::kPinkMist}}, {0, 0}, {1, 0});
  svg.draw(shapes::roundedRect(140, 362, 14).at(0, -15, 1, 1), filled(back, tone::kPinkLine, 3));
  // Two columns: a slim divider in each compartment.
  const double tops[] = {kRailY + 8, kShelfTops[0] + 13, kShelfTops[1] + 13};
  for (int row = 0; row < 3; ++row) {
    const double y0 = tops[row], y1 = kShelfTops[row];
    svg.line({0, y0 + 10}, {0, y1 - 8}, stroked(tone::kPinkLine, 3));
  }
  // Posts from the rail down to the wheels.
  const std::string post = svg.linear({{0, tone::kWhite}, {1, lighter(tone::kPinkSoft, 0.35)}}, {0, 0}, {1, 0});
  for (double side : {-1.0, 1.0})
    svg.draw(shapes::roundedRect(12, 408, 6).at(side * kPostX, 0, 1, 1), filled(post, pinkLine, 3));
  // Shelves: a white top and a pink lip facing her.
  for (double top : kShelfTops) {
    svg.ellipse({0, top + 16}, 64, 2.5, shadowPaint(0.08));
    svg.draw(shapes::roundedRect(156, 13, 6).at(0, top + 6.5, 1, 1), filled(svg.linear(tone::kWhite, tone::kPinkMist), pinkLine, 3));
    svg.draw(shapes::roundedRect(148, 4, 2).at(0, top + 8.5, 1, 1), flat(lighter(tone::kPinkSoft, 0.25)));
  }
  // The base drawer with its little heart.
  svg.draw(shapes::roundedRect(150, 30, 10).at(0, 186, 1, 1), filled(svg.linear(tone::kWhite, tone::kPinkMist), pinkLine, 3));
  svg.draw(shapes::roundedRect(120, 16, 7).at(0, 186, 1, 1), stroked(tone::kPinkLine, 2));
  decoration(svg, Deco::Heart, {0, 186}, 11, tone::kPinkSoft);
  // Wheels on little forks.
  const Colour wheel = rgb(0xC9B6D9);
  for (double side : {-1.0, 1.0}) {
    const double x = side * 58;
    svg.draw(shapes::roundedRect(10, 16, 4).at(x, 204, 1, 1), filled(tone::kPinkSoft, 2));
    svg.circle({x, 214}, 13, filled(svg.linear(lighter(wheel, 0.4), wheel), darker(wheel, 0.3), 3));
    svg.circle({x, 214}, 4.5, filled(hex(tone::kWhite), darker(wheel, 0.3), 2));
  }
  // A scalloped trim under the rail.
  Shape trim;
  trim.move({-66, kRailY + 6});
  std::vector<Pt> edge;
  for (int i = 0; i <= 11; ++i) edge.push_back({-66 + 12.0 * i, kRailY + 6});
  trim.line(edge.front());
  for (std::size_t i = 1; i < edge.size(); ++i)
    trim.quad({(edge[i - 1].x + edge[i].x) / 2, kRailY + 26}, edge[i]);
  trim.close();
  svg.draw(trim, filled(hex(lighter(tone::kPinkSoft, 0.55)), tone::kPinkLine, 2));
  // The pink rounded rail on top, with its shine.
  svg.draw(shapes::roundedRect(159, 15, 7.5).at(0, kRailY, 1, 1), filled(softFill(svg, tone::kPink, 0.3), darker(tone::kPink, 0.15), 3));
  shine(svg, Shape().move({-66, kRailY - 3}).line({-20, kRailY - 3}), 2.5, 0.7);
}

// ---------------------------------------------------------------- the supply panel

void panel(Svg& svg) {
  const double w = 197, h = 247, r = 18, x0 = -w / 2, y0 = -h / 2, band = -78;
  svg.draw(shapes::roundedRect(w, h, r).at(0, 0, 1, 1), flat(tone::kWhite));
  // The header band follows the card's rounded top and ends in a soft scallop.
  const double k = r * 0.5523;
  Shape head;
  head.move({x0, band}).line({x0, y0 + r}).curve({x0, y0 + r - k}, {x0 + r - k, y0}, {x0 + r, y0})
      .line({-x0 - r, y0}).curve({-x0 - r + k, y0}, {-x0, y0 + r - k}, {-x0, y0 + r}).line({-x0, band});
  std::vector<Pt> edge;
  for (int i = 0; i <= 8; ++i) edge.push_back({-x0 - w * i / 8.0, band});
  wavy(head, edge, 0.22);
  head.close();
  svg.draw(head, flat(mix(tone::kPinkMist, rgb(0xFFD6E6), 0.5)));
  // The place where things are shown: a soft round spot.
  svg.circle({0, 15}, 70, flat(tone::kBlush));
  svg.circle({0, 15}, 70, stroked(tone::kPinkMist, 3));
  // A tiny flower between two leaves in the header.
  const Colour leaf = rgb(0x7DD8A0);
  svg.draw(shapes::leaf().at(-13, -101, 5, 9, -60), filled(leaf, 1.5));
  svg.draw(shapes::leaf().at(13, -101, 5, 9, 60), filled(leaf, 1.5));
  svg.draw(shapes::flower(5, 0.5).at(0, -102, 10, 10), filled(tone::kPinkSoft, 1.8));
  svg.circle({0, -102}, 3.5, flat(ink::kGold));
  for (double x : {-60.0, 60.0}) svg.circle({x, -101}, 2.5, flat(tone::kPinkLine));
  svg.draw(shapes::roundedRect(w, h, r).at(0, 0, 1, 1), stroked(tone::kPinkLine, 3));
}

void panelTaken(Svg& svg) {
  const Colour dots = rgb(0xF2A9C8);
  dotted(svg, shapes::circle().at(0, 0, 48, 48), 9.5, 2.4, flat(dots));
  svg.draw(shapes::sparkle().at(42, -40, 9, 9), filled(ink::kGold, 1.5));
  svg.draw(shapes::sparkle().at(-44, 41, 6.5, 6.5), filled(tone::kPinkSoft, 1.5));
}

// ---------------------------------------------------------------- the hint arrow

// Pointing down with its tip at (0, 0), turned by `degrees` for the other ways.
void arrow(Svg& svg, double degrees) {
  const Shape body = roundedPolygon({{0, -1}, {26, -31}, {12, -31}, {12, -62}, {-12, -62}, {-12, -31}, {-26, -31}}, 4);
  const Affine turn = place(0, 0, 1, 1, degrees);
  svg.push(place(2, 4, 1, 1));
  svg.push(turn);
  svg.draw(body, shadowPaint(0.2));
  svg.pop();
  svg.pop();
  svg.push(turn);
  svg.draw(body, filled(svg.linear(rgb(0xFF94BC), tone::kPink), tone::kWhite, 3));
  shine(svg, Shape().move({-6, -56}).line({-6, -38}), 3, 0.55);
  svg.pop();
}

// ---------------------------------------------------------------- the whole set


}  // namespace

void addTrolleyAndPanel(std::vector<Drawing>& out) {
  add(out, "trolley", trolley);
  add(out, "panel", panel, 0);
  add(out, "panel_taken", panelTaken);
  const std::pair<const char*, double> arrows[] = {{"down", 0}, {"left", 90}, {"right", -90}, {"up", 180}};
  for (const auto& [way, degrees] : arrows)
    add(out, std::string("arrow_") + way, [&](Svg& svg) { arrow(svg, degrees); });
}

}  // namespace spa

std::vector<Drawing> spaPropDrawings() {
  std::vector<Drawing> out;
  spa::addTrolleyAndPanel(out);
  spa::addTools(out);
  spa::addTowels(out);
  spa::addClock(out);
  return out;
}

}  // namespace velmora::artgen
