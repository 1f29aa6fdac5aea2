#pragma once
// Screens whose own content is still to come: a background and the control that leaves,
// plus what the play order already relies on (the makeup studio's hint page, the final
// screen's cues). Each subsystem replaces its rows of the screen table with its own family.
#include "shell/screen.h"

namespace velmora::shell {

std::unique_ptr<Screen> makePlaceholderScreen(const ShellContext& ctx, const ScreenRow& row);

}  // namespace velmora::shell
