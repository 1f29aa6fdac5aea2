#pragma once
// The real game behind the app's interface: the shell with its screen table, and the
// publisher's shell around it.
#include <memory>
#include <stdexcept>
#include <string>

#include "app/game_api.h"
#include "album/album.h"
#include "monetisation/publisher.h"
#include "shell/game_root.h"

namespace velmora::app {

// The game's artwork does not fit its code: the messages name the file and the name.
struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class VelmoraGame final : public GameApi {
 public:
  // Throws AssetError when the clip library does not match the drawings and the names
  // (unless `checkAssets` is false, for tools that only want the names).
  VelmoraGame(platform::Platform services, shell::BuildSettings settings, const std::string& dataDir,
              const std::string& fontPath, bool checkAssets = true);

  shell::GameRoot& gameRoot() { return root_; }
  stage::Stage& stage() override { return root_.stage(); }
  void launch() override { root_.launch(); }
  std::string screenLabel() const override { return root_.currentLabel(); }
  bool call(const std::string& name) override { return root_.registry().call(name); }
  std::optional<std::string> field(const std::string& name) const override;
  stage::ColorMatrix greyTint() const override;
  std::optional<std::string> cueAsset(const std::string& cue) const override;
  void onBackground() override { root_.handleDeactivate(); }
  void onForeground() override { root_.handleActivate(); }
  bool leftApp() const override { return root_.leftApp(); }
  platform::UrlOpener* urls() override { return &root_.urls(); }

 private:
  shell::GameRoot root_;
  monetisation::Publisher publisher_;
  album::Album album_;
};

// The build's own settings, for a device of the given size.
shell::BuildSettings buildSettings(int deviceWidth, int deviceHeight, const std::string& publisher);

}  // namespace velmora::app
