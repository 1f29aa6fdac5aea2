#include "app/game/velmora_game.h"

#include "app/game/screen_table.h"
#include "shell/interaction_kit.h"
#include "shell/sound.h"

namespace velmora::app {
namespace {

// One line a problem; a data folder damaged all over names its first few files.
[[noreturn]] void refuse(const std::vector<std::string>& problems, const std::string& prefix) {
  constexpr std::size_t kMostLines = 20;
  std::string text;
  for (std::size_t i = 0; i < problems.size() && i < kMostLines; ++i) text += prefix + problems[i] + "\n";
  if (problems.size() > kMostLines) text += "... and " + std::to_string(problems.size() - kMostLines) + " more\n";
  throw AssetError(text);
}

// The data folder and the font, read and checked before anything is made of them: a game
// with a picture or its words missing would leave a child stuck on a screen.
shell::Assets loadAssets(const std::string& dataDir, const std::string& fontPath, bool check) {
  shell::Assets assets = shell::Assets::load(dataDir);
  if (!check) return assets;
  if (auto problem = stage::TtfTextRasterizer::fontProblem(fontPath))
    assets.problems.push_back("the game's font " + fontPath + ": " + *problem);
  if (!assets.problems.empty()) refuse(assets.problems, "");
  return assets;
}

}  // namespace

VelmoraGame::VelmoraGame(platform::Platform services, shell::BuildSettings settings, const std::string& dataDir,
                         const std::string& fontPath, bool checkAssets)
    : root_(services, std::move(settings), loadAssets(dataDir, fontPath, checkAssets), screenTable(), fontPath),
      publisher_(root_.context()),
      album_(root_.context()) {
  root_.setPublisher(&publisher_);
  root_.setAlbum(&album_);
  if (!checkAssets) return;
  const auto problems = root_.checkAssets();
  if (!problems.empty()) refuse(problems, "clip library: ");
}

std::optional<std::string> VelmoraGame::field(const std::string& name) const {
  const stage::Registry::Field* f = root_.registry().field(name);
  if (!f) return std::nullopt;
  return f->text();
}

stage::ColorMatrix VelmoraGame::greyTint() const { return root_.context().kit.greyTint(); }

std::optional<std::string> VelmoraGame::cueAsset(const std::string& cue) const {
  return root_.context().sound.cueAsset(cue);
}

shell::BuildSettings buildSettings(int deviceWidth, int deviceHeight, const std::string& publisher) {
  shell::BuildSettings s;
  s.bannerUnitId = VELMORA_BANNER_UNIT_ID;
  s.interstitialUnitId = VELMORA_INTERSTITIAL_UNIT_ID;
  s.trackingId = VELMORA_TRACKING_ID;
  s.storeId = VELMORA_STORE_ID;
  s.publisherHost = publisher.empty() ? std::string(VELMORA_PUBLISHER_HOST) : publisher;
  s.parentalGate = VELMORA_PARENTAL_GATE;
  s.deviceWidth = deviceWidth, s.deviceHeight = deviceHeight;
  return s;
}

}  // namespace velmora::app
