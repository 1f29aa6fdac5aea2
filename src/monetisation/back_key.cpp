#include "monetisation/back_key.h"

#include "monetisation/tuning.h"
#include "shell/clips.h"

namespace velmora::monetisation {

void BackKey::listen() {
  ctx_.stage.listenKey("onKeyDown", [this](stage::KeyEvent& e) { onKeyDown(e); });
}

void BackKey::onKeyDown(stage::KeyEvent& e) {
  // To consume the key: the device does not act on it and no other listener hears it.
  auto consume = [&e] {
    e.preventDefault();
    e.stopImmediatePropagation();
  };
  // Any key closes an open notice, pop-up or question, first things first.
  if (privacy_.closeIfOpen()) return consume();
  if (promo_.popupShown()) {
    promo_.closeHolder();
    return consume();
  }
  if (question_.shown()) {
    question_.alertNoClick();
    return consume();
  }
  if (e.code != stage::KeyCode::Back) return;
  if (sheet_.shown()) {
    sheet_.xPress();
    return consume();
  }
  if (list_.state().sprite_img_loaded && !ctx_.clips.shown("progressBar")) {
    sheet_.open();
    return consume();
  }
  adverts_.hideForDialog();
  question_.showCustomAlert(std::string(tuning::kExitQuestion), "");
  consume();
}

}  // namespace velmora::monetisation
