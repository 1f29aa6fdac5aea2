#pragma once
// Advert service double. It counts calls by kind, and the test plays the advert network:
// it says when an interstitial is ready and delivers banner and dismissal events.
//
// Counter keys: "init", "request-interstitial", "show-interstitial", "banner-shown"
// (showSmartBanner and setBannerVisible(true)), "banner-hidden" (setBannerVisible(false)).
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adverts.h"

namespace velmora::platform {

class ScriptedAdverts final : public AdvertService {
 public:
  void init(const std::string& bannerUnitId, bool childDirected) override;
  void setListener(AdvertListener listener) override;
  void requestInterstitial(const std::string& unitId) override;
  bool isInterstitialReady() const override { return interstitialReady_; }
  // Counted even when nothing is ready; then it shows nothing.
  void showInterstitial() override;
  void showSmartBanner() override;
  bool setBannerVisible(bool visible) override;
  void failVisibilityChanges(bool fail) { failVisibility_ = fail; }
  bool bannerVisible() const override { return bannerVisible_; }
  void poll(double nowMs) override;

  // --- the test's side ---
  int count(std::string_view kind) const;
  void clear();  // counters only; readiness, visibility and init settings stay

  // Readiness stays as set until the test changes it (showing does not use it up).
  void setInterstitialReady(bool ready) { interstitialReady_ = ready; }
  bool interstitialShowing() const { return interstitialShowing_; }

  void deliverBanner(int widthPx, int heightPx);  // listener.onReceiveAd
  void failBanner();                              // listener.onFailedReceiveAd
  void dismiss(bool interstitial = true);         // closes the advert screen, onScreenDismissed
  // A standing answer to every banner request, given on the poll after the request.
  struct BannerAnswer {
    bool fail = false;
    int widthPx = 0, heightPx = 0;
  };
  void answerBannerRequests(BannerAnswer answer) { bannerAnswer_ = answer; }

  const std::string& bannerUnitId() const { return bannerUnitId_; }
  bool childDirected() const { return childDirected_; }
  const std::string& lastInterstitialUnitId() const { return lastInterstitialUnitId_; }
  double lastPollMs() const { return lastPollMs_; }

 private:
  void countCall(const char* kind) { ++counts_[kind]; }

  std::map<std::string, int, std::less<>> counts_;
  AdvertListener listener_;
  std::string bannerUnitId_;
  std::string lastInterstitialUnitId_;
  bool childDirected_ = false;
  bool interstitialReady_ = false;
  bool interstitialShowing_ = false;
  bool bannerVisible_ = false;
  double lastPollMs_ = 0.0;
  std::optional<BannerAnswer> bannerAnswer_;
  bool bannerRequested_ = false;
  bool failVisibility_ = false;
};

}  // namespace velmora::platform
