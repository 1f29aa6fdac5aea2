/*
 * Fills the game's build settings from compile-time macros, taking the device size and, unless it
 * is empty, the publisher host from the caller.
 */
#include "app/velmora_game.h"

namespace velmora::app {

shell::BuildSettings buildSettings(int deviceWidth, int deviceHeight, const std::string& publisher) {
  shell::BuildSettings s;
  s.bannerUnitId = VELMORA_BANNER_UNIT_ID;
  s.interstitialUnitId = VELMORA_INTERSTITIAL_UNIT_ID;
  s.trackingId = VELMORA_TRACKING_ID;
  s.storeId = VELMORA_STORE_ID;
  s.publisherHost = publisher.empty() ? std::string(VELMORA_PUBLISHER_HOST) : publisher;
  s.deviceWidth = deviceWidth, s.deviceHeight = deviceHeight;
  return s;
}

}  // namespace velmora::app
