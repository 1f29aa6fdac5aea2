#pragma once
// What every screen shares: the custom cursor and the system pointer, hover growth, the grey
// tint of chosen and sold things, the hint card, the entry fade and animation, and the
// more-games button.
#include <string>
#include <vector>

#include "platform/services.h"
#include "shell/clips.h"
#include "shell/sound.h"
#include "stage/color_matrix.h"
#include "stage/registry.h"

namespace velmora::shell {

class InteractionKit {
 public:
  InteractionKit(stage::Stage& stage, const Clips& clips, Sound& sound, platform::UrlOpener& urls)
      : stage_(stage), clips_(clips), sound_(sound), urls_(urls) {}

  // cursorDrag, the hint pages' and the tap hint's behaviours, and the kit's fields.
  void registerNames(stage::Registry& registry);

  // The custom cursor follows the pointer from now on; the system pointer hides.
  void cursorDrag();
  // A screen's cursor handler: over the more-games button, the sound toggle or one of the
  // screen's buttons the system pointer shows and the custom cursor steps aside.
  void cursorMove(const std::vector<std::string>& buttons);

  // Hover growth for a clickable clip, and taking it away again.
  void wireHover(stage::Node& n);
  void unwireHover(stage::Node& n);
  void forgetHover() { overMc_ = {}; }

  // The grey tint, built anew at each entry of the title screen.
  void buildGreyTint();
  const stage::ColorMatrix& greyTint() const { return greyTint_; }
  void tint(stage::Node& n) const { n.filters = {greyTint_}; }
  void untint(stage::Node& n) const { n.filters.clear(); }
  bool tinted(const stage::Node& n) const { return n.filters.size() == 1 && n.filters[0] == greyTint_; }

  // The hint card `finalTxt` with its dim layer `screenMc`.
  void showHint(int pose);
  // The close of a skip press: its cues, the dim layer off, the card flies out.
  void closeHint(double closingMs);

  // A picked or worn thing shows up like a photograph being taken.
  void reveal(stage::Node& n);

  // Entry steps: the cover fades out; the entry animation replays; the more-games button.
  void fadeCover();
  void playEntryAnimation();
  void armMoreGames();
  // The more-games button leaves its place for the stage's left edge and slides in to `toX`.
  void slideInMoreGames(float toX, double delayMs);

 private:
  void itemOverFun(stage::PointerEvent& e);
  void outFun();
  void hintPage(stage::Clip& card);

  stage::Stage& stage_;
  const Clips& clips_;
  Sound& sound_;
  platform::UrlOpener& urls_;
  stage::ColorMatrix greyTint_;
  stage::NodeRef overMc_;
};

}  // namespace velmora::shell
