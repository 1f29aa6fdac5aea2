#pragma once
#include <string>

namespace velmora::rastercheck {

// Every built drawing below `folder` (NAME.png with NAME.json) covers as many stage units
// per pixel down as across, so the game, which takes one scale from the width, shows it in
// its own proportions. Prints each that does not; 0 when all do.
int printUnevenDrawings(const std::string& folder);

}  // namespace velmora::rastercheck
