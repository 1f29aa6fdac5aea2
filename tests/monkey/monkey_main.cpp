// The monkey: a seeded stream of presses on random points and on whatever can be pressed,
// drags, moves, keys, trips to the background and advert events, over every screen. As it
// runs it checks that nothing throws, that the stage's handlers, timers and tweens stay
// bounded, that the network is only polled, and that the game never sits for a minute with
// nothing a finger could press. When the stream ends the same game is steered on to the final
// screen, replayed, and a whole round is played from the title as a child would.
//
//   velmora_monkey [--seed N]... [--events N] [--save-dir DIR] [--blind 1]
//
// --blind hides the whole game after its launch, which the freeze detector must call frozen.
// Exit 0 when every stream held, 1 with the seed, the event and what broke otherwise.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/game/screen_table.h"
#include "monkey/monkey_game.h"
#include "platform/desktop/doubles/scripted_adverts.h"
#include "platform/http/scripted_http.h"
#include "platform/sound/doubles/recording_sound.h"

namespace velmora::monkey {
namespace {

using stage::Node;
using stage::Point;
using stage::PointerType;

// A minute of virtual time with nothing to press is a frozen game.
constexpr double kFreezeMs = 60000;
// What a live stage may hold at most, some five times the most any screen was seen to hold
// (about 220 nodes, 45 pointer handlers, one key handler, 3 timers, 15 tweens): a game of a
// few hundred events that leaks one a press runs past these.
constexpr std::size_t kMaxListeners = 250, kMaxTimers = 40, kMaxTweens = 120, kMaxKeyListeners = 8,
                      kMaxNodes = 2000, kMaxPendingRequests = 20;

// Known-good stretches of play from the launch, so that streams also start deep in the game.
const std::vector<std::pair<std::string, std::string>>& stretches() {
  static const std::string studio =
      "include files/shops_to_spa.txt\ninclude files/spa/whole.txt\nwait 5100\npress skipBut9\nwait 900";
  static const std::string dressUp = studio +
                                     "\npress les3\nwait 1100\npress len3\npress okMc2\nwait 900\npress les3\n"
                                     "press but2\npress brow4\npress but6\npress lipsti1\nwait 800\npress makebut";
  static const std::vector<std::pair<std::string, std::string>> all = {
      {"launch", "wait 10"},
      {"first shop", "wait 1200\npress playBut\nwait 1000\npress playBut1"},
      {"shops", ""},  // the walk through the shops, cut at a random line
      {"shops", ""},
      {"spa", "include files/shops_to_spa.txt"},
      {"studio", studio},
      {"dress-up", dressUp},
      {"final", "include files/playthrough_round1.txt"},
  };
  return all;
}

std::vector<std::string> lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

struct Failure {
  std::string what;
};

struct Totals {
  long events = 0, games = 0, left = 0, pressesOnClips = 0, stretchesRun = 0;
  std::map<std::string, long> perScreen;  // events that ran on each screen
  stage::Stage::Census most;
  double virtualMs = 0, slowestHttpMs = 0;
  long requests = 0;
};

class Monkey {
 public:
  Monkey(unsigned seed, long events, std::string saveDir, bool blind)
      : seed_(seed), events_(events), saveDir_(std::move(saveDir)), rng_(seed), blind_(blind) {
    for (const auto& row : app::screenTable()) labels_.insert(row.label);
  }

  void run();
  const Totals& totals() const { return totals_; }

 private:
  int pick(int n) { return int(rng_() % unsigned(n)); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  Point randomPoint() { return {float(pick(800)), float(pick(600))}; }
  static std::string at(Point p) { return std::to_string(int(p.x)) + " " + std::to_string(int(p.y)); }

  void newGame(bool mayStretch = true);
  void event();
  void send(const std::string& cmd);
  void check(const std::string& cmd);
  void fail(const std::string& what) { throw Failure{what}; }

  // What a finger could press now: visible clips with press handlers that a hit reaches.
  std::vector<Node*> pressable();
  std::optional<Point> pointOn(Node& n);
  bool hasPressHandler(const Node& n) const;
  void collect(Node& n, std::vector<Node*>& out);
  void freezeCheck(const std::string& cmd);

  void steerToTitleAndReplay();

  unsigned seed_;
  long events_;
  std::string saveDir_;
  std::mt19937 rng_;
  std::set<std::string> labels_;
  std::unique_ptr<Game> game_;
  long segmentLeft_ = 0;
  Totals totals_;
  std::set<std::string> baselineRootKeys_;  // the shell's own handlers on the stage and GameRoot
  double nothingSinceMs_ = -1;              // when the game last had nothing to press
  double lastFreezeCheckMs_ = -1e9;
  std::vector<std::string> recent_;         // the last commands, for the failure message
  bool blind_ = false;  // the game's whole tree hidden: the freeze detector must fire
};

// A clip with press handlers of its own, or one the game marks as still taking presses (its
// handler may sit on a holder or on the stage and look at the target).
bool Monkey::hasPressHandler(const Node& n) const {
  const bool global = &n == &game_->game->stage().root() || &n == &game_->game->gameRoot().root();
  if (n.clickable && !global) return true;
  for (PointerType t : {PointerType::Down, PointerType::Up, PointerType::Click})
    for (const std::string& key : n.listenerKeys(t))
      if (!global || !baselineRootKeys_.count(key)) return true;
  return false;
}

void Monkey::collect(Node& n, std::vector<Node*>& out) {
  if (!n.visible) return;
  if (hasPressHandler(n)) out.push_back(&n);
  for (auto& c : n.children()) collect(*c, out);
}

// Every visible named clip: a screen's handler on the stage itself decides by what is under
// the finger, so each of them may be what it waits for.
static void collectClips(Node& n, std::vector<Node*>& out) {
  if (!n.visible) return;
  if (n.asClip() && !n.name().empty()) out.push_back(&n);
  for (auto& c : n.children()) collectClips(*c, out);
}

std::optional<Point> Monkey::pointOn(Node& n) {
  stage::Stage& st = game_->stage();
  const stage::Rect b = n.stageBounds();
  const float x0 = std::max(0.0f, b.x), y0 = std::max(0.0f, b.y);
  const float x1 = std::min(stage::Stage::kWidth, b.right()), y1 = std::min(stage::Stage::kHeight, b.bottom());
  if (b.empty() || x1 <= x0 || y1 <= y0) return std::nullopt;
  // A press at p reaches n when the target is n or below it: the event bubbles up.
  auto reaches = [&](Point p) {
    const Node* t = st.hitTest(p);
    return t == &n || n.isAncestorOf(t);
  };
  const Point centre{(x0 + x1) / 2, (y0 + y1) / 2};
  if (reaches(centre)) return centre;
  constexpr int kGrid = 6;
  for (int j = 0; j < kGrid; ++j)
    for (int i = 0; i < kGrid; ++i) {
      const Point p{x0 + (x1 - x0) * (i + 0.5f) / kGrid, y0 + (y1 - y0) * (j + 0.5f) / kGrid};
      if (reaches(p)) return p;
    }
  return std::nullopt;
}

std::vector<Node*> Monkey::pressable() {
  std::vector<Node*> all, out;
  collect(game_->stage().root(), all);
  Node* stageRoot = &game_->stage().root();
  Node* gameRoot = &game_->game->gameRoot().root();
  if (std::erase_if(all, [&](Node* n) { return n == stageRoot || n == gameRoot; }) > 0) {
    std::vector<Node*> clips;
    collectClips(*gameRoot, clips);
    for (Node* c : clips)
      if (std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
  }
  for (Node* n : all)
    if (pointOn(*n)) out.push_back(n);
  return out;
}

void Monkey::newGame(bool mayStretch) {
  game_.reset();  // the old game goes before the new one comes, as in a fresh start
  game_ = std::make_unique<Game>(saveDir_);
  ++totals_.games;
  std::string why;
  if (game_->run("wait 10", &why) != 0) fail("the launch failed: " + why);
  if (baselineRootKeys_.empty()) {
    for (Node* n : {&game_->stage().root(), &game_->game->gameRoot().root()})
      for (PointerType t : {PointerType::Down, PointerType::Up, PointerType::Click})
        for (const std::string& key : n->listenerKeys(t)) baselineRootKeys_.insert(key);
    baselineRootKeys_.insert("");  // never empty again
  }
  // Now and then start deep in the game by a known-good stretch of play, then go random.
  const auto& s = stretches();
  const std::size_t which = !mayStretch || chance(0.3) ? 0 : 1 + std::size_t(pick(int(s.size()) - 1));
  if (which > 0) {
    ++totals_.stretchesRun;
    std::string text = s[which].second;
    if (text.empty()) {
      // Every line of a good walk leaves the game where the next expects it: any start of it
      // is a good stretch too, and ends in any shop or checkout.
      static const std::vector<std::string> walk = lines(std::string(VELMORA_SCENARIOS) + "/files/shops_to_spa.txt");
      const std::size_t cut = 1 + std::size_t(pick(int(walk.size())));
      for (std::size_t i = 0; i < cut; ++i) text += walk[i] + "\n";
    }
    if (game_->run(text, &why) != 0) fail("the stretch to the " + s[which].first + " failed: " + why);
  }
  if (blind_) game_->game->gameRoot().root().visible = false;
  segmentLeft_ = 1500 + pick(3000);
  nothingSinceMs_ = -1;
  lastFreezeCheckMs_ = -1e9;
}

void Monkey::send(const std::string& cmd) {
  recent_.push_back(cmd);
  if (recent_.size() > 12) recent_.erase(recent_.begin());
  std::string why;
  int code = 0;
  try {
    code = game_->run(cmd, &why);
  } catch (const std::exception& e) {
    fail(cmd + " threw " + e.what());
  }
  if (code != 0) fail(cmd + " failed: " + why);
}

void Monkey::event() {
  auto& ads = *game_->services.scriptedAds;
  const int roll = pick(100);
  if (roll < 34) {
    // A finger on something that can be pressed, moving there first as a touch does.
    std::vector<Node*> targets = pressable();
    if (targets.empty()) return send("tap " + at(randomPoint()));
    const Point p = *pointOn(*targets[std::size_t(pick(int(targets.size())))]);
    // The move may change the screen: only a clip still alive is aimed at after it.
    const stage::NodeRef to = targets[std::size_t(pick(int(targets.size())))];
    ++totals_.pressesOnClips;
    send("move " + at(p));
    if (chance(0.2)) {
      // Held and dragged somewhere else, maybe onto another clip (a tool onto the face).
      send("down " + at(p));
      Node* aim = to.get();
      const Point q = aim && chance(0.5) ? pointOn(*aim).value_or(randomPoint()) : randomPoint();
      for (int i = 1; i <= 3; ++i) send("move " + at({p.x + (q.x - p.x) * i / 3, p.y + (q.y - p.y) * i / 3}));
      send("up");
    } else {
      send("tap " + at(p));
    }
  } else if (roll < 46) send("tap " + at(randomPoint()));
  else if (roll < 52) send("down " + at(randomPoint()));
  else if (roll < 60) send("move " + at(randomPoint()));
  else if (roll < 64) send("up");
  else if (roll < 68) {
    const Point a = randomPoint(), b = randomPoint();
    send("down " + at(a));
    send("move " + at({(a.x + b.x) / 2, (a.y + b.y) / 2}));
    send("move " + at(b));
    send("up");
  } else if (roll < 82) send("wait " + std::to_string(chance(0.1) ? 2000 + pick(6000) : pick(1200)));
  else if (roll < 84) send(chance(0.3) ? "key back" : "key other");
  else if (roll < 88) send(pick(2) ? "background" : "foreground");
  else if (roll < 90) send(chance(0.5) ? "ads interstitial ready" : "ads interstitial none");
  else if (roll < 92) send(chance(0.3) ? "ads banner-fail" : "ads banner 800 " + std::to_string(pick(4) * 40));
  else if (roll < 95) send(ads.interstitialShowing() || chance(0.3) ? "ads dismiss interstitial" : "ads dismiss banner");
  else send("wait " + std::to_string(200 + pick(800)));
}

void Monkey::check(const std::string& cmd) {
  Game& g = *game_;
  if (!g.http->fault().empty()) fail("the network: " + g.http->fault());
  if (g.left) return;
  if (!labels_.count(g.screen())) fail("the game is on '" + g.screen() + "', which is no screen of its table");
  const std::string handlers = g.game->field("cursorHandlers").value_or("");
  if (handlers.empty() || handlers.find(',') != std::string::npos)
    fail("the cursor has handlers '" + handlers + "'");
  const stage::Stage::Census c = g.stage().census();
  auto bound = [&](std::size_t got, std::size_t most, const char* what) {
    if (got > most) fail(std::string("the stage holds ") + std::to_string(got) + " " + what + " (at most " +
                         std::to_string(most) + " are expected)");
  };
  bound(c.listeners, kMaxListeners, "pointer handlers");
  bound(c.keyListeners, kMaxKeyListeners, "key handlers");
  bound(c.timers, kMaxTimers, "timers");
  bound(c.tweens, kMaxTweens, "tweens");
  bound(c.nodes, kMaxNodes, "nodes");
  bound(c.retired, 0, "removed nodes not freed between events");
  bound(g.http->pending(), kMaxPendingRequests, "waiting requests");
  auto& m = totals_.most;
  m.nodes = std::max(m.nodes, c.nodes), m.listeners = std::max(m.listeners, c.listeners);
  m.keyListeners = std::max(m.keyListeners, c.keyListeners), m.timers = std::max(m.timers, c.timers);
  m.tweens = std::max(m.tweens, c.tweens), m.decodes = std::max(m.decodes, c.decodes);
  freezeCheck(cmd);
}

void Monkey::freezeCheck(const std::string& cmd) {
  Game& g = *game_;
  const double now = g.stage().nowMs();
  // Looking is dear (a hit test per clip): once a virtual second is enough to time a minute.
  if (now - lastFreezeCheckMs_ < 1000) return;
  lastFreezeCheckMs_ = now;
  // An interstitial on show is the advert network's screen, closed by its own button. The
  // shell's own controls, on every screen, never move the game on: they do not count.
  static const std::set<std::string> everywhere = {"snd_mc", "moregames"};
  std::vector<Node*> can = pressable();
  std::erase_if(can, [&](Node* n) { return everywhere.count(n->name()) > 0; });
  const bool something = g.services.scriptedAds->interstitialShowing() || !can.empty();
  if (something) {
    nothingSinceMs_ = -1;
    return;
  }
  if (nothingSinceMs_ < 0) nothingSinceMs_ = now;
  if (now - nothingSinceMs_ >= kFreezeMs) {
    const stage::Stage::Census c = g.stage().census();
    std::string last;
    for (const auto& r : recent_) last += "\n    " + r;
    fail("frozen on " + g.screen() + ": nothing could be pressed for " + std::to_string(int(now - nothingSinceMs_)) +
         " ms of virtual time (" + std::to_string(c.timers) + " timers and " + std::to_string(c.tweens) +
         " tweens pending) after " + cmd + "; the last commands:" + last);
  }
}

// The game's own ways back to the start: on to the final screen and its replay button. Then a
// whole round from the title, and its replay, must play as on a fresh launch.
void Monkey::steerToTitleAndReplay() {
  if (!game_ || game_->left) newGame();
  send("ads interstitial none");
  if (game_->services.scriptedAds->interstitialShowing()) send("ads dismiss interstitial");
  send("foreground");
  constexpr int kSteps = 6000;
  int steps = 0;
  std::map<std::string, int> pressedOn;
  // On the title with nothing over it (a dialog, the album): what a round starts from.
  auto atTheTitle = [&] { return game_->screen() == "startPage" && !game_->stage().modal(); };
  for (; steps < kSteps && !atTheTitle() && !game_->left; ++steps) {
    if (game_->screen() == "final") {
      if (Node* replay = game_->stage().root().findPath("replayBut"); replay && pointOn(*replay)) {
        send("press replayBut");
        continue;
      }
    }
    std::vector<Node*> targets = pressable();
    if (targets.empty() || chance(0.1)) {
      send("wait 700");
    } else if (chance(0.15)) {
      send("tap " + at(randomPoint()));  // a handler on the stage looks at what is under it
    } else {
      // The clip pressed least on this screen, so that every one gets its turn.
      auto times = [&](Node* n) { return pressedOn[game_->screen() + "/" + n->name()]; };
      std::shuffle(targets.begin(), targets.end(), rng_);
      Node* least = *std::min_element(targets.begin(), targets.end(),
                                      [&](Node* a, Node* b) { return times(a) < times(b); });
      ++pressedOn[game_->screen() + "/" + least->name()];
      const Point p = *pointOn(*least);
      send("move " + at(p));
      send("tap " + at(p));
      send("wait 150");
    }
    check("steering");
  }
  if (game_->left) {
    std::cout << "seed " << seed_ << ": steering pressed yes on a way out; a new game plays the round\n";
    newGame(false);
  } else if (!atTheTitle()) {
    // Blind presses do not finish every screen (the studio's panels want a choice first):
    // the round is then played by a new game in this same process.
    std::cout << "seed " << seed_ << ": steering did not bring the game from " << game_->screen()
              << " back to the title in " << kSteps << " steps; a new game plays the round\n";
    newGame(false);
  } else {
    std::cout << "seed " << seed_ << ": steered back to the title in " << steps << " steps\n";
  }
  std::string why;
  const std::string round =
      "wait 500\ninclude files/playthrough_round1.txt\nexpect screen final\nwait 2200\npress replayBut\n"
      "expect screen startPage";
  if (game_->run(round, &why) != 0) fail("a whole round after the stream: " + why);
  if (game_->run(round, &why) != 0) fail("a second whole round after the stream: " + why);
}

void Monkey::run() {
  newGame();
  for (long i = 0; i < events_; ++i) {
    if (game_->left || segmentLeft_-- <= 0) {
      totals_.left += game_->left;
      totals_.virtualMs += game_->stage().nowMs();
      totals_.slowestHttpMs = std::max(totals_.slowestHttpMs, game_->http->slowestCallMs());
      totals_.requests += long(game_->http->requests());
      newGame();
    }
    const std::string screen = game_->screen();
    ++totals_.perScreen[screen];
    ++totals_.events;
    try {
      event();
      check(recent_.empty() ? "" : recent_.back());
    } catch (const Failure& f) {
      throw Failure{"event " + std::to_string(i) + " on " + screen + ": " + f.what};
    }
  }
  totals_.virtualMs += game_->stage().nowMs();
  totals_.slowestHttpMs = std::max(totals_.slowestHttpMs, game_->http->slowestCallMs());
  totals_.requests += long(game_->http->requests());
  steerToTitleAndReplay();
}

}  // namespace
}  // namespace velmora::monkey

int main(int argc, char** argv) {
  using namespace velmora::monkey;
  std::vector<unsigned> seeds;
  long events = 20000;
  std::string saveDir;
  bool blind = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seed") seeds.push_back(unsigned(std::stoul(argv[i + 1])));
    else if (a == "--events") events = std::stol(argv[i + 1]);
    else if (a == "--save-dir") saveDir = argv[i + 1];
    else if (a == "--blind") blind = std::string(argv[i + 1]) == "1";
    else {
      std::cerr << "usage: velmora_monkey [--seed N]... [--events N] [--save-dir DIR] [--blind 1]\n";
      return 2;
    }
  }
  if (seeds.empty()) seeds.push_back(1);
  const std::size_t screens = velmora::app::screenTable().size();
  for (unsigned seed : seeds) {
    Monkey monkey(seed, events, saveDir, blind);
    double ms = 0;
    try {
      ms = wallMs([&] { monkey.run(); });
    } catch (const Failure& f) {
      std::cout << "seed " << seed << ": FAILED at " << f.what << "\n";
      return 1;
    }
    const Totals& t = monkey.totals();
    std::cout << "seed " << seed << ": " << t.events << " events (" << t.pressesOnClips << " on clips) in " << t.games
              << " games (" << t.left << " left by a yes, " << t.stretchesRun << " begun by a stretch of play), "
              << int(t.virtualMs / 1000) << " s of virtual time, " << int(ms) << " ms of wall time\n";
    std::cout << "  screens reached " << t.perScreen.size() << " of " << screens << ":";
    for (const auto& [label, n] : t.perScreen) std::cout << " " << label << "=" << n;
    std::cout << "\n  most held at once: " << t.most.nodes << " nodes, " << t.most.listeners << " pointer handlers, "
              << t.most.keyListeners << " key handlers, " << t.most.timers << " timers, " << t.most.tweens
              << " tweens; " << t.requests << " requests, slowest network call " << t.slowestHttpMs << " ms\n";
    std::cout.flush();
  }
  return 0;
}
