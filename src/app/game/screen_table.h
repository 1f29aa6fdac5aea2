#pragma once
// The game's eighteen screens, in the order of the table: label, how each is left, its stage
// handlers, its cursor handler and buttons, the common entry steps it takes and which family
// of screens gives its content.
#include "shell/screen.h"

namespace velmora::app {

shell::ScreenTable screenTable();
// The play order by screen number, from the title screen round to the final one.
const std::vector<int>& playOrder();

}  // namespace velmora::app
