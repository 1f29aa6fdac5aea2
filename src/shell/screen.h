#pragma once
// A screen is an object: the navigator runs the shell's common entry steps around its
// enter(), asks it to record() what it keeps just before it is left, and calls leave() when
// its clips are about to go. A family of like screens is one class with a row per instance
// in the screen table; the row carries the per-screen facts the navigator reads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/shell_context.h"

namespace velmora::shell {

struct ScreenRow;

class Screen {
 public:
  virtual ~Screen() = default;
  // The screen's own content, after the common entry steps.
  virtual void enter() = 0;
  // Writes what the screen records (the shops' picks) just before it is left.
  virtual void record() {}
  // The screen's clips are about to go.
  virtual void leave() {}
  // Handlers and timers that may outlive the screen hold this and do nothing once it is gone.
  std::weak_ptr<const bool> alive() const { return alive_; }
  void retire() { alive_.reset(); }

 protected:
  // A stage-wide handler under `handler`'s name that hands the pressed clip's name to `onPress`
  // while this screen is alive (its row disarms it when the screen is left).
  void listenForPresses(stage::Stage& stage, stage::PointerType type, const std::string& handler,
                        std::function<void(const std::string& name)> onPress) const {
    stage.root().listen(type, handler, [alive = alive(), onPress = std::move(onPress)](stage::PointerEvent& e) {
      if (alive.lock() && e.target) onPress(e.target->name());
    });
  }

 private:
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// How a screen's entry treats the overlays (loading screen, exit sheet, alert, pop-up).
enum class Overlays {
  Hide,           // all hidden
  LoadingScreen,  // a level loading run starts (it hides the others itself)
  FinalScreen,    // banner held hidden; all but the pop-up hidden; the end promo follows
};

// The more-games button of a screen that brings it in late: it waits off the stage's left edge
// and slides to `toX` after `delayMs`.
struct MoreGamesSlideIn {
  float toX = 0;
  double delayMs = 0;
};

using ScreenFactory = std::function<std::unique_ptr<Screen>(const ShellContext&, const ScreenRow&)>;
// Adds the names a family answers to (clip actions and scenarios may call them) to the
// context's registry.
using NameRegistration = void (*)(const ShellContext&);

struct ScreenRow {
  int number = 0;
  std::string label;
  std::string next;  // where leaving goes
  // The clip whose click leaves and its handler's name ("" = the screen leaves by itself).
  std::string leaveControl, leaveHandler;
  bool leaveControlGrows = true;  // hover growth; else only the roll-over cue
  std::vector<std::string> removedHandlers;  // stage handlers disarmed on leaving
  std::string cursorHandler;
  std::vector<std::string> cursorButtons;  // besides the more-games and sound buttons

  // The common entry steps and per-screen facts.
  Overlays overlays = Overlays::Hide;
  bool reportsView = true;      // the analytics view "frame N"
  bool entryAnimation = true;   // maskanim1 replays
  bool iconCue = false;
  int hintPageOnEntry = 0;      // the hint card's page shown at entry (0 = none)
  std::optional<MoreGamesSlideIn> moreGamesSlideIn;  // none: it stands in its place at once
  bool keepsSharedScene = false;
  std::string sharedScene;      // the class of the shared scene this screen builds, if it does
  bool hidesStartPromoOnEntry = false;
  bool hidesStartPromoOnLeave = false;
  bool albumButton = false;     // the screen shows the album button while a look is kept

  ScreenFactory make;               // null: the screen has no content of its own
  NameRegistration registerNames = nullptr;  // null: the family adds no names

  std::string clipClass() const { return "screen_" + label; }
};

using ScreenTable = std::vector<ScreenRow>;

}  // namespace velmora::shell
