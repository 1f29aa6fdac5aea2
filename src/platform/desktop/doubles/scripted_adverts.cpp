/*
 * Plays an advert network from a script: calls from the game are counted and change a few flags,
 * and events reach the listener through deliverBanner, failBanner and dismiss. A banner request
 * waits in bannerRequested_ until poll finds a standing answer for it. The test can also call the
 * three event methods directly, with no request or poll needed.
 */
#include "platform/desktop/doubles/scripted_adverts.h"

#include <utility>

namespace velmora::platform {

void ScriptedAdverts::init(const std::string& bannerUnitId, bool childDirected) {
  countCall("init");
  bannerUnitId_ = bannerUnitId;
  childDirected_ = childDirected;
}

void ScriptedAdverts::setListener(AdvertListener listener) { listener_ = std::move(listener); }

void ScriptedAdverts::requestInterstitial(const std::string& unitId) {
  countCall("request-interstitial");
  lastInterstitialUnitId_ = unitId;
}

void ScriptedAdverts::showInterstitial() {
  countCall("show-interstitial");
  if (interstitialReady_) interstitialShowing_ = true;
}

void ScriptedAdverts::showSmartBanner() {
  countCall("banner-shown");
  bannerVisible_ = true;
  bannerRequested_ = true;
}

void ScriptedAdverts::poll(double nowMs) {
  lastPollMs_ = nowMs;
  // Without a standing answer the request stays pending, so an answer set later is still given on
  // the next poll.
  if (!bannerRequested_ || !bannerAnswer_) return;
  // Cleared before the listener runs, so a showSmartBanner made inside the callback waits for the
  // next poll.
  bannerRequested_ = false;
  if (bannerAnswer_->fail) failBanner();
  else deliverBanner(bannerAnswer_->widthPx, bannerAnswer_->heightPx);
}

bool ScriptedAdverts::setBannerVisible(bool visible) {
  countCall(visible ? "banner-shown" : "banner-hidden");
  if (failVisibility_) return false;
  bannerVisible_ = visible;
  return true;
}

int ScriptedAdverts::count(std::string_view kind) const {
  const auto it = counts_.find(kind);
  return it == counts_.end() ? 0 : it->second;
}

void ScriptedAdverts::clear() { counts_.clear(); }

void ScriptedAdverts::deliverBanner(int widthPx, int heightPx) {
  if (listener_.onReceiveAd) listener_.onReceiveAd(widthPx, heightPx);
}

void ScriptedAdverts::failBanner() {
  if (listener_.onFailedReceiveAd) listener_.onFailedReceiveAd();
}

void ScriptedAdverts::dismiss(bool interstitial) {
  // The screen is closed before the game hears of it, as on a device.
  if (interstitial) interstitialShowing_ = false;
  if (listener_.onScreenDismissed) listener_.onScreenDismissed(interstitial);
}

}  // namespace velmora::platform
