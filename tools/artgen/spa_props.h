#pragma once
// Shared pieces of the spa room's props: its colours, arcs measured like a clock face,
// dotted outlines, rounded polygons, and the glove hand that holds the towel. Every prop is
// drawn in stage units around its own registration point and written as drawn.
#include <string>
#include <vector>

#include "catalogue.h"
#include "parts.h"

namespace velmora::artgen::spa {

namespace tone {
inline const Colour kPink = rgb(0xFF5C9A);
inline const Colour kPinkSoft = rgb(0xFF86B5);
inline const Colour kPinkLine = rgb(0xF4C6DA);
inline const Colour kPinkMist = rgb(0xFDE7F0);
inline const Colour kBlush = rgb(0xFFF4F8);
inline const Colour kTeal = rgb(0x2EC4B6);
inline const Colour kTealPale = rgb(0xA8E6DE);
inline const Colour kTealMist = rgb(0xD6F5F1);
inline const Colour kViolet = rgb(0x8A5CF6);
inline const Colour kSun = rgb(0xFFB830);
inline const Colour kSky = rgb(0xEAF6FF);
inline const Colour kWater = rgb(0x8FD3FF);
inline const Colour kPlum = rgb(0x5B2A4E);
inline const Colour kWhite = rgb(0xFFFFFF);
}  // namespace tone

// The file of a drawing finished in its own coordinates.
Drawing asDrawn(const std::string& name, const Svg& svg, double pad = 1);

// Paints one drawing with `paint(svg)` and adds it to the set.
template <class F>
void add(std::vector<Drawing>& out, const std::string& name, F paint, double pad = 1) {
  Svg svg;
  paint(svg);
  out.push_back(asDrawn(name, svg, pad));
}

// A point at `r` from c, `degrees` clockwise from 12 o'clock (y grows downwards).
Pt clockPt(Pt c, double r, double degrees);
// Appends an arc of radius r about c from a0 to a1 (clock degrees, either direction) to s,
// which must already stand at its start.
void arcTo(Shape& s, Pt c, double r, double a0, double a1);
// The ring between r0 and r1 from a0 to a1 clockwise.
Shape ringSector(Pt c, double r0, double r1, double a0, double a1);
// A closed polygon whose corners are rounded by about r.
Shape roundedPolygon(const std::vector<Pt>& pts, double r);
// Dots of radius `dot` about `gap` apart along the outline of `path`.
void dotted(Svg& svg, const Shape& path, double gap, double dot, const Paint& paint);

// Shapes drawn as one: all outlines first (twice as wide), then all fills, so where they
// overlap no line shows and the whole keeps one clean outline `width` wide.
void silhouette(Svg& svg, const std::vector<Shape>& parts, const std::string& fill, Colour line, double width);

// A white glove's finger: a capsule from `base` to `tip`, `width` across.
Shape finger(Pt base, Pt tip, double width);

// Each file's drawings.
void addTrolleyAndPanel(std::vector<Drawing>& out);
void addTools(std::vector<Drawing>& out);
void addTowels(std::vector<Drawing>& out);
void addClock(std::vector<Drawing>& out);

}  // namespace velmora::artgen::spa
