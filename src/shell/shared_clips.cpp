#include "shell/shared_clips.h"

#include <climits>
#include <set>
#include <string>

#include "shell/tuning.h"

namespace velmora::shell {
namespace {
struct SharedClip {
  const char* cls;
  const char* name;
  float x, y;
  int keptUpToPose = INT_MAX;  // the poses whose drawings every screen may show
  bool dialog = false;         // takes every press while it shows (Stage::addModal)
};
constexpr int kAllPoses = INT_MAX;
// Bottom to top.
constexpr SharedClip kShared[] = {
    {"moregames_btn", "moregames", tuning::kMoreGamesX, tuning::kMoreGamesY},
    {"snd_toggle", "snd_mc", tuning::kSoundToggleX, tuning::kSoundToggleY},
    {"maskanim1_fx", "maskanim1", 0, 0},
    {"mask_cover", "maskAnim", 0, 0},
    {"progress_bar", "progressBar", 0, 0},
    // The cursor's plain pose and empty hand go everywhere; the tools it holds in the spa are
    // the spa's, and go with it. The dialogs above it cover it: what it holds waits under them.
    {"dragclipmc_55", "dragMc", -100, -100, 2},
    {"exit_sheet", "loadedholder", 0, 0, kAllPoses, true},
    {"alert_box", "alertMC", 0, 50, kAllPoses, true},  // its texts' places are counted from 50 units down
    {"promo_popup", "xmlImageHolder", 0, 0, kAllPoses, true},
};

}  // namespace

void addSharedClips(stage::Stage& stage, stage::Node& gameRoot, stage::DrawingSet& drawings) {
  std::set<std::string> used;
  for (const SharedClip& s : kShared) {
    used.merge(stage.library().drawingsOf(s.cls, s.keptUpToPose));
    std::unique_ptr<stage::Node> clip = stage.makeClip(s.cls, s.name);
    if (!clip) clip = std::make_unique<stage::Node>(stage, s.name);  // artwork missing: an empty place
    clip->x = s.x, clip->y = s.y;
    stage::Node& added = gameRoot.addChild(std::move(clip));
    if (s.dialog) stage.addModal(added);
  }
  for (const std::string& d : used) drawings.pin(d);
}

}  // namespace velmora::shell
