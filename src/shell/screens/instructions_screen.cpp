/*
 * On entry looks up the clip inst and starts its fly-in from the top centre; without that clip
 * nothing moves. The context is kept by reference, so it must outlive the screen.
 */
#include "shell/screens/instructions_screen.h"

#include "shell/clips.h"
#include "shell/tuning.h"

namespace velmora::shell {

void InstructionsScreen::enter() {
  if (stage::Node* inst = ctx_.clips.find("inst"))
    ctx_.stage.animator().transition(*inst, stage::TransitionKind::Fly, stage::Direction::In, tuning::kFlyInMs,
                                     stage::Ease::QuintOut, tuning::kFromTopCentre);
}

std::unique_ptr<Screen> makeInstructionsScreen(const ShellContext& ctx, const ScreenRow&) {
  return std::make_unique<InstructionsScreen>(ctx);
}

}  // namespace velmora::shell
