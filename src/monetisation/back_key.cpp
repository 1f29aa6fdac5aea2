#include "monetisation/back_key.h"

#include "monetisation/tuning.h"
#include "shell/field_text.h"

namespace velmora::monetisation {

void BackKey::registerNames(stage::Registry& r) {
  r.addField("sprite_img_loaded", [this] { return shell::fieldText(state_.sprite_img_loaded); });
  r.addField("more_url1", [this] { return state_.more_url1; });
  r.addField("more_url2", [this] { return state_.more_url2; });
}

void BackKey::resetForEntry() {
  state_ = {};
  state_.sheetWorkPicture = std::make_unique<stage::Picture>(tuning::kSheetSide, tuning::kSheetSide);
  state_.more_url1 = state_.more_url2 = config_.searchLink();
}

void BackKey::listen() {
  ctx_.stage.listenKey("onKeyDown", [this](stage::KeyEvent& e) { onKeyDown(e); });
}

int BackKey::randomRange(int min, int max) {
  return min + int(ctx_.services.random.uniform() * double(max - min + 1));
}

void BackKey::fetchMoreGames() {
  const int rnd = randomRange(tuning::kRandomMin, tuning::kRandomMax);
  ctx_.services.http.get(config_.more_games_u_r_l + "?rnd=" + std::to_string(rnd), tuning::kFetchTimeoutMs,
                         platform::kTextCapBytes, {nullptr, [](const std::string&) {}, [](const std::string&) {}});
}

void BackKey::onKeyDown(stage::KeyEvent& e) {
  if (e.code != stage::KeyCode::Back) return;
  if (privacy_.closeIfOpen()) {
    e.preventDefault();
    return;
  }
  if (promo_.popupShown()) {
    promo_.closeHolder();  // as its close button does
    e.preventDefault();
  }
}

}  // namespace velmora::monetisation
