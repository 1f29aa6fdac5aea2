#pragma once
// The mobile advertising service. Every request is child-directed; nothing identifies the
// child. Events come back through the listener, on the game thread.
#include <functional>
#include <string>

namespace velmora::platform {

struct AdvertListener {
  std::function<void(int widthPx, int heightPx)> onReceiveAd;  // banner arrived (device pixels)
  std::function<void()> onFailedReceiveAd;                      // banner failed
  std::function<void(bool interstitial)> onScreenDismissed;     // an advert screen closed
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual void init(const std::string& bannerUnitId, bool childDirected) = 0;
  virtual void setListener(AdvertListener listener) = 0;
  virtual void requestInterstitial(const std::string& unitId) = 0;
  virtual bool isInterstitialReady() const = 0;
  virtual void showInterstitial() = 0;
  virtual void showSmartBanner() = 0;  // at the top of the screen
  // False when the service could not change the banner's visibility.
  virtual bool setBannerVisible(bool visible) = 0;
  virtual bool bannerVisible() const = 0;
  virtual void poll(double nowMs) = 0;  // moves latency timers on (desktop network)
};

}  // namespace velmora::platform
