#pragma once
// Navigation by label. The navigator owns the current screen: it puts the screen's clip on the
// stage, runs the common entry steps around the screen's own content, arms the control that
// leaves it, and on leaving plays the click cue, disarms the screen's stage handlers, lets the
// screen record what it keeps and goes on. A screen's pictures go with it, except on the
// screens that keep the shared scene.
#include <memory>
#include <string>

#include "shell/screen.h"
#include "stage/drawings.h"

namespace velmora::shell {

class Navigator final : public Navigation {
 public:
  Navigator(const ScreenTable& table, stage::Node& screenLayer, stage::DrawingSet& drawings);
  void bind(const ShellContext& context) { ctx_ = &context; }

  void goTo(const std::string& label) override;
  void leave(bool withClickCue = true) override;
  const ScreenRow* current() const override { return row_; }
  Screen* currentScreen() const override { return screen_.get(); }
  void disarm() override;

  const ScreenRow* rowOf(const std::string& label) const;

 private:
  void enter(const ScreenRow& row);
  void hideOverlays();
  void armLeaveControl(const ScreenRow& row);

  const ScreenTable& table_;
  stage::Node& screenLayer_;
  stage::DrawingSet& drawings_;
  const ShellContext* ctx_ = nullptr;
  const ScreenRow* row_ = nullptr;
  std::unique_ptr<Screen> screen_;
  // The screen left last: its handler may still be running when the next one is entered.
  std::unique_ptr<Screen> previous_;
};

}  // namespace velmora::shell
