#include "monetisation/privacy_notice.h"

#include "shell/clips.h"

namespace velmora::monetisation {

using stage::PointerType;

void PrivacyNotice::registerNames(stage::Registry& r) {
  r.addField("privacyParents", [this] { return state_.privacyParents; });
  r.addField("privacyPrivacy", [this] { return state_.privacyPrivacy; });
}

void PrivacyNotice::resetAndWire() {
  const shell::Clips& clips = ctx_.clips;
  clips.setVisible("termMc", false);
  // While the notice is open the title under it takes no press: it is read and closed first.
  if (stage::Node* notice = clips.find("termMc")) ctx_.stage.addModal(*notice);
  clips.setVisible("privacyBtn", false);
  auto on = [&](const char* path, const char* handler, std::function<void()> fn) {
    if (stage::Node* b = clips.find(path)) b->listen(PointerType::Down, handler, [fn](stage::PointerEvent&) { fn(); });
  };
  on("privacyBtn", "showPrivacy", [&clips] { clips.setVisible("termMc", true); });
  on("termMc.closeBtn", "temrSClsoe", [&clips] { clips.setVisible("termMc", false); });
  on("termMc.yesBtn", "temrSYes", [&clips] { clips.setVisible("termMc", false); });
  on("termMc.termBtn", "temrSN", [this] { ctx_.services.urls.open(config_.termsPrivacyUrl); });
  state_ = {};
}

void PrivacyNotice::apply() {
  // The notice and its button belong to the title screen: on any other screen they are absent.
  const bool parentsOn = state_.privacyParents == "parents=on", parentsOff = state_.privacyParents == "parents=off";
  const bool privacyOn = state_.privacyPrivacy == "privacy=on", privacyOff = state_.privacyPrivacy == "privacy=off";
  if (!(parentsOn || parentsOff) || !(privacyOn || privacyOff)) return;  // any other pair: unchanged
  // With parents=off, privacy=on shows the notice and privacy=off shows neither; parents=on shows
  // the button alone.
  ctx_.clips.setVisible("termMc", parentsOff && privacyOn);
  ctx_.clips.setVisible("privacyBtn", parentsOn);
}

bool PrivacyNotice::closeIfOpen() {
  if (!ctx_.clips.shown("termMc")) return false;
  ctx_.clips.setVisible("termMc", false);
  return true;
}

}  // namespace velmora::monetisation
