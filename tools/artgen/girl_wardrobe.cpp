#include "catalogue.h"

namespace velmora::artgen {

std::vector<Drawing> girlWardrobeDrawings() { return {}; }

}  // namespace velmora::artgen
