/*
 * Adapts shell::GameRoot to the GameApi interface by passing each call on to the one root it owns,
 * and declares buildSettings, which makes the settings its constructor takes.
 */
#pragma once
// The real game behind the app's interface.
#include "app/game_api.h"
#include "shell/game_root.h"

namespace velmora::app {

class VelmoraGame final : public GameApi {
 public:
  // Constructing the game does not launch it: web_main.cpp creates the window and its WindowFrame
  // in between, and only then calls launch().
  VelmoraGame(platform::Platform services, shell::BuildSettings settings, const std::string& dataDir,
              const std::string& fontPath)
      : root_(services, std::move(settings), dataDir, fontPath) {}

  shell::GameRoot& gameRoot() { return root_; }
  stage::Stage& stage() override { return root_.stage(); }
  void launch() override { root_.launch(); }
  std::string screenLabel() const override { return root_.currentLabel(); }
  bool call(const std::string& name) override { return root_.callByName(name); }
  std::optional<std::string> field(const std::string& name) const override { return root_.fieldByName(name); }
  stage::ColorMatrix greyTint() const override { return root_.tint(); }
  std::optional<std::string> cueAsset(const std::string& cue) const override { return root_.cueAsset(cue); }
  void onBackground() override { root_.handleDeactivate(); }
  void onForeground() override { root_.handleActivate(); }
  bool leftApp() const override { return root_.leftApp(); }

 private:
  // Held by value, so a reference from gameRoot() must not be used after this object is gone.
  shell::GameRoot root_;
};

// The build's own settings, for a device of the given size.
shell::BuildSettings buildSettings(int deviceWidth, int deviceHeight, const std::string& publisher);

}  // namespace velmora::app
