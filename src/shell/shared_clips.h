#pragma once
// The shell's clips on every screen, above the screen itself: the more-games button, the
// sound toggle, the entry animation, the cover, the loading screen, the exit sheet, the
// alert, the promo pop-up and the custom cursor. Their drawings stay decoded for the run.
#include "stage/drawings.h"
#include "stage/stage.h"

namespace velmora::shell {

void addSharedClips(stage::Stage& stage, stage::Node& gameRoot, stage::DrawingSet& drawings);

}  // namespace velmora::shell
