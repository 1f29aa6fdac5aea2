#include "catalogue.h"

namespace velmora::artgen {

std::vector<Drawing> spaPropDrawings() { return {}; }

}  // namespace velmora::artgen
