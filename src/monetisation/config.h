#pragma once
// The publisher's addresses and ids, set at every entry of the title screen.
#include <string>

#include "monetisation/tuning.h"
#include "shell/shell_context.h"
#include "shell/tuning.h"

namespace velmora::monetisation {

struct PublisherConfig {
  std::string banerAdd, intAdd, devSearchString, thisIDapp, more_games_u_r_l, termsPrivacyUrl, privacyTxt,
      privacyTxt2, GOOGLE_ANALYTICS_TRACKING_ID;
  int startFrame = 1;  // the title screen's number

  static PublisherConfig of(const shell::BuildSettings& b) {
    PublisherConfig c;
    c.banerAdd = b.bannerUnitId;
    c.intAdd = b.interstitialUnitId;
    c.devSearchString = std::string(shell::tuning::kPublisherStoreName);
    c.thisIDapp = b.storeId;
    c.more_games_u_r_l = b.publisherHost + std::string(tuning::kMoreGamesPath);
    c.termsPrivacyUrl = b.publisherHost + std::string(tuning::kPrivacyPath);
    c.privacyTxt = b.publisherHost + std::string(tuning::kStartTextPath);
    c.privacyTxt2 = b.publisherHost + std::string(tuning::kEndTextPath);
    c.GOOGLE_ANALYTICS_TRACKING_ID = b.trackingId;
    return c;
  }
  // The publisher's search page in the store.
  std::string searchLink() const { return std::string(shell::tuning::kPublisherSearchLink) + devSearchString; }
};

}  // namespace velmora::monetisation
