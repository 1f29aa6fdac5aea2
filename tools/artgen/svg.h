#pragma once
// One drawing being written: its gradients and shapes in drawing order. The writer keeps
// track of how far the drawing reaches, and on finishing centres it on the registration
// point (0, 0) and fits it to the product box.
#include <string>
#include <vector>

#include "colour.h"
#include "shape.h"

namespace velmora::artgen {

struct Stop {
  double at;
  Colour colour;
  double opacity = 1;
};

// How a shape is painted. An empty fill means none, an empty stroke means no outline.
// A shadow does not count towards the drawing's size; it may reach a little further.
struct Paint {
  std::string fill;
  std::string stroke;
  double width = 0;
  double opacity = 1;
  bool shadow = false;
};

Paint filled(Colour fill, double outline);  // fill plus its own darker outline
Paint filled(const std::string& fill, Colour outline, double width);
Paint flat(Colour fill, double opacity = 1);                     // no outline
Paint stroked(Colour stroke, double width, double opacity = 1);  // a line, no fill

struct Box {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  void add(Pt p, double pad);
  bool empty() const { return x0 > x1; }
};

class Svg {
 public:
  // The product box: the drawing itself stays within +-kInk, shadows within +-kEdge
  // (half a unit short of the 56-unit viewBox, for anti-aliasing).
  static constexpr double kInk = 26, kEdge = 27.5;
  static constexpr double kGrow = 1.2;

  std::string linear(const std::vector<Stop>& stops, Pt from = {0, 0}, Pt to = {0, 1});
  std::string linear(Colour top, Colour bottom) { return linear({{0, top}, {1, bottom}}); }
  std::string radial(const std::vector<Stop>& stops, Pt centre = {0.4, 0.35}, double r = 0.7);

  void draw(const Shape& shape, const Paint& paint);
  void circle(Pt c, double r, const Paint& paint);
  void ellipse(Pt c, double rx, double ry, const Paint& paint);
  void line(Pt a, Pt b, const Paint& paint);
  void push(const Affine& m);  // a group drawn moved/rotated by m
  void pop();

  std::string finish() const;  // the whole file
  // The whole file of a drawing in its own coordinates, not refitted: its viewBox is what
  // it draws (shadows too) rounded out to whole units, plus `pad`; `dataScale` is the
  // largest scale the game shows it at (written when not 1).
  std::string finishAsDrawn(double dataScale = 1, double pad = 1) const;
  Box reach() const;  // what it draws so far, shadows included

 private:
  void element(const std::string& open, const Paint& paint);
  void measure(const Shape& shape, const Paint& paint);
  std::string nextId() const;
  std::vector<std::string> defs_;
  std::vector<std::string> body_;
  std::vector<Affine> stack_;
  Box ink_, shadow_;
};

}  // namespace velmora::artgen
