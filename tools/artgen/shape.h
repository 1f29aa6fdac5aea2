#pragma once
// Outlines as lists of path segments that can be moved, scaled and rotated before they are
// written, so one heart or flower serves a soap, a compact lid and a mirror frame alike.
#include <string>
#include <vector>

namespace velmora::artgen {

// A coordinate as written into a file: at most two decimals (or as many as asked), no
// trailing zeros, no "-0".
std::string number(double v, int decimals = 2);
double written(double v);  // v as number() writes it

struct Pt {
  double x = 0, y = 0;
};

struct Box {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  void add(Pt p, double pad);
  bool empty() const { return x0 > x1; }
  bool operator==(const Box&) const = default;
};

// x' = a x + c y + e,  y' = b x + d y + f
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  Pt operator()(Pt p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  Affine then(const Affine& next) const;  // this first, next after
  Affine inverse() const;
};
Affine place(double cx, double cy, double sx, double sy, double degrees = 0);

class Shape {
 public:
  Shape& move(Pt p);
  Shape& line(Pt p);
  Shape& quad(Pt c, Pt p);
  Shape& curve(Pt c1, Pt c2, Pt p);
  Shape& close();
  Shape mapped(const Affine& m) const;
  Shape at(double cx, double cy, double sx, double sy, double degrees = 0) const {
    return mapped(place(cx, cy, sx, sy, degrees));
  }
  std::string d() const;
  std::vector<Pt> samples() const;  // points along the outline, for measuring
  // The exact box of the outline carried through m (its curves' turning points, not their
  // control points), as SVG readers take it for a gradient in the shape's own box.
  Box bounds(const Affine& m = {}) const;

 private:
  struct Seg {
    char op;
    Pt p[3];
  };
  std::vector<Seg> segs_;
};

// Unit shapes, centred on (0, 0) and about 2 across (-1..1) unless noted.
namespace shapes {
Shape circle();
Shape roundedRect(double w, double h, double r);  // centred, real sizes
Shape polygon(const std::vector<Pt>& pts);
Shape heart();
Shape star(int points, double inner);
Shape flower(int petals, double inner);  // round petals; inner = depth of the notches
Shape sparkle();                          // four-pointed twinkle
Shape drop();                             // point up
Shape leaf();                             // point up
Shape moon();                             // crescent opening to the right
Shape shell();                            // scallop shell, hinge at the bottom
Shape bell();                             // narrow top, flared skirt
Shape regular(int sides, double degrees);  // regular polygon, first corner at `degrees`
Shape polyline(const std::vector<Pt>& pts);  // open
}  // namespace shapes

}  // namespace velmora::artgen
