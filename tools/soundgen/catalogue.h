#pragma once
// Every sound the game loads, by its asset name, with how to make it.
#include <string_view>
#include <vector>

#include "buffer.h"

namespace velmora::soundgen {

struct SoundRecipe {
  std::string_view name;  // the file is <name>.ogg
  Sound (*render)();
};

const std::vector<SoundRecipe>& catalogue();

}  // namespace velmora::soundgen
