// A gradient in a shape's box is written in the shape's own units with the box the readers
// take: the outline's turning points, not its control points. A box off by a control point
// would move every such gradient in both readers alike, so no raster comparison sees it.
#include <gtest/gtest.h>

#include <numbers>

#include "shape.h"

namespace velmora::artgen {
namespace {

struct BoxCase {
  const char* what;
  Shape shape;
  Affine through;
  Box box;
};

TEST(Bounds, AreTheOutlinesTurningPointsNotItsControlPoints) {
  const BoxCase cases[] = {
      {"a circle: its four ends", shapes::circle().at(3, 4, 5, 5), {}, {-2, -1, 8, 9}},
      {"an arch: a quadratic's top halfway", Shape().move({0, 0}).quad({10, 20}, {20, 0}), {}, {0, 0, 20, 10}},
      {"a hump: a cubic's top three quarters of the way to its controls",
       Shape().move({0, 0}).curve({0, 30}, {30, 30}, {30, 0}), {}, {0, 0, 30, 22.5}},
      {"an S: a turn out on each side", Shape().move({0, 0}).curve({-30, 0}, {30, 10}, {0, 10}), {},
       {-5 * std::numbers::sqrt3, 0, 5 * std::numbers::sqrt3, 10}},
      {"straight edges: their corners", shapes::polygon({{-1, 2}, {4, -3}, {6, 5}}), {}, {-1, -3, 6, 5}},
      {"a bar stood on end", shapes::roundedRect(10, 4, 1), place(0, 0, 1, 1, 90), {-2, -5, 2, 5}},
  };
  for (const auto& c : cases) {
    const Box b = c.shape.bounds(c.through);
    EXPECT_NEAR(b.x0, c.box.x0, 1e-6) << c.what;
    EXPECT_NEAR(b.y0, c.box.y0, 1e-6) << c.what;
    EXPECT_NEAR(b.x1, c.box.x1, 1e-6) << c.what;
    EXPECT_NEAR(b.y1, c.box.y1, 1e-6) << c.what;
  }
}

}  // namespace
}  // namespace velmora::artgen
