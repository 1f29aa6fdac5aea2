#include "monetisation/publisher.h"

#include "shell/clips.h"
#include "shell/field_text.h"

namespace velmora::monetisation {

Publisher::Publisher(const shell::ShellContext& ctx)
    : ctx_(ctx),
      privacy_(ctx, config_),
      adverts_(ctx, config_),
      loading_(ctx, adverts_),
      rating_(ctx),
      promo_(ctx, config_, rating_),
      settings_(ctx, config_, privacy_, loading_, promo_),
      moreGames_(ctx, config_),
      sheet_(ctx, config_, moreGames_, adverts_, rating_),
      question_(ctx, [this] { sheet_.xPress(); }),
      backKey_(ctx, privacy_, promo_, question_, sheet_, moreGames_, adverts_) {
  registerNames(ctx.registry);
}

void Publisher::registerNames(stage::Registry& r) {
  privacy_.registerNames(r);
  adverts_.registerNames(r);
  loading_.registerNames(r);
  rating_.registerNames(r);
  promo_.registerNames(r);
  settings_.registerNames(r);
  moreGames_.registerNames(r);
  sheet_.registerNames(r);
  using shell::fieldText;
  r.addField("devSearchString", [this] { return config_.devSearchString; });
  r.addField("thisIDapp", [this] { return config_.thisIDapp; });
  r.addField("more_games_u_r_l", [this] { return config_.more_games_u_r_l; });
  r.addField("termsPrivacyUrl", [this] { return config_.termsPrivacyUrl; });
  r.addField("GOOGLE_ANALYTICS_TRACKING_ID", [this] { return config_.GOOGLE_ANALYTICS_TRACKING_ID; });
  r.addField("startFrame", [this] { return fieldText(config_.startFrame); });
  r.addField("wasCalledHereVariable", [this] { return fieldText(wasCalledHereVariable); });
}

void Publisher::titleEntry() {
  const shell::Clips& clips = ctx_.clips;
  // The addresses and ids of this build.
  config_ = PublisherConfig::of(ctx_.build);
  // The promo fields and downloads, and the loading run.
  promo_.resetPromos();
  loading_.resetForEntry();
  // The exit question's buttons.
  question_.wire();
  // The privacy notice and its button start hidden; the texts are emptied.
  privacy_.resetAndWire();
  settings_.reset();
  promo_.clearPopupFlags();
  // Once per run: the advert timing and state, the rating prompt, the analytics tracker.
  if (!wasCalledHereVariable) {
    loading_.resetTimingForFirstStart();
    adverts_.resetForFirstStart();
    rating_.resetForFirstStart();
    ctx_.services.analytics.createTracker(config_.GOOGLE_ANALYTICS_TRACKING_ID);
    ctx_.services.analytics.sendView("frame " + std::to_string(config_.startFrame));
    wasCalledHereVariable = true;
  }
  // The two settings texts, in the background.
  settings_.fetch();
  promo_.resetPopups();
  // The exit sheet's rate button.
  sheet_.wireRateButton();
  // Once per run: the advert service.
  if (!adverts_.started()) adverts_.startService([this](bool interstitial) { onScreenDismissed(interstitial); });
  for (const char* o : {"progressBar", "loadedholder", "play_more_x"}) clips.setVisible(o, false);
  adverts_.setMinimized(false);
  sheet_.resetForEntry();
  // Keys at application level, then the more-games list.
  backKey_.listen();
  moreGames_.resetAndFetch();
}

void Publisher::onScreenDismissed(bool interstitial) {
  if (interstitial) adverts_.preloadInterstitialAd();
  loading_.onScreenDismissed(interstitial);
}

void Publisher::finalScreenOverlays() {
  adverts_.toggleAdVisibility();
  adverts_.holdHidden();
  for (const char* o : {"progressBar", "loadedholder", "alertMC"}) ctx_.clips.setVisible(o, false);
}

void Publisher::finalScreenPromo() {
  promo_.showEndPromo();
  promo_.showPopUp();
}

}  // namespace velmora::monetisation
