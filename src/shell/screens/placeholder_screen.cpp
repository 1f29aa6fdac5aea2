/*
 * Serves screens by label from a small table of extras: cues to play on entry and, where a skip
 * button is named, a handler that closes the hint card. The factory picks the row and the screen
 * then works from a pointer to it.
 */
#include "shell/screens/placeholder_screen.h"

#include <string>
#include <vector>

#include "shell/clips.h"
#include "shell/interaction_kit.h"
#include "shell/sound.h"
#include "shell/tuning.h"

namespace velmora::shell {
namespace {

struct Placeholder {
  std::string label;
  std::string skip;               // the skip button of the hint page shown at entry
  std::string skipHandler;        // the stage handler that hears it
  bool skipOnClick = false;       // the makeup studio hears a click
  std::vector<std::string> entryCues;
};

// Static because each screen keeps a pointer to its row.
const std::vector<Placeholder>& placeholders() {
  static const std::vector<Placeholder> table = {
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
    for (const std::string& cue : p_->entryCues) c.sound.cue(cue);
    // A row without a skip button stops here, as final does after its two cues.
    if (p_->skip.empty()) return;
    const auto type = p_->skipOnClick ? stage::PointerType::Click : stage::PointerType::Down;
    // The captured this is used only while the screen's alive token holds, which listenForPresses
    // checks first.
    listenForPresses(c.stage, type, p_->skipHandler, [this](const std::string& name) {
      if (name == p_->skip) ctx_.kit.closeHint(tuning::kHintCloseMs);
    });
  }

 private:

  const ShellContext& ctx_;
  const Placeholder* p_;
};

}  // namespace

std::unique_ptr<Screen> makePlaceholderScreen(const ShellContext& ctx, const ScreenRow& row) {
  // A label with no row gets a null pointer, and enter then does nothing.
  for (const Placeholder& p : placeholders())
    if (p.label == row.label) return std::make_unique<PlaceholderScreen>(ctx, &p);
  return std::make_unique<PlaceholderScreen>(ctx, nullptr);
}

}  // namespace velmora::shell
