#pragma once
// Where a finger would press a clip: a point that the hit test gives to it (or to the holder
// that takes its children's presses as its own), well inside it where it can, so that a real
// pointer, which moves there first and grows what it rolls over, lands on it too.
#include <optional>
#include <string>

#include "stage/stage.h"

namespace velmora::app {

struct PressPoint {
  std::optional<stage::Point> point;
  const char* whyNot = "";  // when there is none
};

PressPoint findPressPoint(stage::Stage& st, const std::string& path);

}  // namespace velmora::app
