#pragma once
// The girl's head as both her drawings show it (the spa close-up and the figure drawn whole):
// hair, face, ears, nose and smile, from the anatomy table, so she is the same person in each.
// Smooth-curve helpers for drawing her come with it.
#include <vector>

#include "girl/anatomy.h"
#include "parts.h"

namespace velmora::artgen {

inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }

// A smooth closed outline through `pts` (a Catmull-Rom curve written as cubics).
Shape smoothLoop(const std::vector<Pt>& pts);
// Continues s from pts[0] (where it already is) smoothly through the rest of pts.
void smoothOn(Shape& s, const std::vector<Pt>& pts);
// A smooth open line through `pts`.
Shape smoothRun(const std::vector<Pt>& pts);
// A point on the rim of a spot, at `degrees` (0 = right, 90 = down).
Pt onRim(const girl::Spot& s, double degrees, double grow = 1);
// Mirrors a drawing routine's x for the viewer's right side (sx = -1 or 1).
inline Pt side(Pt p, double sx) { return {p.x * sx, p.y}; }

namespace face {

inline constexpr double kOutline = 3.5;  // her outline, one shade darker than what it rims

inline constexpr Colour kSkin = rgb(girl::kSkin), kSkinShade = rgb(girl::kSkinShade),
                        kSkinLine = rgb(girl::kSkinLine);
inline constexpr Colour kHair = rgb(girl::kHairColour), kHairLight = rgb(girl::kHairLight),
                        kHairLine = rgb(girl::kHairLine);
inline constexpr Colour kLash = rgb(0x3A2424);

// Her face: round and full-cheeked like a child's, the widest at the eyes, a soft round chin.
Shape faceOutline();
// The lips' outline, corners a little up: she smiles.
Shape lipsOutline();

void drawHairBack(Svg& svg);  // the bob behind her face and neck
void drawHairOver(Svg& svg);  // the hair over her crown, down to the hairline, and its strands
void drawEar(Svg& svg, double sx);
void drawFace(Svg& svg);
void drawCheekBlush(Svg& svg);  // her own faint colour, under any blush put on
void drawNose(Svg& svg);
void drawLips(Svg& svg);

}  // namespace face
}  // namespace velmora::artgen
