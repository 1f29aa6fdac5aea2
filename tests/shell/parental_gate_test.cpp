// The grown-up's gate: only the card's sum typed and ticked lets an address out; a wrong
// answer rests every link for longer each time; random presses of a child never get through,
// and every other way out opens nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "gated_game.h"

namespace velmora::testing {
namespace {

TEST(ParentalGate, OnlyTheSumTypedAndTickedOpensTheAddress) {
  struct Case {
    const char* what;
    const char* lines;
    int opened;
    bool asking, resting;  // what the card shows afterwards (neither: it is closed)
  };
  const Case cases[] = {
      {"typed and ticked", "RIGHT\npress gateMc.gateOk", 1, false, false},
      {"typed, never ticked", "RIGHT\nwait 5000", 0, true, false},
      {"a slip rubbed out", "press gateMc.gateKey0\npress gateMc.gateDelete\nRIGHT\npress gateMc.gateOk", 1, false,
       false},
      {"a key held long types one digit", "down gateMc.gateKey0\nwait 6000\nup\npress gateMc.gateDelete\nRIGHT\n"
                                          "press gateMc.gateOk", 1, false, false},
      {"a finger slid from key to key types nothing", "down gateMc.gateKey1\nmove gateMc.gateKey2\nup\n"
                                                      "expect text gateMc.gateEntryTxt \"\"", 0, true, false},
      {"one digit more than the answer", "RIGHT\npress gateMc.gateKey0\npress gateMc.gateOk", 0, false, true},
      {"a wrong answer", "WRONG\npress gateMc.gateOk", 0, false, true},
      {"the tick with nothing typed", "press gateMc.gateOk\nwait 1000", 0, true, false},
      {"the close button", "RIGHT\npress gateMc.gateClose\nwait 1000", 0, false, false},
      {"the back key", "RIGHT\nkey back\nwait 1000", 0, false, false},
      {"another key", "key other\nwait 1000", 0, true, false},
      {"taps on the card beside the keys", "tap 100 150\ntap 700 300\ntap 400 555", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GatedGame g(11);
    g.run("wait 100\npress moregames");
    ASSERT_TRUE(g.asking());
    g.run(c.lines);
    EXPECT_EQ(long(g.opened().size()), c.opened);
    if (c.opened) {
      EXPECT_EQ(g.opened().front(), kMoreGames);
    }
    EXPECT_EQ(g.asking(), c.asking);
    EXPECT_EQ(g.resting(), c.resting);
    // Nothing reached the title screen under the card: no question, no sheet, no next screen.
    EXPECT_EQ(g.game->screenLabel(), "startPage");
    g.run("expect visible alertMC 0\nexpect visible loadedholder 0");
  }
}

TEST(ParentalGate, AWrongAnswerRestsEveryLinkUntilARightAnswer) {
  GatedGame g(3);
  g.run("wait 100\npress moregames");
  g.run("WRONG\npress gateMc.gateOk");
  ASSERT_TRUE(g.resting());
  EXPECT_EQ(g.text("gateMc.gateRestTxt"), "That is not the answer.\nLinks out of the game wait 20 seconds.");
  // A tap anywhere takes the card away; every link, not only this one, waits out the rest,
  // and the card says how long is left.
  g.run("tap 400 300");
  EXPECT_FALSE(g.gateShown());
  g.run("wait 19000");
  for (const char* link : {kMoreGames, "market://details?id=com.tarnwick.other"}) {
    g.game->urls()->open(link);
    EXPECT_TRUE(g.resting()) << link;
    EXPECT_EQ(g.text("gateMc.gateRestTxt"),
              "Links wait a while after a wrong answer.\nTry again in 1 second.");
    g.run("key back");
  }
  // Once it is over the card asks again; a second wrong answer in a row rests twice as long.
  g.run("wait 1000\npress moregames");
  ASSERT_TRUE(g.asking());
  g.run("WRONG\npress gateMc.gateOk");
  EXPECT_EQ(g.text("gateMc.gateRestTxt"), "That is not the answer.\nLinks out of the game wait 40 seconds.");
  // A right answer opens the address and makes the next rest the first one again.
  g.run("key back\nwait 40000\npress moregames");
  g.run("RIGHT\npress gateMc.gateOk");
  ASSERT_EQ(g.opened(), std::vector<std::string>{kMoreGames});
  g.run("press moregames");
  g.run("WRONG\npress gateMc.gateOk");
  EXPECT_EQ(g.text("gateMc.gateRestTxt"), "That is not the answer.\nLinks out of the game wait 20 seconds.");
  EXPECT_EQ(g.game->screenLabel(), "startPage");
}

TEST(ParentalGate, EachWrongAnswerInARowRestsTwiceAsLongAsTheOneBeforeUpToAnHour) {
  // The gate alone, so that hours of rests cost little.
  GateAlone::Art art;
  GateAlone g(art, 3);
  const char* const rests[] = {"20 seconds", "40 seconds", "2 minutes", "3 minutes", "6 minutes", "11 minutes",
                               "22 minutes", "43 minutes", "1 hour", "1 hour"};
  const double restMs[] = {20e3, 40e3, 80e3, 160e3, 320e3, 640e3, 1280e3, 2560e3, 3600e3, 3600e3};
  auto press = [&](const std::string& path) {
    const stage::Point p = g.centreOf("gateMc." + path);
    g.stage->pointerMove(p);
    g.stage->pointerDown(p);
    g.stage->pointerUp(p);
  };
  for (std::size_t i = 0; i < std::size(rests); ++i) {
    SCOPED_TRACE(i + 1);
    g.urls.open(kMoreGames);
    ASSERT_FALSE(g.gate->restingUntilMs() > g.stage->nowMs());
    for (const char* key : {"gateKey9", "gateKey9", "gateKey9", "gateOk"}) press(key);  // never an answer
    EXPECT_DOUBLE_EQ(g.gate->restingUntilMs() - g.stage->nowMs(), restMs[i]);
    auto* said = dynamic_cast<stage::TextNode*>(g.stage->root().findPath("gateMc.gateRestTxt"));
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->text(), std::string("That is not the answer.\nLinks out of the game wait ") + rests[i] + ".");
    press("gateClose");
    g.stage->advance(restMs[i]);
  }
  EXPECT_TRUE(g.inner.opened.empty());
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

TEST(ParentalGate, EachShowingAsksANewSumOfThreeDifferentDigitsAndASeedAsksTheSame) {
  auto questions = [](std::uint64_t seed) {
    GatedGame g(seed);
    g.run("wait 100");
    std::vector<std::string> asked;
    std::set<int> answers;
    std::set<char> firstDigits, lastDigits;
    for (int i = 0; i < 400; ++i) {
      g.game->urls()->open(kMoreGames);
      const std::string q = g.text("gateMc.gateQuestion");
      const std::string answer = std::to_string(g.sum());
      EXPECT_EQ(answer.size(), 3u) << q;
      EXPECT_EQ(std::set<char>(answer.begin(), answer.end()).size(), answer.size()) << q << " = " << answer;
      if (!asked.empty()) {
        EXPECT_NE(q, asked.back());
      }
      answers.insert(g.sum());
      lastDigits.insert(answer.back());
      asked.push_back(q);
      g.run("key back");
    }
    EXPECT_GE(std::set<std::string>(asked.begin(), asked.end()).size(), 300u);  // the answer cannot be learnt
    EXPECT_GE(answers.size(), 40u);
    EXPECT_GE(lastDigits.size(), 8u);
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

TEST(ParentalGate, AGrownUpWhoReadsTheCardIsThroughInUnderTenSeconds) {
  // Five seconds to read the sum and work it out, then a key every 0.8 s and the tick.
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE(seed);
    GatedGame g(seed);
    g.run("wait 1200");
    const double pressed = g.game->stage().nowMs();
    g.run("press moregames\nwait 5000");
    std::string typing;
    for (char d : std::to_string(g.sum())) typing += std::string("press gateMc.gateKey") + d + "\nwait 800\n";
    g.run(typing + "press gateMc.gateOk");
    ASSERT_EQ(g.opened(), std::vector<std::string>{kMoreGames});
    EXPECT_LT(g.game->stage().nowMs() - pressed, 10000);
    EXPECT_FALSE(g.gateShown());
  }
}

}  // namespace
}  // namespace velmora::testing
