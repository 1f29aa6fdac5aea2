/*
 * Keeps the banner's state in step with the advert service and fits the game around a tall banner.
 * startService sets the listener and starts a delay, after which an interstitial and the banner
 * are requested and initAdd becomes 1; the first banner accepted after that makes it 2. Showing
 * needs both a lifted hold (addNotShow false) and adIsVisible, and the toggling functions work
 * through these two flags.
 */
#include "monetisation/adverts.h"

#include <cmath>

#include "shell/field_text.h"
#include "stage/picture_node.h"

namespace velmora::monetisation {

using shell::fieldText;

void Adverts::registerNames(stage::Registry& r) {
  r.addField("banerAdd", [this] { return config_.banerAdd; });
  r.addField("intAdd", [this] { return config_.intAdd; });
  r.addField("addNotShow", [this] { return fieldText(state_.addNotShow); });
  r.addField("initAdd", [this] { return fieldText(state_.initAdd); });
  r.addField("banerRec", [this] { return fieldText(state_.banerRec); });
  r.addField("applyScale", [this] { return fieldText(state_.applyScale); });
  r.addField("adIsVisible", [this] { return fieldText(state_.adIsVisible); });
  r.addField("dimensionSofAdd", [this] { return fieldText(state_.dimensionSofAdd); });
  r.addField("gameHeight", [this] { return fieldText(state_.gameHeight); });
  r.addField("gameWidth", [this] { return fieldText(state_.gameWidth); });
  r.addField("wasAppMinimized", [this] { return fieldText(minimized_); });
  r.addFunction("toggleAdVisibility", [this] { toggleAdVisibility(); });
  r.addFunction("showAddFunc", [this] { showAddFunc(); });
}

void Adverts::startService(std::function<void(bool)> onDismissed) {
  platform::AdvertService& ads = ctx_.services.adverts;
  ads.init(config_.banerAdd, /*childDirected=*/true);
  // Makes started() true during the delay, while initAdd is still 0, so a caller that asks first
  // does not start the service twice.
  starting_ = true;
  ads.setListener({[this](int w, int h) { onReceiveAd(w, h); }, [this] { onFailedReceiveAd(); },
                   [this, onDismissed](bool interstitial) {
                     // Dismissals before the service's start are not ours to handle.
                     if (state_.initAdd != 0 && onDismissed) onDismissed(interstitial);
                   }});
  ctx_.stage.animator().after(tuning::kAdServiceStartMs, [this] {
    preloadInterstitialAd();
    ctx_.services.adverts.showSmartBanner();
    state_.initAdd = 1;
    starting_ = false;
  });
}

void Adverts::preloadInterstitialAd() { ctx_.services.adverts.requestInterstitial(config_.intAdd); }

// Shrinks the game's height and moves it down by the banner's height, so its bottom edge stays
// put. With a game height of 600 and a banner of 60, scaleY is 0.9 and y is 60: the game fills 60
// to 600.
void Adverts::squeeze() {
  ctx_.root.scaleY = float((state_.gameHeight - state_.dimensionSofAdd) / state_.gameHeight);
  ctx_.root.y = float(state_.dimensionSofAdd);
}

void Adverts::unsqueeze(float y) {
  ctx_.root.scaleY = 1;
  ctx_.root.y = y;
}

void Adverts::onFailedReceiveAd() {
  // With no banner received, toggleAdVisibility does nothing until onReceiveAd accepts one.
  state_.banerRec = false;
  state_.applyScale = false;
  unsqueeze(0);
}

void Adverts::onReceiveAd(int w, int h) {
  platform::AdvertService& ads = ctx_.services.adverts;
  State& s = state_;
  // A banner with no height that does not span the screen is not a banner to show.
  if (h < 1 && w < ctx_.build.deviceWidth - tuning::kNoBannerMarginPx) {
    // Returning here leaves banerRec and initAdd as they were, so this call does not count as a
    // banner received.
    ads.setBannerVisible(false);
    return;
  }
  if (h > tuning::kSqueezeAboveHeightPx) s.applyScale = true;
  // Turns device pixels into game units, rounded to two decimals: 100 px on a screen 1080 high,
  // with a game height of 600, gives 55.56.
  s.dimensionSofAdd = std::round(double(h) * (double(s.gameHeight) / double(ctx_.build.deviceHeight)) * 100.0) / 100.0;
  if (s.initAdd == 1) {
    if (s.addNotShow) {
      ads.setBannerVisible(false);
    } else if (s.adIsVisible) {
      ads.setBannerVisible(true);
      if (s.applyScale) squeeze();
    }
    s.initAdd = 2;
  } else if (s.addNotShow) {
    s.adIsVisible = false;
    ads.setBannerVisible(false);
    if (s.applyScale) unsqueeze(0);
  } else {
    if (s.adIsVisible) ads.setBannerVisible(true);
    if (s.applyScale) squeeze();
  }
  s.banerRec = true;
}

void Adverts::toggleAdVisibility() {
  State& s = state_;
  // While the banner is held hidden, or before one has arrived, the flag must not flip, or it
  // would no longer match the screen.
  if (s.addNotShow || !s.banerRec) return;
  s.adIsVisible = !s.adIsVisible;
  // When the service reports failure the flag flips back, so the squeeze below follows the state
  // the banner really has.
  if (!ctx_.services.adverts.setBannerVisible(s.adIsVisible)) s.adIsVisible = !s.adIsVisible;
  if (s.adIsVisible && s.applyScale) squeeze();
  if (!s.adIsVisible && s.applyScale) unsqueeze(1);
}

void Adverts::showAddFunc() {
  state_.addNotShow = false;
  if (state_.initAdd != 1) {
    // Set to false so that the toggle turns it to true: the call then shows the banner whatever
    // the flag was before.
    state_.adIsVisible = false;
    toggleAdVisibility();
  }
}

bool Adverts::interstitialCanShow() const { return ctx_.services.adverts.isInterstitialReady() && !minimized_; }

void Adverts::showInterstitial() { ctx_.services.adverts.showInterstitial(); }

void Adverts::showBlackCover() {
  auto black = std::make_shared<stage::Picture>(1, 1, stage::Rgba::hex(0x000000));
  auto cover = std::make_unique<stage::PictureNode>(ctx_.stage, "blackCover", black);
  cover->scaleX = float(state_.gameWidth), cover->scaleY = float(state_.gameHeight);
  // The cover may be gone before the timer fires, so it is held through a NodeRef and removed only
  // if still there. The root is captured as a plain pointer and must outlive the delay.
  stage::NodeRef ref(&ctx_.root.addChild(std::move(cover)));
  stage::Node* root = &ctx_.root;
  ctx_.stage.animator().after(tuning::kBlackCoverMs, [root, ref] {
    if (stage::Node* n = ref.get()) root->removeChild(n);
  });
}

}  // namespace velmora::monetisation
