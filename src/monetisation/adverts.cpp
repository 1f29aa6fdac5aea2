// The banner and the interstitials: when they may show, and the squeeze of the whole game
// below a tall banner.
#include <cmath>

#include "shell/game_root.h"

namespace velmora::shell {

void GameRoot::startAdService() {
  p_.adverts.init(banerAdd, /*childDirected=*/true);
  stage_->animator().after(1000, [this] {
    listeningForDismissals_ = true;
    preloadInterstitialAd();
    showSmartBanner();
    initAdd = 1;
  });
}

void GameRoot::preloadInterstitialAd() { p_.adverts.requestInterstitial(intAdd); }

void GameRoot::showSmartBanner() { p_.adverts.showSmartBanner(); }

void GameRoot::squeeze() {
  root_->scaleY = float((gameHeight - dimensionSofAdd) / gameHeight);
  root_->y = float(dimensionSofAdd);
}

void GameRoot::unsqueeze(float y) {
  root_->scaleY = 1;
  root_->y = y;
}

void GameRoot::onFailedReceiveAd() {
  banerRec = false;
  applyScale = false;
  unsqueeze(0);
}

void GameRoot::onReceiveAd(int w, int h) {
  // A banner with no height that does not span the screen is not a banner to show.
  if (h < 1 && w < build_.deviceWidth - 100) {
    p_.adverts.setBannerVisible(false);
    return;
  }
  if (h > 100) applyScale = true;
  dimensionSofAdd = std::round(double(h) * (double(gameHeight) / double(build_.deviceHeight)) * 100.0) / 100.0;
  if (initAdd == 1) {
    if (addNotShow) {
      p_.adverts.setBannerVisible(false);
    } else if (adIsVisible) {
      p_.adverts.setBannerVisible(true);
      if (applyScale) squeeze();
    }
    initAdd = 2;
  } else if (addNotShow) {
    adIsVisible = false;
    p_.adverts.setBannerVisible(false);
    if (applyScale) unsqueeze(0);
  } else {
    if (adIsVisible) p_.adverts.setBannerVisible(true);
    if (applyScale) squeeze();
  }
  banerRec = true;
}

void GameRoot::toggleAdVisibility() {
  if (addNotShow || !banerRec) return;
  adIsVisible = !adIsVisible;
  if (!p_.adverts.setBannerVisible(adIsVisible)) adIsVisible = !adIsVisible;
  if (adIsVisible && applyScale) squeeze();
  if (!adIsVisible && applyScale) unsqueeze(1);
}

void GameRoot::showAddFunc() {
  addNotShow = false;
  if (initAdd != 1) {
    adIsVisible = false;
    toggleAdVisibility();
  }
}

void GameRoot::onScreenDismissed(bool interstitial) {
  if (!listeningForDismissals_) return;
  if (interstitial) preloadInterstitialAd();
  switch (monetisationMode()) {
    case 1: {
      setVisible("progressBar", true);
      const double load = loadingSeconds();
      double delay = 1;
      if (howMuchAlreadyShowed < load) delay += (load - howMuchAlreadyShowed) * 1000.0;
      if (delay < 0) delay = 1;
      if (load <= 0) delay = 100;
      stage_->animator().after(delay, [this] { showAddFunc(); });
      howMuchAlreadyShowed = -1;
      doStuff1();
      break;
    }
    case 2:
      setVisible("progressBar", false);
      showAddFunc();
      break;
    case 3:
      showAddFunc();
      setVisible("progressBar", false);
      break;
    default: break;
  }
}

}  // namespace velmora::shell
