#include "catalogue.h"

namespace velmora::artgen {

std::vector<Drawing> girlBodyDrawings(const MakeupColours&) { return {}; }

}  // namespace velmora::artgen
