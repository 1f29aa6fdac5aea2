#pragma once
// A small stand-in game over the fixture clip library: two screens, a play button, three
// stars to pick, a ring that opens an address, a settings fetch, adverts and a saved
// picture. It proves the app loop and every scenario command without the real game.
#include <memory>
#include <string>

#include "app/game_api.h"
#include "platform/platform.h"
#include "stage/drawings.h"
#include "stage/text.h"

namespace velmora::app {

class FixtureGame final : public GameApi {
 public:
  FixtureGame(platform::Platform services, const std::string& assetDir, const std::string& fontPath);
  ~FixtureGame() override;

  stage::Stage& stage() override { return *stage_; }
  void launch() override;
  std::string screenLabel() const override { return label_; }
  bool call(const std::string& name) override;
  std::optional<std::string> field(const std::string& name) const override;
  stage::ColorMatrix greyTint() const override { return tint_; }
  std::optional<std::string> cueAsset(const std::string& cue) const override;
  void onBackground() override;
  void onForeground() override;
  bool leftApp() const override { return false; }  // only the device leaves it (back on its first screen)

 private:
  void goTo(const std::string& label);
  void pick(stage::Node& star);
  void cue(const std::string& name);

  platform::Platform p_;
  stage::ClipLibrary library_;
  stage::DrawingSet drawings_;
  stage::Registry registry_;
  std::unique_ptr<stage::TtfTextRasterizer> text_;
  std::unique_ptr<stage::Stage> stage_;
  stage::ColorMatrix tint_ = stage::ColorMatrix::adjust(0, -60, -80, -60);
  std::string label_;
  int picked_ = 0;
  int bannerHeight_ = 0;
  bool minimized_ = false;
  std::string settings_;
};

}  // namespace velmora::app
