#include "shell/screens/title_screen.h"

#include "shell/clips.h"
#include "shell/interaction_kit.h"
#include "shell/shopping_record.h"
#include "shell/sound.h"
#include "shell/tuning.h"

namespace velmora::shell {

void TitleScreen::enter() {
  const ShellContext& c = ctx_;
  // The publisher's part first: its addresses, the settings texts, the adverts, the more-games
  // list and the keys, in the order their requests must go out.
  c.publisher.titleEntry();
  c.stage.animator().after(tuning::kIntroLogoMs, [&clips = c.clips] { clips.setVisible("intrologoMc", false); });
  c.kit.cursorDrag();
  // A new shopping trip.
  c.record.resetPicksAndColours();
  c.kit.buildGreyTint();
  c.kit.forgetHover();
  c.sound.startup(c.root);
  c.sound.cue("clapsound");
}

std::unique_ptr<Screen> makeTitleScreen(const ShellContext& ctx, const ScreenRow&) {
  return std::make_unique<TitleScreen>(ctx);
}

}  // namespace velmora::shell
