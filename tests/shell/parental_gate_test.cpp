// The grown-up's gate: only the right number held for three seconds lets an address out;
// random presses of a child never do, and every other way out opens nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "app/scenario/runner.h"
#include "app/service_set.h"
#include "app/game/velmora_game.h"
#include "platform/desktop/doubles/recording_url_opener.h"
#include "stage/text.h"

namespace velmora::testing {
namespace {

constexpr const char* kMoreGames = "market://search?q=pub:Tarnwick";

struct GatedGame {
  explicit GatedGame(std::uint64_t seed, bool gate = true) : services(servicesWithSeed(seed)) {
    shell::BuildSettings settings = app::buildSettings(800, 600, "");
    settings.parentalGate = gate;
    game = std::make_unique<app::VelmoraGame>(services.bundle(), settings, VELMORA_DATA, VELMORA_FONT);
    runner = std::make_unique<app::ScenarioRunner>(*game, services, app::ScenarioOptions{}, out);
  }
  static app::ServiceSet servicesWithSeed(std::uint64_t seed) {
    app::CommandLine cl;
    cl.seed = seed;
    return app::makeScriptedServices(cl);
  }

  // Runs scenario lines, with RIGHT and WRONG standing for the gate's right and a wrong number.
  void run(std::string text) {
    for (const char* word : {"RIGHT", "WRONG"})
      for (std::size_t at; (at = text.find(word)) != std::string::npos;)
        text.replace(at, std::string(word).size(), button(word == std::string("RIGHT")));
    out.str("");
    ASSERT_EQ(runner->runText(text), 0) << text << "\n" << out.str();
  }
  std::string text(const std::string& path) const {
    auto* t = dynamic_cast<stage::TextNode*>(game->stage().root().findPath(path));
    return t ? t->text() : std::string("(none)");
  }
  // What a reading grown-up does: works out the sum in words and finds it among the numbers.
  int sum() const {
    static const std::map<std::string, int> kWords = {{"two", 2}, {"three", 3}, {"four", 4}, {"five", 5},
                                                      {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}};
    std::istringstream q(text("gateMc.gateQuestion"));
    std::string a, plus, b;
    q >> a >> plus >> b;
    EXPECT_EQ(plus, "plus") << q.str();
    return kWords.count(a) && kWords.count(b) ? kWords.at(a) + kWords.at(b) : -1;
  }
  std::vector<int> numbers() const {
    std::vector<int> n;
    for (int i = 1; i <= 4; ++i) n.push_back(std::stoi(text("gateMc.gateAnswer" + std::to_string(i) + ".numberTxt")));
    return n;
  }
  std::string button(bool right) const {
    const std::vector<int> n = numbers();
    for (int i = 0; i < 4; ++i)
      if ((n[std::size_t(i)] == sum()) == right) return "gateMc.gateAnswer" + std::to_string(i + 1);
    return "(no such number)";
  }
  bool gateShown() const {
    const stage::Node* n = game->stage().root().findPath("gateMc");
    return n && n->visible;
  }
  std::vector<std::string> opened() const { return services.recordingUrls->opened(); }

  app::ServiceSet services;
  std::unique_ptr<app::VelmoraGame> game;
  std::ostringstream out;
  std::unique_ptr<app::ScenarioRunner> runner;
};

TEST(ParentalGate, OnlyTheRightNumberHeldForThreeSecondsOpensTheAddress) {
  struct Case {
    const char* what;
    const char* lines;
    int opened;
    bool gateStays;
  };
  const Case cases[] = {
      {"held three seconds", "down RIGHT\nwait 3000\nup", 1, false},
      {"let go a moment early", "down RIGHT\nwait 2950\nup\nwait 3000", 0, true},
      {"slid off while held", "down RIGHT\nwait 1000\nmove 400 570\nwait 3000\nup", 0, true},
      {"slid off and back on", "down RIGHT\nwait 1000\nmove 400 570\nmove RIGHT\nwait 3000\nup", 0, true},
      {"two short holds add up to nothing", "down RIGHT\nwait 1600\nup\ndown RIGHT\nwait 1600\nup", 0, true},
      {"a tap", "press RIGHT\nwait 4000", 0, true},
      {"a wrong number held", "down WRONG\nwait 3000\nup", 0, false},
      {"the close button", "press gateMc.gateClose\nwait 3000", 0, false},
      {"the back key", "key back\nwait 3000", 0, false},
      {"another key", "key other\nwait 3000", 0, true},
      {"the back key while holding", "down RIGHT\nwait 2000\nkey back\nwait 2000\nup", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GatedGame g(11);
    g.run("wait 100\npress moregames");
    ASSERT_TRUE(g.gateShown());
    g.run(c.lines);
    EXPECT_EQ(long(g.opened().size()), c.opened);
    if (c.opened) {
      EXPECT_EQ(g.opened().front(), kMoreGames);
    }
    EXPECT_EQ(g.gateShown(), c.gateStays);
    // Nothing reached the title screen under the card: no question, no sheet, no next screen.
    EXPECT_EQ(g.game->screenLabel(), "startPage");
    g.run("expect visible alertMC 0\nexpect visible loadedholder 0");
  }
}

TEST(ParentalGate, AChildsRandomPressesNeverGetThrough) {
  // Presses anywhere on the stage, held up to a second; a closed card is asked again at once.
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    GatedGame g(seed);
    g.run("wait 100");
    std::mt19937 rng(seed);
    stage::Stage& st = g.game->stage();
    int asked = 0;
    for (int i = 0; i < 1000; ++i) {
      if (!g.gateShown()) {
        g.game->urls()->open(kMoreGames);
        ++asked;
      }
      const stage::Point p{float(rng() % 800), float(rng() % 600)};
      st.pointerMove(p);
      st.pointerDown(p);
      st.advance(double(rng() % 1000));
      st.pointerUp(st.pointer());
      st.advance(double(rng() % 300));
    }
    EXPECT_TRUE(g.opened().empty()) << g.opened().size() << " opened, the first " << g.opened().front();
    EXPECT_GE(asked, 2);  // the close button was hit, and the card came back
    EXPECT_EQ(g.game->screenLabel(), "startPage");
  }
}

TEST(ParentalGate, EveryQuestionHasItsSumOnOneOfFourNumbersNoButtonIsAGoodGuessAndASeedAsksTheSame) {
  auto questions = [](std::uint64_t seed) {
    GatedGame g(seed);
    g.run("wait 100");
    std::vector<std::string> asked;
    std::set<int> sums;
    std::map<long, int> answerOn;  // button -> how often the sum was on it
    const int asks = 400;
    for (int i = 0; i < asks; ++i) {
      g.game->urls()->open(kMoreGames);
      const std::vector<int> n = g.numbers();
      EXPECT_EQ(std::set<int>(n.begin(), n.end()).size(), 4u) << g.text("gateMc.gateQuestion");
      EXPECT_EQ(std::count(n.begin(), n.end(), g.sum()), 1) << g.text("gateMc.gateQuestion");
      sums.insert(g.sum());
      ++answerOn[std::find(n.begin(), n.end(), g.sum()) - n.begin()];
      asked.push_back(g.text("gateMc.gateQuestion"));
      g.run("key back");
    }
    EXPECT_GE(sums.size(), 10u);  // the sums vary: the answer cannot be learnt
    // A child who always holds the same button gets through about one card in four, not more.
    for (long b = 0; b < 4; ++b) {
      EXPECT_GE(answerOn[b], asks / 4 * 2 / 3) << "button " << b + 1;
      EXPECT_LE(answerOn[b], asks / 4 * 4 / 3) << "button " << b + 1;
    }
    return asked;
  };
  EXPECT_EQ(questions(5), questions(5));
  EXPECT_NE(questions(5), questions(6));
}

TEST(ParentalGate, WithoutItEveryAddressGoesStraightOut) {
  GatedGame g(11, false);
  g.run("wait 100\npress moregames\nexpect exists gateMc 0");
  ASSERT_EQ(g.opened().size(), 1u);
  EXPECT_EQ(g.opened().front(), kMoreGames);
}

}  // namespace
}  // namespace velmora::testing
