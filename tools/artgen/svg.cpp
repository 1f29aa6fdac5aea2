/*
 * Builds SVG text from shapes and paints. A gradient call stores its definition in defs_ and
 * returns the reference that a Paint carries as its fill. Drawing calls widen ink_ or shadow_ by
 * the shape's reach, then add an element to body_, indented by the groups open on stack_. The
 * finishing methods join both lists: finish uses the boxes to centre and scale, finishAsDrawn to
 * size the viewBox. Groups must be popped first, or their tags stay unclosed.
 */
#include "svg.h"

#include <algorithm>
#include <cmath>

namespace velmora::artgen {

Paint filled(Colour fill, double outline) { return {hex(fill), hex(outlineOf(fill)), outline}; }
Paint filled(const std::string& fill, Colour outline, double width) { return {fill, hex(outline), width}; }
Paint flat(Colour fill, double opacity) { return {hex(fill), "", 0, opacity}; }
Paint stroked(Colour stroke, double width, double opacity) { return {"", hex(stroke), width, opacity}; }

void Box::add(Pt p, double pad) {
  x0 = std::min(x0, p.x - pad);
  y0 = std::min(y0, p.y - pad);
  x1 = std::max(x1, p.x + pad);
  y1 = std::max(y1, p.y + pad);
}

namespace {

std::string stopsXml(const std::vector<Stop>& stops) {
  std::string out;
  for (const auto& s : stops) {
    out += "<stop offset=\"" + number(s.at) + "\" stop-color=\"" + hex(s.colour) + "\"";
    if (s.opacity < 1) out += " stop-opacity=\"" + number(s.opacity) + "\"";
    out += "/>";
  }
  return out;
}

std::string matrix(const Affine& m) {
  return "matrix(" + number(m.a) + " " + number(m.b) + " " + number(m.c) + " " + number(m.d) + " " +
         number(m.e) + " " + number(m.f) + ")";
}

}  // namespace

// The number is one more than the gradients stored so far, so a caller must store its definition
// before asking again, or two gradients would share an id.
std::string Svg::nextId() const {
  std::string id = "g";
  id += std::to_string(defs_.size() + 1);
  return id;
}

// No gradientUnits is written, so SVG reads both points as fractions of the painted shape's
// bounding box: {0, 0} to {0, 1} runs from top to bottom.
std::string Svg::linear(const std::vector<Stop>& stops, Pt from, Pt to) {
  const std::string id = nextId();
  defs_.push_back("<linearGradient id=\"" + id + "\" x1=\"" + number(from.x) + "\" y1=\"" + number(from.y) +
                  "\" x2=\"" + number(to.x) + "\" y2=\"" + number(to.y) + "\">" + stopsXml(stops) +
                  "</linearGradient>");
  return "url(#" + id + ")";
}

std::string Svg::radial(const std::vector<Stop>& stops, Pt centre, double r) {
  const std::string id = nextId();
  defs_.push_back("<radialGradient id=\"" + id + "\" cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) +
                  "\" r=\"" + number(r) + "\">" + stopsXml(stops) + "</radialGradient>");
  return "url(#" + id + ")";
}

void Svg::element(const std::string& open, const Paint& p) {
  std::string e = open + " fill=\"" + (p.fill.empty() ? "none" : p.fill) + "\"";
  if (!p.stroke.empty()) {
    e += " stroke=\"" + p.stroke + "\" stroke-width=\"" + number(p.width) +
         "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  }
  if (p.opacity < 1) e += " opacity=\"" + number(p.opacity) + "\"";
  body_.push_back(std::string(stack_.size(), ' ') + e + "/>");
}

// Where the shape reaches on the stage: its outline sampled along every curve, in the
// coordinates of the whole drawing, padded by half the stroke.
void Svg::measure(const Shape& shape, const Paint& paint) {
  Affine m;
  // The stack runs from the outermost group to the innermost. Each inner transform goes before the
  // result so far, as in nested SVG groups.
  for (const auto& s : stack_) m = s.then(m);
  // The square root of the determinant is an average scale: a group stretched 4 by 1 counts as 2.
  // A mirrored group has a negative determinant, hence the absolute value.
  const double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
  const double pad = paint.stroke.empty() ? 0 : paint.width / 2 * scale;
  Box& box = paint.shadow ? shadow_ : ink_;
  for (const Pt& p : shape.samples()) box.add(m(p), pad);
}

void Svg::draw(const Shape& shape, const Paint& paint) {
  measure(shape, paint);
  element("<path d=\"" + shape.d() + "\"", paint);
}

void Svg::circle(Pt c, double r, const Paint& paint) {
  measure(shapes::circle().at(c.x, c.y, r, r), paint);
  element("<circle cx=\"" + number(c.x) + "\" cy=\"" + number(c.y) + "\" r=\"" + number(r) + "\"", paint);
}

void Svg::ellipse(Pt c, double rx, double ry, const Paint& paint) {
  measure(shapes::circle().at(c.x, c.y, rx, ry), paint);
  element("<ellipse cx=\"" + number(c.x) + "\" cy=\"" + number(c.y) + "\" rx=\"" + number(rx) + "\" ry=\"" +
              number(ry) + "\"",
          paint);
}

void Svg::line(Pt a, Pt b, const Paint& paint) { draw(Shape().move(a).line(b), paint); }

void Svg::push(const Affine& m) {
  body_.push_back(std::string(stack_.size(), ' ') + "<g transform=\"" + matrix(m) + "\">");
  stack_.push_back(m);
}

void Svg::pop() {
  // Needs an open group. The stack shrinks first so that the closing tag lines up with its opening
  // one.
  stack_.pop_back();
  body_.push_back(std::string(stack_.size(), ' ') + "</g>");
}

std::string Svg::finish() const {
  // Centre the drawing on its registration point and bring it to the size of the box: a
  // little larger if it is small (up to kGrow), smaller if it would not fit.
  double s = 1, dx = 0, dy = 0;
  if (!ink_.empty()) {
    const double cx = (ink_.x0 + ink_.x1) / 2, cy = (ink_.y0 + ink_.y1) / 2;
    // At a reach of 1 the ink just fits. A drawing 60 wide and 40 high gives 60 / 2 / 26 = 1.15
    // and shrinks; one 40 wide and 30 high gives 0.77, and kGrow caps its growth at 1.2.
    double reach = std::max(ink_.x1 - ink_.x0, ink_.y1 - ink_.y0) / 2 / kInk;
    if (!shadow_.empty()) {
      // Each side is measured from the ink's centre, because that point is moved to (0, 0); a
      // lopsided shadow counts by its furthest side.
      for (double v : {cx - shadow_.x0, shadow_.x1 - cx, cy - shadow_.y0, shadow_.y1 - cy})
        reach = std::max(reach, v / kEdge);
    }
    s = std::min(kGrow, 1.0 / reach);
    // Rounded down, as 0.8667 to 0.86, because rounding up could push the drawing past its limit.
    s = std::floor(s * 100) / 100;
    // SVG applies the scale before the translation written ahead of it, so the offset is in scaled
    // units: a centre at 10 with s = 0.8 needs -8.
    dx = std::round(-cx * s * 100) / 100;
    dy = std::round(-cy * s * 100) / 100;
  }
  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"56\" height=\"56\" viewBox=\"-28 -28 56 56\" "
      "data-scale=\"2\">\n";
  if (!defs_.empty()) {
    out += "  <defs>\n";
    for (const auto& d : defs_) out += "    " + d + "\n";
    out += "  </defs>\n";
  }
  const bool moved = s != 1 || dx != 0 || dy != 0;
  std::string indent = "  ";
  if (moved) {
    out += "  <g transform=\"translate(" + number(dx) + " " + number(dy) + ")";
    if (s != 1) out += " scale(" + number(s) + ")";
    out += "\">\n";
    indent = "    ";
  }
  for (const auto& b : body_) out += indent + b + "\n";
  if (moved) out += "  </g>\n";
  out += "</svg>\n";
  return out;
}

Box Svg::reach() const {
  Box b = ink_;
  // An empty shadow box still has its corners at 1e9 and -1e9, which would stretch the result
  // enormously.
  if (!shadow_.empty()) {
    b.add({shadow_.x0, shadow_.y0}, 0);
    b.add({shadow_.x1, shadow_.y1}, 0);
  }
  return b;
}

std::string Svg::finishAsDrawn(double dataScale, double pad) const {
  Box b = reach();
  if (b.empty()) b = {0, 0, 1, 1};
  // Rounding outwards keeps the edges in view: ink from -3.2 to 7.5 with a pad of 1 gives -5 to 9,
  // a width of 14.
  const double x0 = std::floor(b.x0 - pad), y0 = std::floor(b.y0 - pad);
  const double x1 = std::ceil(b.x1 + pad), y1 = std::ceil(b.y1 + pad);
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(x1 - x0) + "\" height=\"" +
                    number(y1 - y0) + "\" viewBox=\"" + number(x0) + " " + number(y0) + " " + number(x1 - x0) + " " +
                    number(y1 - y0) + "\"";
  if (dataScale != 1) out += " data-scale=\"" + number(dataScale) + "\"";
  out += ">\n";
  if (!defs_.empty()) {
    out += "  <defs>\n";
    for (const auto& d : defs_) out += "    " + d + "\n";
    out += "  </defs>\n";
  }
  for (const auto& line : body_) out += "  " + line + "\n";
  out += "</svg>\n";
  return out;
}

}  // namespace velmora::artgen
