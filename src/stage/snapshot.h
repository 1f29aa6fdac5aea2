#pragma once
// A picture of one node drawn in its own coordinates (its own place and scale on the stage are
// not applied) onto an opaque background, encoded as JPEG: what a child saves or prints.
#include <cstdint>
#include <vector>

#include "stage/node.h"
#include "stage/picture.h"

namespace velmora::stage {

// Empty when the picture cannot be made.
std::vector<std::uint8_t> snapshotJpeg(const Node& node, int width, int height, Rgba background, int quality);

}  // namespace velmora::stage
