/*
 * Draws flat-coloured shapes on an SDL renderer by breaking the curved and pointed ones into
 * triangles, and picks texture formats to suit the renderer's target. Rounded boxes and stars only
 * work out a rim of points and leave the filling to fillFan; circles and strokes build their own
 * vertices. Nothing is kept here between calls. Shapes land on whatever target is current and mix
 * by the renderer's draw blend mode, so the caller sets both first.
 */
#include "platform/desktop/sdl_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>  // the fan's index triples
#include <numbers>

namespace velmora::platform::shapes {
namespace {

SDL_Vertex vertex(float x, float y, unsigned rgb, Uint8 alpha = 255) {
  return SDL_Vertex{{x, y}, colour(rgb, alpha), {0.0f, 0.0f}};
}

}  // namespace

SDL_Color colour(unsigned rgb, Uint8 alpha) { return {Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), alpha}; }

TargetFormats targetFormats(SDL_Renderer* r) {
  Uint32 target = SDL_PIXELFORMAT_RGBA32;
  if (SDL_Window* window = SDL_RenderGetWindow(r)) target = SDL_GetWindowPixelFormat(window);
  // A window format with or without alpha leads to the same pair, since only the order of the
  // channels matters here.
  if (target == SDL_PIXELFORMAT_RGB888 || target == SDL_PIXELFORMAT_ARGB8888)
    return {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
  if (target == SDL_PIXELFORMAT_BGR888 || target == SDL_PIXELFORMAT_ABGR8888)
    return {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_BGR888};
  return {SDL_PIXELFORMAT_RGBA8888, SDL_PIXELFORMAT_RGBX8888};
}

// The draw colour stays set on the renderer afterwards.
void setColour(SDL_Renderer* r, unsigned rgb, Uint8 alpha) {
  const SDL_Color c = colour(rgb, alpha);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

void fillRect(SDL_Renderer* r, const SDL_Rect& box, unsigned rgb) {
  setColour(r, rgb);
  SDL_RenderFillRect(r, &box);
}

// Each of the 48 slices spans 7.5 degrees and is a triangle of its own, so no index list is
// needed. At radius 100 the straight edges miss the true circle by about 0.2 pixels.
void fillCircle(SDL_Renderer* r, SDL_FPoint centre, float radius, unsigned rgb) {
  constexpr int kSegments = 48;
  const float cx = centre.x, cy = centre.y;
  std::array<SDL_Vertex, kSegments * 3> triangles{};
  for (int i = 0; i < kSegments; ++i) {
    const double a0 = 2.0 * std::numbers::pi * i / kSegments, a1 = 2.0 * std::numbers::pi * (i + 1) / kSegments;
    triangles[size_t(i) * 3] = vertex(cx, cy, rgb);
    triangles[size_t(i) * 3 + 1] =
        vertex(cx + radius * float(std::cos(a0)), cy + radius * float(std::sin(a0)), rgb);
    triangles[size_t(i) * 3 + 2] =
        vertex(cx + radius * float(std::cos(a1)), cy + radius * float(std::sin(a1)), rgb);
  }
  SDL_RenderGeometry(r, nullptr, triangles.data(), int(triangles.size()), nullptr, 0);
}

// Two triangles either side of the stroke's middle.
void thickLine(SDL_Renderer* r, SDL_FPoint from, SDL_FPoint to, float thickness, unsigned rgb) {
  const float x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
  const float dx = x1 - x0, dy = y1 - y0;
  // The floor avoids dividing by zero when both ends coincide; the offsets are then zero and the
  // stroke has no area.
  const float length = std::max(0.001f, std::sqrt(dx * dx + dy * dy));
  // Half the thickness, at right angles to the stroke: from (0,0) to (10,0) at thickness 4 this is
  // (0,2), so the corners lie at y = 2 and y = -2. The ends are cut flat at the given points.
  const float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
  const std::array<SDL_Vertex, 4> corners{vertex(x0 + nx, y0 + ny, rgb), vertex(x1 + nx, y1 + ny, rgb),
                                          vertex(x1 - nx, y1 - ny, rgb), vertex(x0 - nx, y0 - ny, rgb)};
  const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, nullptr, corners.data(), int(corners.size()), indices.data(), int(indices.size()));
}

void fillFan(SDL_Renderer* r, SDL_FPoint centre, const std::vector<SDL_FPoint>& rim, unsigned rgb, Uint8 alpha) {
  if (rim.size() < 3) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(rim.size() + 1);
  vertices.push_back(vertex(centre.x, centre.y, rgb, alpha));
  for (const SDL_FPoint& p : rim) vertices.push_back(vertex(p.x, p.y, rgb, alpha));
  std::vector<int> indices;
  indices.reserve(rim.size() * 3);
  const int n = int(rim.size());
  // Vertex 0 is the centre and the rim starts at 1. The remainder closes the shape: with 10 rim
  // points the last triangle is 0, 10, 1.
  for (int i = 0; i < n; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
  SDL_RenderGeometry(r, nullptr, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

void fillRoundedBox(SDL_Renderer* r, const SDL_Rect& box, float radius, unsigned rgb, Uint8 alpha) {
  if (box.w < 1 || box.h < 1) return;
  const float x = float(box.x), y = float(box.y), w = float(box.w), h = float(box.h);
  // Beyond half the shorter side the corner arcs would cross: a 40 x 20 box asked for radius 50
  // gets 10. Negative radii, which outlinedRoundedBox can pass, become square corners.
  radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
  constexpr int kSteps = 12;  // per corner
  // Clockwise on screen from the top right; the angles below rely on this order.
  const SDL_FPoint corners[] = {{x + w - radius, y + radius},
                                {x + w - radius, y + h - radius},
                                {x + radius, y + h - radius},
                                {x + radius, y + radius}};
  std::vector<SDL_FPoint> rim;
  rim.reserve(4 * (kSteps + 1));
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step <= kSteps; ++step) {
      // Corner 0 sweeps from -90 to 0 degrees and corner 3 from 180 to 270. The straight sides
      // come from joining one arc's last point to the next arc's first.
      const double a = std::numbers::pi / 2 * (corner - 1 + double(step) / kSteps);  // from straight up
      rim.push_back({corners[corner].x + radius * float(std::cos(a)), corners[corner].y + radius * float(std::sin(a))});
    }
  }
  fillFan(r, {x + w / 2, y + h / 2}, rim, rgb, alpha);
}

void outlinedRoundedBox(SDL_Renderer* r, const SDL_Rect& box, float radius, int outlinePx, unsigned fill,
                        unsigned outline) {
  // The outline is a full box with the fill painted over its middle, so the order matters.
  fillRoundedBox(r, box, radius, outline);
  const SDL_Rect inner{box.x + outlinePx, box.y + outlinePx, box.w - 2 * outlinePx, box.h - 2 * outlinePx};
  // Taking the outline's width off the radius keeps the band even round the corners: radius 10
  // with outline 3 gives 7. When the outline uses up the whole box, the inner one is skipped and
  // only the outline colour shows.
  fillRoundedBox(r, inner, radius - float(outlinePx), fill);
}

void fillStar(SDL_Renderer* r, SDL_FPoint centre, float outer, float innerShare, unsigned rgb) {
  std::vector<SDL_FPoint> rim;
  for (int i = 0; i < 10; ++i) {
    // Ten rim points 36 degrees apart, starting at -90 because y grows downwards. Even ones are
    // tips, odd ones notches: outer 20 with innerShare 0.5 alternates radii 20 and 10.
    const double a = -std::numbers::pi / 2 + std::numbers::pi * i / 5;
    const float radius = i % 2 == 0 ? outer : outer * innerShare;
    rim.push_back({centre.x + radius * float(std::cos(a)), centre.y + radius * float(std::sin(a))});
  }
  fillFan(r, centre, rim, rgb);
}

}  // namespace velmora::platform::shapes
