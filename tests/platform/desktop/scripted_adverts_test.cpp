// The advert double must count exactly what the scenarios count and play events back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/doubles/scripted_adverts.h"

namespace velmora::platform {
namespace {

// Drives the advert double the way a scenario would: calls go in, and per-kind counters,
// visibility flags and remembered unit ids come out. The first test follows the counters through a
// mix of calls and a clear, the second sends scripted events back through the listener.
// Interstitial state ties the calls together: showing one has an effect only once it has been
// marked ready, and a dismissal ends it.
TEST(DesktopScriptedAdverts, CountsCallsByKindUntilCleared) {
  ScriptedAdverts adverts;
  adverts.init("house-banner", true);
  adverts.showSmartBanner();
  adverts.setBannerVisible(false);
  adverts.setBannerVisible(true);
  adverts.setBannerVisible(false);
  adverts.requestInterstitial("house-interstitial");
  adverts.showInterstitial();  // not ready: counted, nothing shows
  EXPECT_FALSE(adverts.interstitialShowing());
  adverts.setInterstitialReady(true);
  EXPECT_TRUE(adverts.isInterstitialReady());
  adverts.showInterstitial();
  EXPECT_TRUE(adverts.interstitialShowing());

  EXPECT_EQ(adverts.count("init"), 1);
  // Two calls make this 2: showSmartBanner() and the single setBannerVisible(true). The two
  // setBannerVisible(false) calls make up the hidden count.
  EXPECT_EQ(adverts.count("banner-shown"), 2);
  EXPECT_EQ(adverts.count("banner-hidden"), 2);
  EXPECT_EQ(adverts.count("request-interstitial"), 1);
  EXPECT_EQ(adverts.count("show-interstitial"), 2);
  EXPECT_EQ(adverts.count("anything-else"), 0);
  EXPECT_FALSE(adverts.bannerVisible());
  EXPECT_EQ(adverts.bannerUnitId(), "house-banner");
  EXPECT_TRUE(adverts.childDirected());
  EXPECT_EQ(adverts.lastInterstitialUnitId(), "house-interstitial");

  adverts.clear();
  for (const char* kind :
       {"init", "banner-shown", "banner-hidden", "request-interstitial", "show-interstitial"})
    EXPECT_EQ(adverts.count(kind), 0) << kind;
  EXPECT_EQ(adverts.bannerUnitId(), "house-banner");  // settings outlive a clear
  EXPECT_TRUE(adverts.childDirected());
  // Counting starts again from zero after a clear, so one show gives 1 rather than 3.
  adverts.setBannerVisible(true);
  EXPECT_EQ(adverts.count("banner-shown"), 1);
  EXPECT_TRUE(adverts.bannerVisible());
}

TEST(DesktopScriptedAdverts, DeliversEventsToTheListener) {
  ScriptedAdverts adverts;
  adverts.deliverBanner(1, 1);  // no listener yet: nothing happens, nothing breaks
  adverts.dismiss();

  std::vector<std::string> heard;
  // Starts as true so that the final false can only come from the callback, which proves the
  // double drops its showing state before it calls the listener.
  bool showingWhenDismissed = true;
  adverts.setListener({
      [&](int w, int h) { heard.push_back("banner " + std::to_string(w) + "x" + std::to_string(h)); },
      [&] { heard.push_back("failed"); },
      [&](bool interstitial) {
        heard.push_back(interstitial ? "dismissed" : "banner page closed");
        showingWhenDismissed = adverts.interstitialShowing();
      },
  });
  adverts.setInterstitialReady(true);
  adverts.showInterstitial();
  adverts.deliverBanner(1080, 168);
  adverts.failBanner();
  adverts.dismiss();
  adverts.dismiss(false);

  EXPECT_EQ(heard, (std::vector<std::string>{"banner 1080x168", "failed", "dismissed", "banner page closed"}));
  EXPECT_FALSE(showingWhenDismissed);
  EXPECT_FALSE(adverts.interstitialShowing());
}

}  // namespace
}  // namespace velmora::platform
