/*
 * Fetches two texts, gathers each chunk by chunk in its own buffer, then parses it and passes the
 * values to the privacy notice, the loading timing and the promo pictures. The buffers are only
 * appended to here, so reset() has to come before each fetch(), or a new text would be joined to
 * the old one.
 */
#include "monetisation/settings.h"

#include "monetisation/settings_texts.h"
#include "monetisation/tuning.h"

namespace velmora::monetisation {

void SettingsTexts::registerNames(stage::Registry& r) {
  r.addField("priacyStringData", [this] { return state_.priacyStringData; });
  r.addField("priacyStringData2", [this] { return state_.priacyStringData2; });
  r.addField("privacyTxt", [this] { return config_.privacyTxt; });
  r.addField("privacyTxt2", [this] { return config_.privacyTxt2; });
}

void SettingsTexts::fetch() {
  platform::HttpClient& http = ctx_.services.http;
  // A failed fetch still applies the privacy notice, with the switches it already holds; chunks
  // received before the failure are not parsed.
  http.get(config_.privacyTxt, tuning::kFetchTimeoutMs, platform::kTextCapBytes,
           {[this](std::string_view chunk) { state_.priacyStringData.append(chunk); },
            [this](const std::string&) { priacyLoadingComplete(); },
            [this](const std::string&) { privacy_.apply(); }});
  // Nothing waits for this text, so its failure needs no answer.
  http.get(config_.privacyTxt2, tuning::kFetchTimeoutMs, platform::kTextCapBytes,
           {[this](std::string_view chunk) { state_.priacyStringData2.append(chunk); },
            [this](const std::string&) { priacyLoadingComplete2(); }, [](const std::string&) {}});
}

void SettingsTexts::priacyLoadingComplete() {
  const StartText t = parseStartText(state_.priacyStringData);
  if (t.valid) {
    // Taken in order; a missing field ends the reading there, and then the privacy
    // switches are not applied.
    if (t.parents) privacy_.setParents(*t.parents);
    if (t.privacy) privacy_.setPrivacy(*t.privacy);
    LoadingScreen::Timing& timing = loading_.timing();
    if (t.cases) timing.showCases = *t.cases;
    if (t.load) timing.loading_time = *t.load;
    if (t.show) timing.show_interstitial_at_second = *t.show;
    if (t.smallId) promo_.setStartPromo(*t.smallId, t.smallImg);
    // The pop-up needs both id and address, while the start promo above is set from its id alone,
    // with the address still optional.
    if (t.popupId && t.popupImg) promo_.imageReady(*t.popupId, *t.popupImg);
    if (!t.complete) return;
  }
  privacy_.apply();
}

void SettingsTexts::priacyLoadingComplete2() {
  const EndText t = parseEndText(state_.priacyStringData2);
  if (!t.valid) return;
  if (t.smallId) promo_.setEndPromo(*t.smallId, t.smallImg);
  if (t.popupId && t.popupImg) promo_.imageReady2(*t.popupId, *t.popupImg);
}

}  // namespace velmora::monetisation
