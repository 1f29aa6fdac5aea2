#pragma once
// The real game with the grown-up's gate, driven through the scenario runner, and what a
// grown-up does with the card: reads the sum in words and types its answer.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/velmora_game.h"
#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "platform/desktop/doubles/recording_url_opener.h"
#include "shell/game_root.h"
#include "shell/parental_gate.h"
#include "stage/text.h"

namespace velmora::testing {

inline constexpr const char* kMoreGames = "market://search?q=pub:Tarnwick";

// "sixty-two" -> 62; -1 for anything else.
inline int fromWords(const std::string& words) {
  static const std::map<std::string, int> kTens = {{"twenty", 20}, {"thirty", 30}, {"forty", 40}, {"fifty", 50},
                                                   {"sixty", 60},  {"seventy", 70}, {"eighty", 80}, {"ninety", 90}};
  static const std::map<std::string, int> kUnits = {{"one", 1},   {"two", 2},   {"three", 3}, {"four", 4}, {"five", 5},
                                                    {"six", 6},   {"seven", 7}, {"eight", 8}, {"nine", 9}};
  const std::size_t dash = words.find('-');
  const std::string tens = words.substr(0, dash);
  if (!kTens.count(tens)) return -1;
  if (dash == std::string::npos) return kTens.at(tens);
  const std::string units = words.substr(dash + 1);
  return kUnits.count(units) ? kTens.at(tens) + kUnits.at(units) : -1;
}

struct GatedGame {
  explicit GatedGame(std::uint64_t seed, bool gate = true) : services(servicesWithSeed(seed)) {
    shell::BuildSettings settings = app::buildSettings(800, 600, "");
    settings.parentalGate = gate;
    game = std::make_unique<app::VelmoraGame>(services.bundle(), settings, VELMORA_DATA, VELMORA_FONT);
    runner = std::make_unique<app::ScenarioRunner>(*game, services, app::ScenarioOptions{.scriptDir = VELMORA_SCENARIOS},
                                                   out);
  }
  static app::ServiceSet servicesWithSeed(std::uint64_t seed) {
    app::CommandLine cl;
    cl.seed = seed;
    return app::makeScriptedServices(cl);
  }

  // Runs scenario lines; RIGHT stands for typing the card's answer, WRONG for a wrong one
  // (its digits the other way round: never the answer, whose first and last digits differ).
  void run(std::string text) {
    for (const char* word : {"RIGHT", "WRONG"})
      for (std::size_t at; (at = text.find(word)) != std::string::npos;) {
        const std::string answer = std::to_string(sum());
        text.replace(at, std::string(word).size(),
                     typing(word == std::string("RIGHT") ? answer : std::string(answer.rbegin(), answer.rend())));
      }
    out.str("");
    ASSERT_EQ(runner->runText(text), 0) << text << "\n" << out.str();
  }
  std::string text(const std::string& path) const {
    auto* t = dynamic_cast<stage::TextNode*>(game->stage().root().findPath(path));
    return t ? t->text() : std::string("(none)");
  }
  // What a reading grown-up does: works out the sum from its words.
  int sum() const {
    std::istringstream q(text("gateMc.gateQuestion"));
    std::string a, plus, b;
    q >> a >> plus >> b;
    EXPECT_EQ(plus, "plus") << q.str();
    const int x = fromWords(a), y = fromWords(b);
    return x > 0 && y > 0 ? x + y : -1;
  }
  // Presses on the keys of the digits, one line each.
  static std::string typing(const std::string& digits) {
    std::string lines;
    for (char d : digits) lines += std::string("press gateMc.gateKey") + d + "\n";
    return lines;
  }
  bool visible(const std::string& path) const {
    const stage::Node* n = game->stage().root().findPath(path);
    for (const stage::Node* at = n; at; at = at->parent())
      if (!at->visible) return false;
    return n != nullptr;
  }
  bool gateShown() const { return visible("gateMc"); }
  bool asking() const { return visible("gateMc.gateAsk"); }
  bool resting() const { return visible("gateMc.gateRest"); }
  std::vector<std::string> opened() const { return services.recordingUrls->opened(); }

  app::ServiceSet services;
  std::unique_ptr<app::VelmoraGame> game;
  std::ostringstream out;
  std::unique_ptr<app::ScenarioRunner> runner;
};

// The gate alone on a stage of its own: quick enough for hundreds of ten-minute runs.
struct GateAlone {
  struct Opener final : platform::UrlOpener {
    std::vector<std::string> opened;
    void open(const std::string& url) override { opened.push_back(url); }
  };
  // The artwork and the font are loaded once for every run.
  struct Art {
    shell::Assets assets = shell::Assets::load(VELMORA_DATA);
    stage::TtfTextRasterizer text{VELMORA_FONT, 2.0f};
  };

  GateAlone(Art& art, std::uint64_t seed) : random(seed) {
    stage = std::make_unique<stage::Stage>(art.assets.library, registry, art.assets.drawings, &art.text);
    gate = std::make_unique<shell::ParentalGate>(*stage, stage->root(), art.assets.drawings, random);
    urls.setGate(gate.get());
  }
  ~GateAlone() {
    urls.setGate(nullptr);
    gate.reset();
    stage.reset();
  }
  stage::Point centreOf(const std::string& path) {
    const stage::Rect b = stage->root().findPath(path)->stageBounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
  }

  stage::Registry registry;
  std::unique_ptr<stage::Stage> stage;
  platform::SeededRandom random;
  Opener inner;
  shell::GatedUrlOpener urls{inner};
  std::unique_ptr<shell::ParentalGate> gate;
};

}  // namespace velmora::testing
