#pragma once
// The publisher's shell around the game: settings texts, the privacy notice, adverts and the
// level loading screen, promo pictures and the rating prompt, the back key and the analytics
// views. It touches the game through the shell's hooks only.
#include "monetisation/adverts.h"
#include "monetisation/back_key.h"
#include "monetisation/config.h"
#include "monetisation/exit_question.h"
#include "monetisation/exit_sheet.h"
#include "monetisation/more_games.h"
#include "monetisation/loading_screen.h"
#include "monetisation/privacy_notice.h"
#include "monetisation/promo.h"
#include "monetisation/rating.h"
#include "monetisation/settings.h"
#include "shell/shell_context.h"

namespace velmora::monetisation {

class Publisher final : public shell::PublisherHooks {
 public:
  explicit Publisher(const shell::ShellContext& ctx);

  void titleEntry() override;
  void startLoadingRun(int level) override { loading_.startRun(level); }
  void finalScreenOverlays() override;
  void finalScreenPromo() override;
  void hideStartPromo() override { promo_.hideStartPromo(); }
  void lifecycle(bool background) override { adverts_.setMinimized(background); }

 private:
  void registerNames(stage::Registry& r);
  void onScreenDismissed(bool interstitial);

  const shell::ShellContext& ctx_;
  PublisherConfig config_;
  PrivacyNotice privacy_;
  Adverts adverts_;
  LoadingScreen loading_;
  RatingPrompt rating_;
  PromoPictures promo_;
  SettingsTexts settings_;
  MoreGamesList moreGames_;
  ExitSheet sheet_;
  ExitQuestion question_;
  BackKey backKey_;
  bool wasCalledHereVariable = false;  // the first start of this run is done
};

}  // namespace velmora::monetisation
