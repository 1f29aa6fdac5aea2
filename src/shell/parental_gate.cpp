#include "shell/parental_gate.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "shell/tuning.h"
#include "stage/text.h"

namespace velmora::shell {
namespace {
using stage::PointerType;

constexpr const char* kCardClass = "parental_gate";
constexpr const char* kCardName = "gateMc";
constexpr const char* kKeyHandler = "gateKeys";
constexpr const char* kAskPage = "gateAsk";
constexpr const char* kRestPage = "gateRest";

std::string keyName(int digit) { return "gateKey" + std::to_string(digit); }

// 20 to 99 as a grown-up reads them: "sixty", "sixty-two".
std::string inWords(int n) {
  static const char* const kTens[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
  static const char* const kUnits[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  const int tens = n / 10, units = n % 10;
  return std::string(kTens[tens]) + (units ? std::string("-") + kUnits[units] : std::string());
}

bool differentDigits(int n) {
  const std::string s = std::to_string(n);
  return std::adjacent_find(s.begin(), s.end()) == s.end() && s.front() != s.back();
}

struct Sum {
  int a, b;
};

// Every sum the card asks: two numbers of two digits whose tens make ten or more and whose
// units make nine or less, so the answer has three digits and the sum no carry to work out;
// and its three digits differ, so no finger on one key can type it.
const std::vector<Sum>& sums() {
  static const std::vector<Sum> all = [] {
    std::vector<Sum> out;
    for (int a = 20; a <= 99; ++a)
      for (int b = 20; b <= 99; ++b)
        if (a / 10 + b / 10 >= 10 && a % 10 + b % 10 <= 9 && differentDigits(a + b)) out.push_back({a, b});
    return out;
  }();
  return all;
}

// "20 seconds", "12 minutes", "1 hour": what is left of a rest, rounded up.
std::string howLong(double ms) {
  auto count = [](long n, const char* unit) { return std::to_string(n) + " " + unit + (n == 1 ? "" : "s"); };
  const long seconds = std::max(1L, long(std::ceil(ms / 1000)));
  if (seconds < 60) return count(seconds, "second");
  const long minutes = (seconds + 59) / 60;
  if (minutes < 60) return count(minutes, "minute");
  return count((minutes + 59) / 60, "hour");
}

}  // namespace

ParentalGate::ParentalGate(stage::Stage& stage, stage::Node& layer, stage::DrawingSet& drawings,
                           platform::Random& random)
    : stage_(stage), layer_(layer), random_(random) {
  for (const std::string& d : stage.library().drawingsOf(kCardClass)) drawings.pin(d);
  std::unique_ptr<stage::Node> clip = stage.makeClip(kCardClass, kCardName);
  if (!clip) return;  // artwork missing: the check of the clip library says so
  clip->visible = false;
  card_ = &layer_.addChild(std::move(clip));
  // A dialog: nothing the card is pressed on reaches the game under it, and what she holds waits.
  stage_.addModal(*card_.get());
  wire();
}

ParentalGate::~ParentalGate() { stage_.unlistenKey(kKeyHandler); }

stage::Node* ParentalGate::part(const std::string& name) const {
  stage::Node* c = card();
  return c ? c->findPath(name) : nullptr;
}

void ParentalGate::setText(const std::string& path, const std::string& text) const {
  if (auto* t = dynamic_cast<stage::TextNode*>(part(path))) t->setText(text);
}

bool ParentalGate::showing() const {
  const stage::Node* c = card();
  return c && c->visible;
}

void ParentalGate::wire() {
  // A key's press is its own: the card hears only taps on itself (which close it at rest).
  auto onClick = [this](const std::string& path, const char* handler, std::function<void()> act) {
    if (stage::Node* n = part(path))
      n->listen(PointerType::Click, handler, [act = std::move(act)](stage::PointerEvent& e) {
        e.stopPropagation();
        act();
      });
  };
  for (int d = 0; d < kKeys; ++d) {
    setText(keyName(d) + ".digitTxt", std::to_string(d));
    onClick(keyName(d), "gateType", [this, d] { type(d); });
  }
  onClick("gateDelete", "gateRubOut", [this] { rubOut(); });
  onClick("gateOk", "gateAnswer", [this] { answer(); });
  onClick("gateClose", "gateClosePress", [this] { close(); });
  card()->listen(PointerType::Click, "gateRestTap", [this](stage::PointerEvent&) {
    if (const stage::Node* r = part(kRestPage); r && r->visible) close();
  });
}

void ParentalGate::ask(std::function<void()> passed) {
  stage::Node* c = card();
  if (!c || showing()) return;
  // Above everything the game has put up, the custom cursor too.
  if (c->parent() == &layer_ && layer_.children().back().get() != c)
    layer_.addChild(layer_.detachChild(c));
  const double left = restUntilMs_ - stage_.nowMs();
  if (left > 0) {
    passed_ = nullptr;
    setText("gateRestTxt", "Links wait a while after a wrong answer.\nTry again in " + howLong(left) + ".");
    showPage(kRestPage);
  } else {
    passed_ = std::move(passed);
    newQuestion();
    entry_.clear();
    showEntry();
    showPage(kAskPage);
  }
  c->visible = true;
  // Every key is the card's: the back key closes it, the others do nothing.
  stage_.listenKeyFirst(kKeyHandler, [this](stage::KeyEvent& e) {
    if (e.code == stage::KeyCode::Back) close();
    e.preventDefault();
    e.stopImmediatePropagation();
  });
}

void ParentalGate::newQuestion() {
  // Drawn evenly from every sum there is, never the one just asked.
  const std::vector<Sum>& all = sums();
  std::size_t at = std::min(all.size() - 1, std::size_t(random_.uniform() * double(all.size())));
  auto text = [](const Sum& s) { return inWords(s.a) + " plus " + inWords(s.b); };
  if (text(all[at]) == question_) at = (at + 1) % all.size();
  question_ = text(all[at]);
  answer_ = std::to_string(all[at].a + all[at].b);
  setText("gateQuestion", question_);
}

void ParentalGate::showEntry() { setText("gateEntryTxt", entry_); }

void ParentalGate::type(int digit) {
  if (int(entry_.size()) >= tuning::kGateEntryDigits) return;
  entry_ += char('0' + digit);
  showEntry();
}

void ParentalGate::rubOut() {
  if (!entry_.empty()) entry_.pop_back();
  showEntry();
}

void ParentalGate::answer() {
  if (entry_.empty()) return;  // the tick waits for a number
  if (entry_ == answer_) {
    wrongAnswers_ = 0;
    std::function<void()> passed = std::move(passed_);
    close();
    if (passed) passed();
    return;
  }
  ++wrongAnswers_;
  rest();
}

void ParentalGate::rest() {
  double restMs = tuning::kGateFirstRestMs;
  for (int i = 1; i < wrongAnswers_ && restMs < tuning::kGateLongestRestMs; ++i) restMs *= 2;
  restMs = std::min(restMs, tuning::kGateLongestRestMs);
  restUntilMs_ = stage_.nowMs() + restMs;
  passed_ = nullptr;
  setText("gateRestTxt", "That is not the answer.\nLinks out of the game wait " + howLong(restMs) + ".");
  showPage(kRestPage);
}

void ParentalGate::showPage(const char* page) {
  for (const char* p : {kAskPage, kRestPage})
    if (stage::Node* n = part(p)) n->visible = std::string_view(p) == page;
}

void ParentalGate::close() {
  passed_ = nullptr;
  entry_.clear();
  stage_.unlistenKey(kKeyHandler);
  if (stage::Node* c = card()) c->visible = false;
}

void GatedUrlOpener::open(const std::string& url) {
  if (!gate_) return inner_.open(url);
  // The address is captured by value because the opening happens later, after the hold.
  gate_->ask([this, url] { inner_.open(url); });
}

}  // namespace velmora::shell
