// The level loading screen before screens 3, 6, 15 and 16: a percentage bar that times the
// interstitial in one of three modes.
#include "monetisation/settings_texts.h"
#include "shell/game_root.h"
#include "stage/picture_node.h"

namespace velmora::shell {

int GameRoot::monetisationMode() const { return monetisation::wholeNumberOf(showCases); }
double GameRoot::loadingSeconds() const { return monetisation::numberOf(loading_time); }

void GameRoot::resetAndStartAtLevel(int level) {
  setVisible("alertMC", false);
  adIsVisible = true;
  toggleAdVisibility();
  addNotShow = true;
  if (stage::Clip* pic = findClip("progressBar.picture")) pic->show(level);
  setVisible("loadedholder", false);
  setVisible("xmlImageHolder", false);
  setVisible("progressBar", true);
  if (stage::Clip* bar = findClip("progressBar.loaderMc")) bar->show(1);
  wasInterShowed = false;
  howMuchAlreadyShowed = -1;
  if (auto* t = dynamic_cast<stage::TextNode*>(find("progressBar.txtPr"))) t->setText("0 %");
  // At most one loading run ticks at a time.
  stopTicking();
  showOnce = true;
  const int mode = monetisationMode();
  if (mode >= 1 && mode <= 3) loadingTick(mode);
}

void GameRoot::advanceBar(int mode) {
  stage::Clip* bar = findClip("progressBar.loaderMc");
  const int q = int(100.0 / loadingSeconds());
  const int n = q + (bar ? bar->pose() : 1);
  if (showOnce) {
    intervalVar = stage_->animator().every(1000, [this, mode] { loadingTick(mode); });
    showOnce = false;
  }
  if (bar) bar->show(n);  // past its last pose the bar stays full
  if (auto* t = dynamic_cast<stage::TextNode*>(find("progressBar.txtPr"))) t->setText(std::to_string(n - 1) + " %");
}

void GameRoot::stopTicking() {
  showOnce = false;
  stage_->animator().cancel(intervalVar);
  intervalVar = 0;
}

void GameRoot::finishLoading() {
  stopTicking();
  setVisible("progressBar", false);
}

void GameRoot::endRunAtOnce() {
  // With no loading time the screen goes at once and a ready interstitial opens now.
  setVisible("progressBar", false);
  interstitialAtOnce();
  stopTicking();
}

void GameRoot::showBlackCover() {
  auto black = std::make_shared<stage::Picture>(1, 1, stage::Rgba::hex(0x000000));
  auto cover = std::make_unique<stage::PictureNode>(*stage_, "blackCover", black);
  cover->scaleX = float(gameWidth), cover->scaleY = float(gameHeight);
  stage::NodeRef ref(&root_->addChild(std::move(cover)));
  stage_->animator().after(500, [this, ref] {
    if (stage::Node* n = ref.get()) root_->removeChild(n);
  });
}

void GameRoot::interstitialAtOnce() {
  if (p_.adverts.isInterstitialReady() && !wasAppMinimized) {
    showBlackCover();
    p_.adverts.showInterstitial();
    wasInterShowed = true;
  }
}

void GameRoot::loadingTick(int mode) {
  const double load = loadingSeconds();
  ++howMuchAlreadyShowed;
  const bool ready = p_.adverts.isInterstitialReady() && !wasAppMinimized;
  if (mode == 2) {
    if (load <= 0) return endRunAtOnce();
    if (howMuchAlreadyShowed >= load) finishLoading();
    if (howMuchAlreadyShowed >= monetisation::numberOf(show_interstitial_at_second) && !wasInterShowed && ready) {
      stopTicking();
      p_.adverts.showInterstitial();
      wasInterShowed = true;
    }
    advanceBar(mode);
  } else if (mode == 1) {
    if (ready && !wasInterShowed) {
      setVisible("progressBar", false);
      showBlackCover();
      p_.adverts.showInterstitial();
      wasInterShowed = true;
      return;
    }
    wasInterShowed = true;  // a run that found none at its first tick does not look again
    if (howMuchAlreadyShowed >= load) finishLoading();
    if (load > 0) advanceBar(mode);
  } else if (mode == 3) {
    if (load <= 0) endRunAtOnce();
  }
}

}  // namespace velmora::shell
