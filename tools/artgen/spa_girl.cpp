#include "catalogue.h"

namespace velmora::artgen {

std::vector<Drawing> spaGirlDrawings() { return {}; }

}  // namespace velmora::artgen
