#include "svg.h"

#include <algorithm>
#include <cmath>

namespace velmora::artgen {

Paint filled(Colour fill, double outline) { return {hex(fill), hex(outlineOf(fill)), outline}; }
Paint filled(const std::string& fill, Colour outline, double width) { return {fill, hex(outline), width}; }
Paint flat(Colour fill, double opacity) { return {hex(fill), "", 0, opacity}; }
Paint stroked(Colour stroke, double width, double opacity) { return {"", hex(stroke), width, opacity}; }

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

// A share of the box as a percentage, from the fraction as it has always been written.
std::string percent(double v) { return number(written(v) * 100) + "%"; }

// A box's corner and size keep four decimals: it is measured on curves, and the gradient
// must land where a reader's own box would put it.
std::string fine(double v) { return number(v, 4); }

bool square(const Box& b) { return std::abs((b.x1 - b.x0) - (b.y1 - b.y0)) < 1e-9; }

// The box of the outline that a gradient in its box spans. On a turned shape librsvg takes
// the box around it on the stage, brought back into the shape's own units: the box of that
// box's corners, larger than the outline's own. Written with that box, the gradient lands
// where librsvg has always drawn it, and nanosvg (which measures the turned outline itself)
// draws it there too.
Box paintedBox(const Shape& outline, const Affine& toStage, bool turned) {
  if (!turned) return outline.bounds();
  const Box onStage = outline.bounds(toStage);
  const Affine back = toStage.inverse();
  Box box;
  for (Pt corner : {Pt{onStage.x0, onStage.y0}, Pt{onStage.x1, onStage.y0}, Pt{onStage.x0, onStage.y1},
                    Pt{onStage.x1, onStage.y1}})
    box.add(back(corner), 0);
  return box;
}

constexpr const char* kUrl = "url(#g";

// The id of a gradient's k-th form: g3, then g3_2, g3_3 for the copies.
std::string formId(std::size_t index, std::size_t k) {
  return "g" + std::to_string(index + 1) + (k == 0 ? "" : "_" + std::to_string(k + 1));
}

}  // namespace

std::string Svg::nextId() const { return formId(gradients_.size(), 0); }

std::string Svg::linear(const std::vector<Stop>& stops, Pt from, Pt to) {
  const std::string id = nextId();
  Gradient g;
  g.stops = stops, g.from = from, g.to = to;
  gradients_.push_back(g);
  return "url(#" + id + ")";
}

std::string Svg::radial(const std::vector<Stop>& stops, Pt centre, double r) {
  const std::string id = nextId();
  Gradient g;
  g.radial = true, g.stops = stops, g.centre = centre, g.r = r;
  gradients_.push_back(g);
  return "url(#" + id + ")";
}

// The paint as this shape needs it: a gradient that must be written for the shape's box
// names the copy for that box.
std::string Svg::paintFor(const std::string& paint, const Box& box, bool turned) {
  if (paint.rfind(kUrl, 0) != 0) return paint;
  const std::size_t index = std::stoul(paint.substr(std::string(kUrl).size())) - 1;
  if (index >= gradients_.size()) return paint;
  Gradient& g = gradients_[index];
  const bool slanted = !g.radial && g.from.x != g.to.x && g.from.y != g.to.y;
  std::optional<Box> form;
  const bool flat = !(box.x1 > box.x0 && box.y1 > box.y0);  // a straight line: no box to span
  if (!flat && (turned || ((g.radial || slanted) && !square(box)))) form = box;
  auto at = std::find(g.forms.begin(), g.forms.end(), form);
  if (at == g.forms.end()) at = g.forms.insert(g.forms.end(), form);
  return "url(#" + formId(index, std::size_t(at - g.forms.begin())) + ")";
}

void Svg::element(const std::string& open, const Paint& p, const Shape& outline) {
  if (p.opacity < 1 && !p.fill.empty() && !p.stroke.empty()) {
    // A see-through shape is its fill and its outline seen through together, the outline
    // hiding the fill beneath it; nanosvg lays each on the stage on its own, the fill
    // showing through the outline. Written as two shapes, every reader draws them alike.
    element(open, {p.fill, "", 0, p.opacity, p.shadow}, outline);
    element(open, {"", p.stroke, p.width, p.opacity, p.shadow}, outline);
    return;
  }
  const Affine m = toStage();
  const bool turned = std::abs(m.b) > 1e-9 || std::abs(m.c) > 1e-9;
  const Box box = paintedBox(outline, m, turned);
  const std::string fill = paintFor(p.fill, box, turned), stroke = paintFor(p.stroke, box, turned);
  std::string e = open + " fill=\"" + (fill.empty() ? "none" : fill) + "\"";
  if (!stroke.empty()) {
    e += " stroke=\"" + stroke + "\" stroke-width=\"" + number(p.width) +
         "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  }
  if (p.opacity < 1) e += " opacity=\"" + number(p.opacity) + "\"";
  body_.push_back(std::string(stack_.size(), ' ') + e + "/>");
}

std::string Svg::definitions() const {
  std::string out;
  for (std::size_t i = 0; i < gradients_.size(); ++i) {
    const Gradient& g = gradients_[i];
    // A gradient nothing paints is written as it is given.
    const auto forms = g.forms.empty() ? std::vector<std::optional<Box>>{std::nullopt} : g.forms;
    for (std::size_t k = 0; k < forms.size(); ++k) {
      const std::string id = formId(i, k);
      const auto& box = forms[k];
      std::string units;
      auto at = [&](double v) { return box ? number(v) : percent(v); };
      if (box) {
        units = " gradientUnits=\"userSpaceOnUse\" gradientTransform=\"matrix(" + fine(box->x1 - box->x0) + " 0 0 " +
                fine(box->y1 - box->y0) + " " + fine(box->x0) + " " + fine(box->y0) + ")\"";
      }
      out += "    ";
      if (g.radial) {
        out += "<radialGradient id=\"" + id + "\"" + units + " cx=\"" + at(g.centre.x) + "\" cy=\"" + at(g.centre.y) +
               "\" r=\"" + at(g.r) + "\">" + stopsXml(g.stops) + "</radialGradient>\n";
      } else {
        out += "<linearGradient id=\"" + id + "\"" + units + " x1=\"" + at(g.from.x) + "\" y1=\"" + at(g.from.y) +
               "\" x2=\"" + at(g.to.x) + "\" y2=\"" + at(g.to.y) + "\">" + stopsXml(g.stops) + "</linearGradient>\n";
      }
    }
  }
  return out;
}

Affine Svg::toStage() const {
  Affine m;
  for (const auto& s : stack_) m = s.then(m);
  return m;
}

// Where the shape reaches on the stage: its outline sampled along every curve, in the
// coordinates of the whole drawing, padded by half the stroke.
void Svg::measure(const Shape& shape, const Paint& paint) {
  const Affine m = toStage();
  const double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
  const double pad = paint.stroke.empty() ? 0 : paint.width / 2 * scale;
  Box& box = paint.shadow ? shadow_ : ink_;
  for (const Pt& p : shape.samples()) box.add(m(p), pad);
}

void Svg::draw(const Shape& shape, const Paint& paint) {
  measure(shape, paint);
  element("<path d=\"" + shape.d() + "\"", paint, shape);
}

void Svg::circle(Pt c, double r, const Paint& paint) {
  measure(shapes::circle().at(c.x, c.y, r, r), paint);
  const Shape outline = shapes::circle().at(written(c.x), written(c.y), written(r), written(r));  // as written
  element("<circle cx=\"" + number(c.x) + "\" cy=\"" + number(c.y) + "\" r=\"" + number(r) + "\"", paint, outline);
}

void Svg::ellipse(Pt c, double rx, double ry, const Paint& paint) {
  measure(shapes::circle().at(c.x, c.y, rx, ry), paint);
  const Shape outline = shapes::circle().at(written(c.x), written(c.y), written(rx), written(ry));
  element("<ellipse cx=\"" + number(c.x) + "\" cy=\"" + number(c.y) + "\" rx=\"" + number(rx) + "\" ry=\"" +
              number(ry) + "\"",
          paint, outline);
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
    double reach = std::max(ink_.x1 - ink_.x0, ink_.y1 - ink_.y0) / 2 / kInk;
    if (!shadow_.empty()) {
      for (double v : {cx - shadow_.x0, shadow_.x1 - cx, cy - shadow_.y0, shadow_.y1 - cy})
        reach = std::max(reach, v / kEdge);
    }
    s = std::min(kGrow, 1.0 / reach);
    s = std::floor(s * 100) / 100;
    dx = std::round(-cx * s * 100) / 100;
    dy = std::round(-cy * s * 100) / 100;
  }
  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"56\" height=\"56\" viewBox=\"-28 -28 56 56\" "
      "data-scale=\"2\">\n";
  if (!gradients_.empty()) out += "  <defs>\n" + definitions() + "  </defs>\n";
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
  const double x0 = std::floor(b.x0 - pad), y0 = std::floor(b.y0 - pad);
  const double x1 = std::ceil(b.x1 + pad), y1 = std::ceil(b.y1 + pad);
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(x1 - x0) + "\" height=\"" +
                    number(y1 - y0) + "\" viewBox=\"" + number(x0) + " " + number(y0) + " " + number(x1 - x0) + " " +
                    number(y1 - y0) + "\"";
  if (dataScale != 1) out += " data-scale=\"" + number(dataScale) + "\"";
  out += ">\n";
  if (!gradients_.empty()) out += "  <defs>\n" + definitions() + "  </defs>\n";
  for (const auto& line : body_) out += "  " + line + "\n";
  out += "</svg>\n";
  return out;
}

}  // namespace velmora::artgen
