// The game with the real libcurl client against a loopback server that misbehaves, in real
// time: first the three texts misbehave, then (the texts healthy) the five pictures they name.
// Every fetch ends by its time-out at the latest, the remote features stay off, the game goes
// on to its first shop, and no frame of the loop waits on the network.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game/velmora_game.h"
#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "monetisation/tuning.h"
#include "platform/http.h"
#include "support/chaos_bodies.h"
#include "support/closed_port.h"
#include "support/loopback_http_server.h"
#include "support/timed_http.h"

namespace velmora::testing {
namespace {

using std::chrono::milliseconds;
using testsupport::LoopbackHttpServer;

// A frame that waited on a transfer would take the better part of a second (a drip's gap) or
// the whole time-out; a busy machine stays far below this.
constexpr double kLongestFrameMs = 500;

std::string fileText(const std::string& name) {
  std::ifstream in(std::string(VELMORA_SCENARIOS) + "/files/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Serves the misbehaviour at `path` (or somewhere else) and says at which address.
struct Misbehaviour {
  const char* name;
  std::function<std::string(LoopbackHttpServer&, int closedPort, const std::string& path, const std::string& healthy)>
      serve;
};

std::string on(LoopbackHttpServer& server, const std::string& path) { return server.url(path); }

const std::vector<Misbehaviour>& misbehaviours() {
  using S = const std::string&;
  using L = LoopbackHttpServer&;
  const std::size_t overEveryCap = platform::kPictureCapBytes + 1;
  static const std::vector<Misbehaviour> all = {
      {"refused", [](L, int closed, S path, S) { return "http://127.0.0.1:" + std::to_string(closed) + path; }},
      {"status_500", [](L s, int, S path, S) { return s.serveStatus(path, 500, "down"), on(s, path); }},
      {"hangs", [](L s, int, S path, S) { return s.serveHang(path), on(s, path); }},
      {"garbage", [](L s, int, S path, S) { return s.serveBody(path, testsupport::garbage(5000)), on(s, path); }},
      {"over_the_cap_with_a_length",
       [overEveryCap](L s, int, S path, S) { return s.serveFiller(path, overEveryCap, true), on(s, path); }},
      {"over_the_cap_without_a_length",
       [overEveryCap](L s, int, S path, S) { return s.serveFiller(path, overEveryCap, false), on(s, path); }},
      {"endless_chunks",
       [](L s, int, S path, S) { return s.serveEndlessChunks(path, testsupport::garbage(16 * 1024)), on(s, path); }},
      {"drip_one_byte_a_second", [](L s, int, S path, S healthy) { return s.serveTrickle(path, healthy, milliseconds(1000)), on(s, path); }},
      {"gzip_bomb", [](L s, int, S path, S) { return s.serveGzipBomb(path, 64u << 20), on(s, path); }},
      {"redirect_loop", [](L s, int, S path, S) { return s.serveRedirect(path, path), on(s, path); }},
      {"redirect_to_a_file", [](L s, int, S path, S) { return s.serveRedirect(path, "file:///etc/passwd"), on(s, path); }},
      {"picture_that_does_not_decode",
       [](L s, int, S path, S) { return s.serveBody(path, testsupport::pngThatDoesNotDecode(), "image/png"), on(s, path); }},
      {"picture_claiming_60000x60000",
       [](L s, int, S path, S) { return s.serveBody(path, testsupport::pngClaiming(60000, 60000), "image/png"), on(s, path); }},
      {"xml_a_million_deep",
       [](L s, int, S path, S) { return s.serveBody(path, testsupport::nestedXml(1'000'000, true), "application/xml"), on(s, path); }},
      {"xml_as_deep_as_the_cap_allows", [](L s, int, S path, S) {
         return s.serveBody(path, testsupport::nestedXml((platform::kTextCapBytes - 64) / 7, true), "application/xml"), on(s, path);
       }},
  };
  return all;
}

struct Played {
  int code = -1;
  std::string output;
  std::size_t pending = 0;
  double longestPollMs = 0, longestFrameMs = 0;
  long polls = 0;
};

// The game against `host`, in real time, on the scenario.
Played play(const std::string& host, const std::string& script) {
  app::CommandLine cl;
  cl.publisher = host;
  cl.seed = 5;
  app::ServiceSet services = app::makeScriptedServices(cl);
  auto timed = std::make_unique<testsupport::TimedHttp>(std::move(services.http));
  testsupport::TimedHttp& http = *timed;
  services.http = std::move(timed);
  app::VelmoraGame game{services.bundle(), app::buildSettings(800, 600, host), VELMORA_DATA, VELMORA_FONT};
  std::ostringstream out;
  app::ScenarioRunner runner{game, services,
                             app::ScenarioOptions{.scriptDir = VELMORA_SCENARIOS, .realTime = true}, out};
  Played run;
  run.code = runner.runText(script);
  run.output = out.str();
  run.pending = http.pending();
  run.longestPollMs = http.longestPollMs();
  run.longestFrameMs = http.longestGapMs();
  run.polls = http.polls();
  return run;
}

// Past the time-out of every fetch (the pictures start a little after their texts).
const std::string kSettle = "wait " + std::to_string(monetisation::tuning::kFetchTimeoutMs + 700) + "\n";
// No remote feature came on, and the game goes on to its first shop.
const std::string kFallBackAndPlay =
    "expect field xmlImageLoaded false\nexpect field xmlImageLoaded2 false\nexpect field end_img_loaded false\n"
    "expect field sprite_img_loaded false\nexpect visible xmlImageHolder 0\nexpect visible play_more_x 0\n"
    "press playBut\nwait 1000\npress playBut1\nexpect screen level4\n";

void expectCalm(const Played& run, const std::string& what) {
  EXPECT_EQ(run.code, 0) << what << ": " << run.output;
  EXPECT_EQ(run.pending, 0u) << what << ": every fetch ended by its time-out";
  EXPECT_LT(run.longestPollMs, kLongestFrameMs) << what;
  EXPECT_LT(run.longestFrameMs, kLongestFrameMs) << what;
  std::cout << "[ chaos    ] " << what << ": " << run.polls << " polls, longest poll " << run.longestPollMs
            << " ms, longest frame " << run.longestFrameMs << " ms\n";
}

const std::string kStartPath(monetisation::tuning::kStartTextPath), kEndPath(monetisation::tuning::kEndTextPath),
    kListPath(monetisation::tuning::kMoreGamesPath);

// All three texts from one host that misbehaves at each of them.
Played playTexts(const Misbehaviour& m) {
  const testsupport::ClosedPort closed;
  LoopbackHttpServer server;
  std::string host;
  for (const std::string& path : {kStartPath, kEndPath, kListPath}) {
    const std::string address = m.serve(server, closed.port(), path, "parents=on|privacy=on|case=2|load=5");
    host = address.substr(0, address.size() - path.size());
  }
  return play(host, kSettle + kFallBackAndPlay);
}

// Healthy texts on `server` that name five pictures, each served with its misbehaviour
// (promo start, pop-up start, promo end, pop-up end, more-games sheet).
const char* const kPicturePaths[] = {"/chaos/promo_start.png", "/chaos/popup_start.png", "/chaos/promo_end.png",
                                     "/chaos/popup_end.png", "/chaos/sheet.png"};

std::vector<std::string> servePictures(LoopbackHttpServer& server, int closedPort,
                                       const std::vector<const Misbehaviour*>& each) {
  const std::string picture = fileText("popup.png"), sheet = fileText("moregames_sheet.png");
  std::vector<std::string> at;
  for (std::size_t i = 0; i < 5; ++i) at.push_back(each[i]->serve(server, closedPort, kPicturePaths[i], i < 4 ? picture : sheet));
  server.serveBody(kStartPath, "parents=on|privacy=on|case=2|load=5|show=3|small_id=com.chaos.start|small_img=" + at[0] +
                                   "|xml_img_id=com.chaos.pop|img_img_url=" + at[1]);
  server.serveBody(kEndPath, "small_id=com.chaos.end|small_img=" + at[2] + "|xml_img_id=com.chaos.endpop|img_img_url=" + at[3]);
  server.serveBody(kListPath, "<moregames><ids>com.a.one,com.a.two,com.a.three,com.a.four</ids><img>" + at[4] +
                                  "</img></moregames>",
                   "application/xml");
  return at;  // where each picture is
}

// The texts did arrive, so the pictures were asked for.
const std::string kTextsArrived = "expect field start_remote_id com.chaos.start\nexpect field end_remote_id com.chaos.end\n"
                                  "expect field sprite_ids com.a.one,com.a.two,com.a.three,com.a.four\n";

// The five pictures misbehave alike; the healthy texts that name them arrive.
Played playPictures(const Misbehaviour& m) {
  const testsupport::ClosedPort closed;
  LoopbackHttpServer server;
  const auto at = servePictures(server, closed.port(), {&m, &m, &m, &m, &m});
  Played run = play(server.url(""), kSettle + kTextsArrived + kFallBackAndPlay);
  if (at[0].starts_with(server.url(""))) {
    const auto paths = server.requestedPaths();
    for (const char* path : kPicturePaths)
      EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path << " was never asked for";
  }
  return run;
}

const Misbehaviour& named(const std::string& name) {
  for (const Misbehaviour& m : misbehaviours())
    if (name == m.name) return m;
  throw std::logic_error("no misbehaviour " + name);
}

void PrintTo(const Misbehaviour& m, std::ostream* out) { *out << m.name; }

class RealNetworkChaos : public ::testing::TestWithParam<Misbehaviour> {};

TEST_P(RealNetworkChaos, FetchesEndByTheirTimeOutAndNoFrameWaits) {
  const Misbehaviour& m = GetParam();
  expectCalm(playTexts(m), std::string("texts ") + m.name);
  expectCalm(playPictures(m), std::string("pictures ") + m.name);
}

// A whole round, from the title screen to the final screen, in real time, while every picture
// misbehaves in its own way: the round goes as scripted, no picture shows, no poll waits.
TEST(RealNetworkChaosPlaythrough, ARoundPlayedWhileEveryPictureMisbehaves) {
  const testsupport::ClosedPort closed;
  LoopbackHttpServer server;
  servePictures(server, closed.port(),
                {&named("drip_one_byte_a_second"), &named("gzip_bomb"), &named("endless_chunks"),
                 &named("picture_claiming_60000x60000"), &named("hangs")});
  const Played run = play(server.url(""), "include files/playthrough_round1.txt\n" + kTextsArrived +
                                              "expect visible play_more_end 0\nexpect visible xmlImageHolder 0\n"
                                              "expect field xmlImageLoaded false\nexpect field xmlImageLoaded2 false\n"
                                              "expect field end_img_loaded false\nexpect field sprite_img_loaded false\n");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.pending, 0u);
  EXPECT_LT(run.longestPollMs, kLongestFrameMs);
  // The round's frames also hold the game's own work (screen changes): shown, not held to a bound.
  std::cout << "[ chaos    ] a whole round: " << run.polls << " polls, longest poll " << run.longestPollMs
            << " ms, longest frame " << run.longestFrameMs << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(EveryMisbehaviour, RealNetworkChaos, ::testing::ValuesIn(misbehaviours()),
                         [](const ::testing::TestParamInfo<Misbehaviour>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace velmora::testing
