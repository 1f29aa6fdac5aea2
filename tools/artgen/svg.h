#pragma once
// One drawing being written: its gradients and shapes in drawing order. The writer keeps
// track of how far the drawing reaches, and on finishing centres it on the registration
// point (0, 0) and fits it to the product box.
//
// A gradient is given in the box of the shape it paints (0..1 across and down) and written
// so that every SVG reader the game meets draws it alike: its coordinates as percentages of
// that box; or, where the box matters beyond its corners (a round glow on a shape that is
// not square, a slant across one) or the shape is turned (the readers then measure the box
// differently), in the shape's own units with the box as its transform, one copy for each
// box it paints.
#include <optional>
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
  struct Gradient {
    bool radial = false;
    std::vector<Stop> stops;
    Pt from, to;  // linear
    Pt centre;    // radial
    double r = 0;
    // The ways it is written, in the order first used: in the box's units (none), or in the
    // units of the shape with this box.
    std::vector<std::optional<Box>> forms;
  };
  void element(const std::string& open, const Paint& paint, const Shape& outline);
  std::string paintFor(const std::string& paint, const Box& box, bool turned);
  void measure(const Shape& shape, const Paint& paint);
  Affine toStage() const;  // the groups' transforms, innermost first
  std::string nextId() const;
  std::string definitions() const;
  std::vector<Gradient> gradients_;
  std::vector<std::string> body_;
  std::vector<Affine> stack_;
  Box ink_, shadow_;
};

}  // namespace velmora::artgen
