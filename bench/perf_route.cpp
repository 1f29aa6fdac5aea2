#include "perf_route.h"

#include <stdexcept>

namespace velmora::perf {
namespace {

// Both settings texts valid, with promo pictures and pop-ups at start and end: the title
// and the final screen carry everything they can.
const char* kHeader = R"(http settings_start_800x600.txt body "parents=on|privacy=off|case=2|load=5|show=3|small_id=com.tarnwick.bakery|small_img=http://127.0.0.1:9/promo.png|xml_img_id=com.pop.up|img_img_url=http://127.0.0.1:9/pop.png"
http settings_end_800x600.txt body "small_id=com.a.b|small_img=http://127.0.0.1:9/end.png|xml_img_id=com.c.d|img_img_url=http://127.0.0.1:9/endpop.png"
http promo.png file files/popup.png
http pop.png file files/popup.png
http end.png file files/popup.png
http endpop.png file files/popup.png
)";

// Every colour of both panels of a colour shop, each with its panel's buy button (but the one
// left for the studio's pick-up panel).
std::string buyAllColours(const char* left, const char* leftBuy, const char* right, const char* rightBuy,
                          const std::string& leave = "") {
  std::string s;
  for (auto [item, buy] : {std::pair{left, leftBuy}, std::pair{right, rightBuy}})
    for (int k = 1; k <= 8; ++k)
      if (item + std::to_string(k) != leave) s += std::string("press ") + item + std::to_string(k) + "\npress " + buy + "\n";
  return s;
}

const std::string kLevel1Buys = "wait 2000\n" + buyAllColours("one", "okMc1", "len", "okMc2", "len3") + "wait 1200\n";
// The whole facial, played as a child plays it, up to the next button.
const char* kSpaFacial =
    "include files/spa/prep.txt\ninclude files/spa/cycle1_take.txt\ninclude files/spa/cycle1_rest.txt\n"
    "include files/spa/cycle2.txt\ninclude files/spa/cycle3.txt\ninclude files/spa/finish.txt\nwait 1200\n";
// The spa at its busiest: a mask zone going on while the timer runs and the panel is in.
const char* kSpaBusiest =
    "include files/spa/prep.txt\ninclude files/spa/cycle1_take.txt\nmove hitMc8\npress hitMc8\nwait 200\n"
    "call funA10\ncall funA37\nwait 1450\nexpect pose ModelMc1 5\nexpect pose clockMc 2\n";
// The studio at its busiest: every category on her, a lens sparkling, the lenses' panel open.
const char* kStudioBusiest =
    "wait 5100\npress skipBut9\nwait 900\npress but2\npress brow4\npress but3\npress lashes5\n"
    "press but4\npress eyeshade4\npress but5\npress blushes4\npress but6\npress lipsti4\npress but1\n"
    "press les3\nexpect pose finalTxt 5\nwait 1100\npress len3\n";
const std::string kLevel2Buys = "wait 2000\n" + buyAllColours("colr", "okMc3", "li", "okMc4") + "wait 1200\n";

}  // namespace

const std::vector<Leg>& lap() {
  static const std::vector<Leg> legs = {
      {"startPage", "wait 1500\nexpect visible xmlImageHolder 1\npress xmlImageHolder.closebtn\n", "press playBut\n"},
      {"instPage", "wait 1000\n", "press playBut1\n"},
      {"level4",
       "expect visible progressBar 1\nwait 5100\npress b1\npress purchase1\npress c2\npress purchase2\n"
       "press d3\npress purchase3\npress e4\npress purchase4\nwait 1200\n",
       "press nextbtn2\n"},
      {"purchase1", "wait 800\n", "press purbtn1\n"},
      {"level1", kLevel1Buys.c_str(), "press purchaseMc1\nwait 1000\npress skipBut1\n"},
      {"purchase2", "wait 800\n", "press purbtn2\n"},
      {"level2", kLevel2Buys.c_str(), "press purchaseMc2\nwait 1000\npress skipBut2\n"},
      {"purchase3", "wait 800\n", "press purbtn3\n"},
      {"level3",
       "wait 5100\npress skipBut8\nwait 3850\npress f1\npress purchase5\npress g2\npress purchase6\n"
       "press h3\npress purchase7\npress i4\npress purchase8\nwait 1200\n",
       "press nextbtn3\n"},
      {"purchase4", "wait 800\n", "press purbtn4\n"},
      {"level6",
       "wait 3000\npress j1\npress purchase9\npress k2\npress purchase10\npress l3\npress purchase11\n"
       "press m4\npress purchase12\nwait 1200\n",
       "press nextbtn4\n"},
      {"purchase5", "wait 800\n", "press purbtn5\n"},
      {"level5",
       "wait 4700\npress left1\npress purchase13\npress left2\npress purchase14\npress left3\n"
       "press purchase15\npress left4\npress purchase16\nwait 1200\n",
       "press nextbtn5\n"},
      {"purchase6", "wait 800\n", "press purbtn6\n"},
      {"page1", kSpaFacial, "press nextbtn1\n"},
      {"page2", "wait 5100\npress skipBut9\nwait 850\n", "press makebut\n"},
      {"page3", "wait 3000\npress Mcc1\npress Mcc2\npress Mcc3\npress Mcc4\npress Mcc5\npress Mcc6\nwait 1400\n",
       "press showbut\n"},
      {"final", "wait 600\nexpect visible xmlImageHolder 1\npress xmlImageHolder.closebtn\nwait 600\npress saveBut\nwait 500\n",
       "press replayBut\n"},
  };
  return legs;
}

// The busiest state of each screen of the play order, in that order. One line a state:
// a screen that changes gets its row changed or a row added here.
const std::vector<BusyState>& busyStates() {
  static const std::vector<BusyState> states = {
      {"startPage: start pop-up and promo picture", "startPage", "wait 1500\n"},
      {"instPage", "instPage"},
      {"level4 under the loading screen", "level4", "wait 2500\n"},
      {"level4: four palettes bought", "level4"},
      {"purchase1: basket of four", "purchase1"},
      {"level1: 15 colours bought", "level1"},
      {"purchase2: both panels full", "purchase2"},
      {"level2: all 16 colours bought", "level2"},
      {"purchase3: both panels full", "purchase3"},
      {"level3 under the loading screen", "level3", "wait 2500\n"},
      {"level3: sparkles, dream bubble, two picks", "level3",
       "wait 5100\npress skipBut8\nwait 2000\npress f3\npress g5\nexpect pose dreamMc 2\n"},
      {"level3: four palettes bought", "level3"},
      {"purchase4: basket of four", "purchase4"},
      {"level6: four palettes bought", "level6"},
      {"purchase5: basket of four", "purchase5"},
      {"level5: dream bubble open", "level5", "wait 2200\n"},
      {"level5: four racks bought", "level5"},
      {"purchase6: basket of four", "purchase6"},
      {"page1 under the loading screen", "page1", "wait 2500\n"},
      {"page1: a mask zone with the timer and the panel in", "page1", kSpaBusiest},
      {"page2: a full makeup and the lenses' panel open", "page2", kStudioBusiest},
      {"page3: the items revealed on her", "page3", "wait 3000\npress Mcc1\npress Mcc2\npress Mcc3\npress Mcc4\npress Mcc5\nwait 300\n"},
      {"final: end pop-up and promo picture", "final", "wait 600\n"},
      {"final: the rating prompt over it", "final",
       "wait 600\nexpect visible xmlImageHolder 1\npress xmlImageHolder.closebtn\nwait 1000\nexpect rate 1\n", true},
  };
  return states;
}

std::string scriptHeader() { return kHeader; }

std::string lapText() {
  std::string s = scriptHeader();
  for (const Leg& leg : lap()) s += std::string("expect screen ") + leg.screen + "\n" + leg.stay + leg.leave;
  return s + "expect screen startPage\n";
}

std::string stateText(const BusyState& state) {
  std::string s = scriptHeader();
  for (const Leg& leg : lap()) {
    s += std::string("expect screen ") + leg.screen + "\n";
    if (std::string(leg.screen) == state.screen) return s + (state.steps ? state.steps : leg.stay);
    s += std::string(leg.stay) + leg.leave;
  }
  throw std::runtime_error(std::string("no screen ") + state.screen + " in the lap");
}

}  // namespace velmora::perf
