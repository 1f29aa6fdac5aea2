// The two settings texts fetched at each entry of the title screen, and the privacy notice.
#include "monetisation/settings_texts.h"
#include "shell/game_root.h"

namespace velmora::shell {

using monetisation::parseEndText;
using monetisation::parseStartText;

namespace {
constexpr int kTextTimeoutMs = 4000;
}

void GameRoot::loadPrivacy() {
  p_.http.get(privacyTxt, kTextTimeoutMs, platform::kTextCapBytes,
              {[this](std::string_view chunk) { priacyStringData.append(chunk); },
               [this](const std::string&) { priacyLoadingComplete(); },
               [this](const std::string&) { setupPrivacy(); }});
}

void GameRoot::loadPrivacy2() {
  p_.http.get(privacyTxt2, kTextTimeoutMs, platform::kTextCapBytes,
              {[this](std::string_view chunk) { priacyStringData2.append(chunk); },
               [this](const std::string&) { priacyLoadingComplete2(); }, [](const std::string&) {}});
}

void GameRoot::priacyLoadingComplete() {
  const auto t = parseStartText(priacyStringData);
  if (t.valid) {
    // Taken in order; a missing field ends the reading there, and then the privacy
    // switches are not applied.
    if (t.parents) privacyParents = *t.parents;
    if (t.privacy) privacyPrivacy = *t.privacy;
    if (t.cases) showCases = *t.cases;
    if (t.load) loading_time = *t.load;
    if (t.show) show_interstitial_at_second = *t.show;
    if (t.smallId) start_remote_id = *t.smallId;
    if (t.smallImg) {
      start_remote_img = *t.smallImg;
      laodImage_START(start_remote_img);
    }
    if (t.popupId && t.popupImg) imageReady(*t.popupId, *t.popupImg);
    if (!t.complete) return;
  }
  setupPrivacy();
}

void GameRoot::priacyLoadingComplete2() {
  const auto t = parseEndText(priacyStringData2);
  if (!t.valid) return;
  if (t.smallId) end_remote_id = *t.smallId;
  if (t.smallImg) {
    end_remote_img = *t.smallImg;
    laodImage_END(end_remote_img);
  }
  if (t.popupId && t.popupImg) imageReady2(*t.popupId, *t.popupImg);
}

void GameRoot::setupPrivacy() {
  // The notice and its button belong to the title screen: on any other screen they are absent.
  const bool parents = privacyParents == "parents=on", parentsOff = privacyParents == "parents=off";
  const bool privacy = privacyPrivacy == "privacy=on", privacyOff = privacyPrivacy == "privacy=off";
  if (!(parents || parentsOff) || !(privacy || privacyOff)) return;  // any other pair: unchanged
  const bool notice = parentsOff && privacy;
  const bool button = parents;
  setVisible("termMc", notice);
  setVisible("privacyBtn", button);
}

}  // namespace velmora::shell
