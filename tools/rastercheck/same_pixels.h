#pragma once
#include <string>

namespace velmora::rastercheck {

// Lists the PNGs below `after` whose pixels differ from those of the same name below
// `before` (or that are new, gone or unreadable); 0 when there are none.
int printChangedPixels(const std::string& before, const std::string& after);

}  // namespace velmora::rastercheck
