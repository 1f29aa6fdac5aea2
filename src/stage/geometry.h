#pragma once
#include <algorithm>
#include <cmath>

namespace velmora::stage {

struct Point {
  float x = 0, y = 0;
};

// An axis-aligned rectangle; `empty()` when it holds nothing.
struct Rect {
  float x = 0, y = 0, w = -1, h = -1;
  bool empty() const { return w < 0 || h < 0; }
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  bool contains(Point p) const { return !empty() && p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
  // Touching edges count: the game treats any contact of two boxes as an overlap.
  bool overlaps(const Rect& o) const {
    return !empty() && !o.empty() && x <= o.right() && o.x <= right() && y <= o.bottom() &&
           o.y <= bottom();
  }
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const float nx = std::min(x, o.x), ny = std::min(y, o.y);
    return {nx, ny, std::max(right(), o.right()) - nx, std::max(bottom(), o.bottom()) - ny};
  }
};

// Scale then translate: stage = local * scale + offset. Clips never rotate.
struct Transform {
  float sx = 1, sy = 1, tx = 0, ty = 0;
  Point apply(Point p) const { return {p.x * sx + tx, p.y * sy + ty}; }
  Point invert(Point p) const {
    return {sx != 0 ? (p.x - tx) / sx : 0.0f, sy != 0 ? (p.y - ty) / sy : 0.0f};
  }
  Rect apply(const Rect& r) const {
    if (r.empty()) return r;
    Point a = apply(Point{r.x, r.y}), b = apply(Point{r.right(), r.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  Transform then(float x, float y, float scaleX, float scaleY) const {
    return {sx * scaleX, sy * scaleY, tx + sx * x, ty + sy * y};
  }
};

}  // namespace velmora::stage
