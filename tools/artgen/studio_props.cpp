#include "catalogue.h"

namespace velmora::artgen {

std::vector<Drawing> studioDrawings(const MakeupColours&) { return {}; }

}  // namespace velmora::artgen
