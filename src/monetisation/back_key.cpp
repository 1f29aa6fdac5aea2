// The more-games list and the device's back key. The exit sheet that they feed is built
// on these entry points; until then the list is fetched and the back key closes the
// privacy notice and the promo pop-up, and otherwise is left to the device.
#include "shell/game_root.h"

namespace velmora::shell {

void GameRoot::fetchMoreGames() {
  const int rnd = 111 + int(p_.random.uniform() * (99999 - 111 + 1));
  p_.http.get(more_games_u_r_l + "?rnd=" + std::to_string(rnd), 4000, platform::kTextCapBytes,
              {nullptr, [](const std::string&) {}, [](const std::string&) {}});
}

void GameRoot::onKeyDown(stage::KeyEvent& e) {
  if (e.code != stage::KeyCode::Back) return;
  if (stage::Node* notice = find("termMc"); notice && notice->visible) {
    notice->visible = false;
    e.preventDefault();
    return;
  }
  if (stage::Node* popup = find("xmlImageHolder"); popup && popup->visible) {
    closeHolder();  // as its close button does
    e.preventDefault();
  }
}

}  // namespace velmora::shell
