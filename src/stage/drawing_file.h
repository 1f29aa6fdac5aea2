#pragma once
// One drawing of the data folder read for the drawing set: its PNG checked by its header and
// its end (not decoded: start-up stays quick), and its place, size and tiles read from the
// JSON beside it, every value of the type and within the range a drawing can have. A damaged
// drawing is named with what is wrong, so the game can refuse to start instead of showing a
// child a screen with a picture missing.
#include <optional>
#include <string>

#include "stage/drawings.h"

namespace velmora::stage {

// Reads NAME.png and NAME.json into `out`; on a fault, "FILE: what is wrong".
std::optional<std::string> readDrawingFiles(const std::string& pngPath, DrawingSet::Drawing& out);

}  // namespace velmora::stage
