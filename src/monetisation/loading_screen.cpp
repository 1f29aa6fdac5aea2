#include "monetisation/loading_screen.h"

#include <algorithm>
#include <cmath>

#include "monetisation/settings_texts.h"
#include "monetisation/tuning.h"
#include "shell/clips.h"
#include "shell/field_text.h"

namespace velmora::monetisation {

using shell::fieldText;

void LoadingScreen::registerNames(stage::Registry& r) {
  r.addField("loading_time", [this] { return timing_.loading_time; });
  r.addField("show_interstitial_at_second", [this] { return timing_.show_interstitial_at_second; });
  r.addField("showCases", [this] { return timing_.showCases; });
  r.addField("wasInterShowed", [this] { return fieldText(run_.wasInterShowed); });
  r.addField("howMuchAlreadyShowed", [this] { return fieldText(run_.howMuchAlreadyShowed); });
  r.addField("showOnce", [this] { return fieldText(run_.showOnce); });
}

void LoadingScreen::resetForEntry() {
  stopTicking();
  run_ = {};
  ctx_.clips.show("progressBar.picture", 1);
  ctx_.clips.show("progressBar.loaderMc", 1);
}

void LoadingScreen::startRun(int level) {
  const shell::Clips& clips = ctx_.clips;
  clips.setVisible("alertMC", false);
  adverts_.hideForDialog();  // a banner that was allowed and shown goes
  adverts_.holdHidden();
  clips.show("progressBar.picture", level);
  clips.setVisible("loadedholder", false);
  clips.setVisible("xmlImageHolder", false);
  clips.setVisible("progressBar", true);
  clips.show("progressBar.loaderMc", 1);
  run_.wasInterShowed = false;
  run_.howMuchAlreadyShowed = -1;
  if (stage::TextNode* t = clips.text("progressBar.txtPr")) t->setText("0 %");
  // At most one loading run ticks at a time.
  stopTicking();
  run_.showOnce = true;
  tick(mode());
}

void LoadingScreen::advanceBar(int mode) {
  stage::Clip* bar = ctx_.clips.clip("progressBar.loaderMc");
  const int q = int(100.0 / loadingSeconds());
  const int n = q + (bar ? bar->pose() : 1);
  if (run_.showOnce) {
    run_.intervalVar = ctx_.stage.animator().every(tuning::kLoadingTickMs, [this, mode] { tick(mode); });
    run_.showOnce = false;
  }
  if (bar) bar->show(n);  // past its last pose the bar stays full
  if (stage::TextNode* t = ctx_.clips.text("progressBar.txtPr")) t->setText(std::to_string(n - 1) + " %");
}

void LoadingScreen::stopTicking() {
  run_.showOnce = false;
  ctx_.stage.animator().cancel(run_.intervalVar);
  run_.intervalVar = 0;
}

void LoadingScreen::finish() {
  stopTicking();
  ctx_.clips.setVisible("progressBar", false);
}

void LoadingScreen::interstitialAtOnce() {
  if (!adverts_.interstitialCanShow()) return;
  adverts_.showBlackCover();
  adverts_.showInterstitial();
  run_.wasInterShowed = true;
}

void LoadingScreen::endAtOnce() {
  // The screen goes now and a ready interstitial opens behind the black cover.
  ctx_.clips.setVisible("progressBar", false);
  interstitialAtOnce();
  stopTicking();
}

void LoadingScreen::tick(int mode) {
  const double load = loadingSeconds();
  ++run_.howMuchAlreadyShowed;
  const int shown = run_.howMuchAlreadyShowed;
  switch (mode) {
    case 1:
      if (adverts_.interstitialCanShow() && !run_.wasInterShowed) {
        ctx_.clips.setVisible("progressBar", false);
        adverts_.showBlackCover();
        adverts_.showInterstitial();
        run_.wasInterShowed = true;
        return;
      }
      run_.wasInterShowed = true;  // a run that found none at its first tick does not look again
      if (shown >= load) finish();
      if (load > 0) advanceBar(mode);
      return;
    case 3:
      // The interstitial comes as the loading ends: at once with no loading time, else when
      // the bar has run its time.
      if (load <= 0 || shown >= load) return endAtOnce();
      advanceBar(mode);
      return;
    default:
      if (load <= 0) return endAtOnce();
      if (shown >= load) finish();
      if (shown >= interstitialSecond() && !run_.wasInterShowed && adverts_.interstitialCanShow()) {
        stopTicking();
        adverts_.showInterstitial();
        run_.wasInterShowed = true;
      }
      advanceBar(mode);
      return;
  }
}

void LoadingScreen::onScreenDismissed(bool interstitial) {
  switch (mode()) {
    case 1: {
      // Only an interstitial this run opened brings the loading screen back; the player's
      // return from a banner's page leaves the game as it is.
      if (!interstitial) return;
      ctx_.clips.setVisible("progressBar", true);
      const double load = loadingSeconds();
      double delay = tuning::kBannerAfterRunMs;
      if (run_.howMuchAlreadyShowed < load) delay += (load - run_.howMuchAlreadyShowed) * tuning::kLoadingTickMs;
      if (delay < 0) delay = tuning::kBannerAfterRunMs;
      if (load <= 0) delay = tuning::kBannerAfterNoRunMs;
      ctx_.stage.animator().after(delay, [this] { adverts_.showAddFunc(); });
      run_.howMuchAlreadyShowed = -1;
      // The run starts its ticking again if it had not yet.
      if (run_.intervalVar == 0) run_.showOnce = true;
      tick(1);
      return;
    }
    case 3:
      adverts_.showAddFunc();
      ctx_.clips.setVisible("progressBar", false);
      return;
    default:
      ctx_.clips.setVisible("progressBar", false);
      adverts_.showAddFunc();
      return;
  }
}

}  // namespace velmora::monetisation
