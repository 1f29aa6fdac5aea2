/*
 * Finds a stage point where a press reaches a named clip, by trying points of its visible bounds
 * against the stage's own hit test. When there is none, the result carries the reason instead.
 */
#include "app/press_point.h"

#include <algorithm>

namespace velmora::app {

PressPoint findPressPoint(stage::Stage& st, const std::string& path) {
  stage::Node* n = st.root().findPath(path);
  if (!n) return {std::nullopt, "there is no such clip"};
  // Each match overwrites the last, so taker ends as the outermost ancestor that keeps presses
  // from its children.
  const stage::Node* taker = n;
  for (const stage::Node* a = n->parent(); a; a = a->parent())
    if (!a->mouseChildren) taker = a;
  const stage::Rect b = n->stageBounds();
  const float x0 = std::max(0.0f, b.x), y0 = std::max(0.0f, b.y);
  const float x1 = std::min(stage::Stage::kWidth, b.right()), y1 = std::min(stage::Stage::kHeight, b.bottom());
  if (b.empty() || x1 <= x0 || y1 <= y0) return {std::nullopt, "no part of it is on the stage"};
  auto hits = [&](stage::Point p) {
    const stage::Node* t = st.hitTest(p);
    return t == n || t == taker;
  };
  auto inside = [&](stage::Point p) {
    constexpr float kMargin = 5;
    return hits(p) && hits({p.x - kMargin, p.y}) && hits({p.x + kMargin, p.y}) && hits({p.x, p.y - kMargin}) &&
           hits({p.x, p.y + kMargin});
  };
  // The centre first, then ever finer grids; a point on its edge only when nothing is inside.
  std::optional<stage::Point> edge;
  for (int grid : {1, 5, 13, 41})
    for (int j = 0; j < grid; ++j)
      for (int i = 0; i < grid; ++i) {
        // Points are cell centres: a grid of 1 gives the middle, a grid of 5 gives 0.1, 0.3, 0.5,
        // 0.7 and 0.9 of each side.
        const stage::Point p{x0 + (x1 - x0) * (i + 0.5f) / grid, y0 + (y1 - y0) * (j + 0.5f) / grid};
        if (inside(p)) return {p};
        if (!edge && hits(p)) edge = p;
      }
  if (edge) return {edge};
  return {std::nullopt, "no point of it on the stage takes the press"};
}

}  // namespace velmora::app
