/*
 * Shows a pick on a colour panel and reads it back; the pick is kept only as the display clip's
 * pose.
 */
#include "shell/colour_panel.h"

#include "shell/clips.h"
#include "shell/interaction_kit.h"
#include "shell/sound.h"

namespace velmora::shell {

void showColourMarks(const ShellContext& ctx, const ColourPanel& panel, int picked) {
  const std::string marks = panel.marks();
  ctx.clips.show(marks, 2);
  const std::array<bool, 8>& owned = ctx.record.*panel.owned;
  for (int j = 1; j <= 8; ++j) ctx.clips.setVisible(marks + ".ti" + std::to_string(j), j == picked || owned[std::size_t(j - 1)]);
}

void pickColour(const ShellContext& ctx, const ColourPanel& panel, int k) {
  const Clips& clips = ctx.clips;
  ctx.sound.cue("rollsound1");
  if (panel.tintsPick)
    if (stage::Node* n = clips.find(panel.swatch(k))) ctx.kit.tint(*n);
  showColourMarks(ctx, panel, k);
  // Colour k is pose k + 1, so colour 3 shows pose 4.
  clips.show(panel.display(), k + 1);
  if (stage::Node* d = clips.find(panel.display())) ctx.kit.reveal(*d);
  clips.show(panel.ok(), 1);
}

int pickedColour(const ShellContext& ctx, const ColourPanel& panel) {
  // Pose 1 gives 0 and a missing clip, whose pose reads as 0, gives -1; both come back as 0, no
  // pick.
  const int k = ctx.clips.pose(panel.display()) - 1;
  return k >= 1 && k <= 8 ? k : 0;
}

}  // namespace velmora::shell
