#pragma once
// The makeup studio: one of six buttons opens a category in the tray; a tap on an item puts
// it on the girl at once when it is free or owned, and opens the category's pick-up panel when
// it is a colour not owned; a close button takes the category off again. The girl is the
// shared scene's model, kept for the dress-up and the final screen.
#include <memory>
#include <string>

#include "makeup/categories.h"
#include "shell/screen.h"

namespace velmora::makeup {

class Studio final : public shell::Screen {
 public:
  Studio(const shell::ShellContext& ctx, std::string sceneClass) : ctx_(ctx), sceneClass_(std::move(sceneClass)) {}
  void enter() override;

  void onClick(const std::string& name);  // fun1
  // The tray's gating of a category: owned colours usable, the others grey.
  void gate(const Category& c);
  // A pick-up panel opens on its page of the hint card, and hears presses while open.
  void openPickup(const Pickup& p);

 private:
  void arm(stage::Node& n, bool on) const;
  void armPage(const Category& c);
  void apply(const Category& c, int k);
  void onPickupPress(const Pickup& p, const std::string& name);
  void confirm(const Pickup& p);
  std::string layer(const Category& c) const { return "bgMc.ModelMc." + c.layer; }

  const shell::ShellContext& ctx_;
  std::string sceneClass_;
};

std::unique_ptr<shell::Screen> makeStudio(const shell::ShellContext& ctx, const shell::ScreenRow& row);
// The tray's and the hint card's gating, the panels' opening and the start hint, by name.
void registerMakeupNames(const shell::ShellContext& ctx);

}  // namespace velmora::makeup
