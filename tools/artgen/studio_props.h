#pragma once
// Shared pieces of the makeup studio's drawings: its colours and a few outline builders. The
// rooms are drawn in stage units (0..800 x 0..600) and moved so the stage's centre is the
// registration point; the buttons, tray and its items are drawn around their own centre.
#include <functional>
#include <string>
#include <vector>

#include "catalogue.h"
#include "parts.h"

namespace velmora::artgen::studio {

namespace tone {
inline const Colour kPink = rgb(0xFF5C9A);
inline const Colour kPinkSoft = rgb(0xFF86B5);
inline const Colour kPinkLine = rgb(0xF4C6DA);
inline const Colour kPinkMist = rgb(0xFDE7F0);
inline const Colour kBlush = rgb(0xFFF4F8);
inline const Colour kLilacMist = rgb(0xF3EEFF);
inline const Colour kSkyMist = rgb(0xEAF6FF);
inline const Colour kCream = rgb(0xFFF8E6);
inline const Colour kViolet = rgb(0x8A5CF6);
inline const Colour kTeal = rgb(0x2EC4B6);
inline const Colour kSun = rgb(0xFFB830);
inline const Colour kCoral = rgb(0xFF7A59);
inline const Colour kSky = rgb(0x3C9BE8);
inline const Colour kPlum = rgb(0x5B2A4E);
inline const Colour kInk = rgb(0x3A3A5A);
inline const Colour kWood = rgb(0xE9C29B);
inline const Colour kWoodLine = rgb(0xC99A6E);
inline const Colour kWhite = rgb(0xFFFFFF);
inline const Colour kBrow = rgb(0x5A3826);
}  // namespace tone

// Paints one drawing with `paint(svg)` and adds it to the set as drawn, under "studio/".
void add(std::vector<Drawing>& out, const std::string& name, const std::function<void(Svg&)>& paint, double pad = 1);

// A closed band along the curve centre(t), t = 0..1, half(t) wide on each side: a brow, a
// lash, a curtain's fold. Sampled finely enough to look smooth at twice the stage size.
Shape ribbon(const std::function<Pt(double)>& centre, const std::function<double(double)>& half, int steps = 40);

// The cubic Bezier curve a-b-c-d at t.
Pt cubicAt(Pt a, Pt b, Pt c, Pt d, double t);
// The quadratic Bezier curve a-b-c at t.
Pt quadAt(Pt a, Pt b, Pt c, double t);

Shape box(double x0, double y0, double x1, double y1);  // a plain rectangle

// A brow: a band along the curve a-b-c-d, `w` about half its thickness, blunt and full at
// its head (a), thin at its tail (d).
Shape browShape(Pt a, Pt b, Pt c, Pt d, double w);
// A lash: a tapering curl from `base` along the unit `dir` for `len`, its tip bent sideways
// by `curl`, `w` half its thickness at the root.
Shape lashShape(Pt base, Pt dir, double len, double curl, double w);

inline const Colour kLash = rgb(0x2A1F33);    // lashes and pupils
inline const Colour kLidInk = rgb(0x3A2A45);  // the line of an eyelid

// Each file's drawings.
void addRooms(std::vector<Drawing>& out);
void addButtons(std::vector<Drawing>& out, const MakeupColours& colours);
void addTrayItems(std::vector<Drawing>& out);

}  // namespace velmora::artgen::studio
