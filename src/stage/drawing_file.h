#pragma once
// One drawing of the data folder read for the drawing set: an SVG whose opening tag says where
// it stands and how large it is (viewBox, in stage units, the registration point at 0, 0), the
// largest scale the game shows it at (data-scale), whether it covers its whole box
// (data-opaque, which the build writes) and whether it is only ever seen stretched
// (data-stretch: a cover seen fading, never drawn again from its vector). Only its two ends are read, the opening tag and the
// closing one (start-up stays quick); every value must be of the type and within the range a
// drawing can have. A damaged drawing is named with what is wrong, so the game can refuse to
// start instead of showing a child a screen with a picture missing.
#include <optional>
#include <string>
#include <string_view>

#include "stage/drawings.h"

namespace velmora::stage {

// Reads NAME.svg's opening tag into `out` and checks how it ends; on a fault,
// "FILE: what is wrong".
std::optional<std::string> readDrawingFile(const std::string& svgPath, DrawingSet::Drawing& out);

// The same of an SVG's text (its opening tag and its end), without the file's name; the build
// checks the drawings it ships with it.
std::optional<std::string> readDrawingText(std::string_view head, std::string_view tail, DrawingSet::Drawing& out);

}  // namespace velmora::stage
