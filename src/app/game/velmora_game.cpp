#include "app/game/velmora_game.h"

#include "app/game/screen_table.h"
#include "shell/interaction_kit.h"
#include "shell/sound.h"

namespace velmora::app {

VelmoraGame::VelmoraGame(platform::Platform services, shell::BuildSettings settings, const std::string& dataDir,
                         const std::string& fontPath, bool checkAssets)
    : root_(services, std::move(settings), shell::Assets::load(dataDir), screenTable(), fontPath),
      publisher_(root_.context()),
      album_(root_.context()) {
  root_.setPublisher(&publisher_);
  root_.setAlbum(&album_);
  if (!checkAssets) return;
  const auto problems = root_.checkAssets();
  if (problems.empty()) return;
  std::string text;
  for (const std::string& p : problems) text += "clip library: " + p + "\n";
  throw AssetError(text);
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
  s.artScale = VELMORA_ART_SCALE;
  s.parentalGate = VELMORA_PARENTAL_GATE;
  s.deviceWidth = deviceWidth, s.deviceHeight = deviceHeight;
  return s;
}

}  // namespace velmora::app
