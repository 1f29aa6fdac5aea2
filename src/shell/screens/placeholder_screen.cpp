#include "shell/screens/placeholder_screen.h"

#include <string>
#include <vector>

#include "shell/clips.h"
#include "shell/interaction_kit.h"
#include "shell/shopping_record.h"
#include "shell/sound.h"
#include "shell/tuning.h"

namespace velmora::shell {
namespace {

struct Placeholder {
  std::string label;
  int colourShop = 0;             // 1 or 2: the colour shop whose owned flags start false
  std::string checkout;           // the colour shops' checkout button opens the hint card...
  int checkoutPage = 0;
  std::string skip;               // ...and its skip button closes it
  std::string skipHandler;        // the stage handler that hears the skip
  bool skipOnClick = false;       // the makeup studio hears a click, the others a press
  std::vector<std::string> entryCues;
};

const std::vector<Placeholder>& placeholders() {
  static const std::vector<Placeholder> table = {
      {.label = "page2", .skip = "skipBut9", .skipHandler = "fun1", .skipOnClick = true},
      {.label = "final", .entryCues = {"clapsound", "effectsound2"}},
  };
  return table;
}

class PlaceholderScreen final : public Screen {
 public:
  PlaceholderScreen(const ShellContext& ctx, const Placeholder* p) : ctx_(ctx), p_(p) {}

  void enter() override {
    if (!p_) return;
    const ShellContext& c = ctx_;
    if (p_->colourShop == 1) c.record.resetShop1Flags();
    if (p_->colourShop == 2) c.record.resetShop2Flags();
    for (const std::string& cue : p_->entryCues) c.sound.cue(cue);
    if (!p_->checkout.empty())
      if (stage::Node* b = c.clips.find(p_->checkout)) {
        b->clickable = true;
        c.kit.wireHover(*b);
      }
    if (p_->skip.empty()) return;
    const auto type = p_->skipOnClick ? stage::PointerType::Click : stage::PointerType::Down;
    c.stage.root().listen(type, p_->skipHandler, [this, alive = alive()](stage::PointerEvent& e) {
      if (!alive.lock() || !e.target) return;
      onPress(e.target->name());
    });
  }

 private:
  void onPress(const std::string& name) {
    const ShellContext& c = ctx_;
    if (name == p_->checkout) {
      stage::Node* b = c.clips.find(p_->checkout);
      if (!b || !b->clickable) return;
      b->clickable = false;
      c.sound.cue("rollsound1");
      c.kit.showHint(p_->checkoutPage);
    } else if (name == p_->skip && p_->colourShop) {
      // The colour shops leave from the card; the screen goes at once.
      c.kit.closeHint(tuning::kHintCloseLeavingMs);
      c.nav.leave(/*withClickCue=*/false);
    } else if (name == p_->skip) {
      c.kit.closeHint(tuning::kHintCloseMs);
    }
  }

  const ShellContext& ctx_;
  const Placeholder* p_;
};

}  // namespace

std::unique_ptr<Screen> makePlaceholderScreen(const ShellContext& ctx, const ScreenRow& row) {
  for (const Placeholder& p : placeholders())
    if (p.label == row.label) return std::make_unique<PlaceholderScreen>(ctx, &p);
  return std::make_unique<PlaceholderScreen>(ctx, nullptr);
}

}  // namespace velmora::shell
