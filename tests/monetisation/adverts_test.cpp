#include <gtest/gtest.h>

#include "platform/desktop/doubles/scripted_adverts.h"
#include "support/game_fixture.h"

namespace velmora::testing {
namespace {

using Adverts = GameFixture;

// The advert service may refuse to change the banner's visibility: the game's own idea of it
// then stays as it was, and the squeeze follows what really shows.
TEST_F(Adverts, ARefusedVisibilityChangeLeavesTheBannerAsItWas) {
  run("ads interstitial ready\nads banner 1066 200\nwait 1100\npress playBut\nwait 1000\npress playBut1\n"
      "wait 3000\nads dismiss interstitial");
  ASSERT_EQ(field("adIsVisible"), "true");
  ASSERT_EQ(field("addNotShow"), "false");
  services.scriptedAds->failVisibilityChanges(true);
  run("call toggleAdVisibility");
  EXPECT_EQ(field("adIsVisible"), "true");
  services.scriptedAds->failVisibilityChanges(false);
  run("call toggleAdVisibility");
  EXPECT_EQ(field("adIsVisible"), "false");
  EXPECT_FALSE(services.scriptedAds->bannerVisible());
}

}  // namespace
}  // namespace velmora::testing
