// The whole game played twice from the launch while one of the addresses it fetches answers
// badly. Whatever the answer, the game goes the same way, and every remote feature ends up as
// it does when that fetch simply fails. Each address has the healthy answers it depends on
// (the texts that name it); everything else is left unanswered, as in the plain playthrough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/velmora_game.h"
#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "platform/desktop/doubles/recording_analytics.h"
#include "platform/desktop/doubles/recording_rating_prompt.h"
#include "platform/desktop/doubles/recording_url_opener.h"
#include "platform/http.h"
#include "platform/http/scripted_http.h"
#include "shell/clips.h"
#include "support/chaos_bodies.h"

namespace velmora::testing {
namespace {

using testsupport::garbage;
using testsupport::nestedXml;
using testsupport::pngClaiming;

std::string fileText(const std::string& name) {
  std::ifstream in(std::string(VELMORA_SCENARIOS) + "/files/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One fetched address: the end of it the double matches, its healthy answer, and the healthy
// texts that must answer for the game to ask for it at all.
struct Address {
  const char* name;
  std::string suffix;
  std::string healthy;
  std::vector<std::pair<std::string, std::string>> needs;
};

const std::string kHost = "http://pub.chaos.test";
const std::string kStartText = "parents=on|privacy=on|case=2|load=5|show=3|small_id=com.chaos.start|small_img=" +
                               kHost + "/chaos/promo_start.png|xml_img_id=com.chaos.pop|img_img_url=" + kHost +
                               "/chaos/popup_start.png";
const std::string kEndText = "small_id=com.chaos.end|small_img=" + kHost + "/chaos/promo_end.png|xml_img_id=com.chaos.endpop|img_img_url=" +
                             kHost + "/chaos/popup_end.png";
const std::string kList = "<moregames><ids>com.a.one,com.a.two,com.a.three,com.a.four</ids><img>" + kHost +
                          "/chaos/sheet.png</img></moregames>";

std::vector<Address> addresses() {
  const std::string picture = fileText("popup.png"), sheet = fileText("moregames_sheet.png");
  const std::pair<std::string, std::string> start{"settings_start_800x600.txt", kStartText},
      end{"settings_end_800x600.txt", kEndText}, list{"qelt-Velmora", kList};
  return {
      {"start settings text", start.first, start.second, {}},
      {"end settings text", end.first, end.second, {}},
      {"more-games list", list.first, list.second, {}},
      {"more-games sprite sheet", "/chaos/sheet.png", sheet, {list}},
      {"start promo picture", "/chaos/promo_start.png", picture, {start}},
      {"start pop-up picture", "/chaos/popup_start.png", picture, {start}},
      {"end promo picture", "/chaos/promo_end.png", picture, {end}},
      {"end pop-up picture", "/chaos/popup_end.png", picture, {end}},
  };
}

// How the address answers; given its healthy answer.
struct Outcome {
  const char* name;
  std::function<void(platform::ScriptedHttp&, const std::string& suffix, const std::string& healthy)> apply;
};

const std::vector<Outcome>& outcomes() {
  using platform::ScriptedHttp;
  using S = const std::string&;
  constexpr std::size_t kOverEveryCap = platform::kPictureCapBytes + 1;
  static const std::vector<Outcome> all = {
      {"hangs to the time-out", [](ScriptedHttp& h, S s, S) { h.addHang(s); }},
      {"garbage", [](ScriptedHttp& h, S s, S) { h.addBody(s, garbage(5000)); }},
      // Refused from its length, before a byte is handed over.
      {"a body over the cap with a length", [](ScriptedHttp& h, S s, S) { h.addBody(s, std::string(kOverEveryCap, 'x')); }},
      {"an endless chunked body", [](ScriptedHttp& h, S s, S) { h.addStream(s, garbage(64 * 1024), 1); }},
      {"a drip of one byte a second", [](ScriptedHttp& h, S s, S healthy) { h.addStream(s, healthy.substr(0, 1), 1000); }},
      // What the client hands over while it inflates a small body into zeros without end.
      {"a gzip bomb", [](ScriptedHttp& h, S s, S) { h.addStream(s, std::string(256 * 1024, '\0'), 1); }},
      {"the whole body, then a stall to the time-out", [](ScriptedHttp& h, S s, S healthy) { h.addStream(s, healthy, 3000); }},
      {"a picture that does not decode",
       [](ScriptedHttp& h, S s, S) { h.addBody(s, testsupport::pngThatDoesNotDecode()); }},
      {"a picture claiming 60000x60000", [](ScriptedHttp& h, S s, S) { h.addBody(s, pngClaiming(60000, 60000)); }},
      {"XML nested a million deep", [](ScriptedHttp& h, S s, S) { h.addBody(s, nestedXml(1'000'000, true)); }},
      {"XML nested as deep as the cap allows",
       [](ScriptedHttp& h, S s, S) { h.addBody(s, nestedXml((platform::kTextCapBytes - 64) / 7, true)); }},
      {"XML nested deep and never closed",
       [](ScriptedHttp& h, S s, S) { h.addBody(s, nestedXml((platform::kTextCapBytes - 64) / 3, false)); }},
  };
  return all;
}

// What a run leaves that a player, a parent or the publisher could tell apart.
struct Seen {
  int code = -1;
  std::string output;
  std::vector<std::string> title, fields, views, opened, saved;  // title: its publisher clips
  int ratePrompts = 0;
  std::size_t requests = 0;
  double wallMs = 0;
};

const char* const kFields[] = {
    "privacyParents", "privacyPrivacy", "showCases", "loading_time", "show_interstitial_at_second",
    "start_remote_id", "start_remote_img", "end_remote_id", "end_remote_img", "end_img_loaded",
    "xmlClickLink", "xmlClickLink2", "xmlImageUrl", "xmlImageUrl2", "xmlImageLoaded", "xmlImageLoaded2",
    "sprite_img_loaded", "sprite_ids", "shoulItShowRate"};

Seen play(const Address& address, const std::function<void(platform::ScriptedHttp&)>& answer) {
  app::CommandLine cl;
  cl.seed = 5;
  app::ServiceSet services = app::makeScriptedServices(cl);
  app::VelmoraGame game{services.bundle(), app::buildSettings(800, 600, ""), VELMORA_DATA, VELMORA_FONT};
  for (const auto& [suffix, body] : address.needs) services.scriptedHttp->addBody(suffix, body);
  answer(*services.scriptedHttp);
  std::ostringstream out;
  app::ScenarioRunner runner{game, services, app::ScenarioOptions{.scriptDir = VELMORA_SCENARIOS}, out};
  Seen seen;
  const auto start = std::chrono::steady_clock::now();
  // First every fetch of the launch settles on the title screen (the time-out is 4 s); the
  // second round's fetches then answer while the game is played.
  seen.code = runner.runText("wait 4100\n");
  const shell::Clips clips(game.stage());
  for (const char* path : {"play_more_x", "xmlImageHolder", "privacyBtn", "termMc"})
    seen.title.push_back(std::string(path) + (clips.shown(path) ? " shown" : " hidden"));
  if (seen.code == 0) seen.code = runner.runText("include full_playthrough.txt\n");
  seen.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  seen.output = out.str();
  for (const char* name : kFields) seen.fields.push_back(std::string(name) + "=" + game.field(name).value_or("(none)"));
  seen.views = services.recordingAnalytics->views();
  seen.opened = services.recordingUrls->opened();
  seen.saved = services.recordingSave->jpegNames();
  seen.ratePrompts = services.recordingRating->timesShown();
  seen.requests = services.scriptedHttp->requested().size();
  return seen;
}

void PrintTo(const Address& address, std::ostream* out) { *out << address.name; }

class NetworkChaos : public ::testing::TestWithParam<Address> {};

TEST_P(NetworkChaos, TheGameGoesTheSameWayAndFallsBackAsForAFailedFetch) {
  const Address& address = GetParam();
  const Seen failed = play(address, [&](platform::ScriptedHttp& h) { h.addFailure(address.suffix); });
  ASSERT_EQ(failed.code, 0) << "the playthrough with the fetch failing: " << failed.output;
  // A failed fetch leaves every remote feature off.
  for (const char* flag : {"end_img_loaded", "xmlImageLoaded", "xmlImageLoaded2", "sprite_img_loaded"}) {
    EXPECT_NE(std::find(failed.fields.begin(), failed.fields.end(), std::string(flag) + "=false"), failed.fields.end())
        << flag;
  }
  // The address is really asked for: its healthy answer shows in the run.
  const Seen healthy = play(address, [&](platform::ScriptedHttp& h) { h.addBody(address.suffix, address.healthy); });
  EXPECT_TRUE(healthy.code != 0 || healthy.title != failed.title || healthy.fields != failed.fields)
      << "the healthy answer changed nothing";
  for (const Outcome& outcome : outcomes()) {
    SCOPED_TRACE(std::string(address.name) + " answers with " + outcome.name);
    const Seen seen = play(address, [&](platform::ScriptedHttp& h) { outcome.apply(h, address.suffix, address.healthy); });
    EXPECT_EQ(seen.code, 0) << seen.output;
    EXPECT_EQ(seen.title, failed.title);
    EXPECT_EQ(seen.fields, failed.fields);
    EXPECT_EQ(seen.views, failed.views) << "the same screens, in the same order";
    EXPECT_EQ(seen.opened, failed.opened);
    EXPECT_EQ(seen.saved, failed.saved);
    EXPECT_EQ(seen.ratePrompts, failed.ratePrompts);
    EXPECT_EQ(seen.requests, failed.requests) << "no fetch retried, none left out";
    std::cout << "[ chaos    ] " << address.name << " / " << outcome.name << ": " << int(seen.wallMs)
              << " ms (failing fetch " << int(failed.wallMs) << " ms)\n";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFetchedAddress, NetworkChaos, ::testing::ValuesIn(addresses()),
                         [](const ::testing::TestParamInfo<Address>& param) {
                           std::string name;
                           for (const char c : std::string(param.param.name)) name += std::isalnum(c) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace velmora::testing
