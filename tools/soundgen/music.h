#pragma once
// The background tune that plays under every scene.
#include "buffer.h"

namespace velmora::soundgen {

Sound renderMusic();

}  // namespace velmora::soundgen
