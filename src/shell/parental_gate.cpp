#include "shell/parental_gate.h"

#include <algorithm>
#include <vector>

#include "shell/tuning.h"
#include "stage/text.h"

namespace velmora::shell {
namespace {
using stage::PointerType;

constexpr const char* kCardClass = "parental_gate";
constexpr const char* kCardName = "gateMc";
constexpr const char* kKeyHandler = "gateKeys";

std::string word(int n) {
  static const char* const kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  return n >= 0 && n <= 9 ? kWords[n] : std::to_string(n);
}

std::string buttonName(int button) { return "gateAnswer" + std::to_string(button); }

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

ParentalGate::~ParentalGate() {
  stage_.animator().cancel(holdTimer_);
  stage_.unlistenKey(kKeyHandler);
}

stage::Node* ParentalGate::part(const std::string& name) const {
  stage::Node* c = card();
  return c ? c->findPath(name) : nullptr;
}

bool ParentalGate::showing() const {
  const stage::Node* c = card();
  return c && c->visible;
}

void ParentalGate::wire() {
  stage::Node* c = card();
  c->listen(PointerType::Up, "gateLetGo", [this](stage::PointerEvent&) { stopHold(); });
  for (int b = 1; b <= kAnswers; ++b) {
    stage::Node* button = part(buttonName(b));
    if (!button) continue;
    button->listen(PointerType::Down, "gateHold", [this, b](stage::PointerEvent&) { startHold(b); });
    button->listen(PointerType::Out, "gateSlipOff", [this, b](stage::PointerEvent&) {
      if (holding_ == b) stopHold();
    });
  }
  if (stage::Node* shut = part("gateClose"))
    shut->listen(PointerType::Click, "gateClosePress", [this](stage::PointerEvent&) { close(); });
}

void ParentalGate::ask(std::function<void()> passed) {
  stage::Node* c = card();
  if (!c || showing()) return;
  passed_ = std::move(passed);
  newQuestion();
  stopHold();
  // Above everything the game has put up, the custom cursor too.
  if (c->parent() == &layer_ && layer_.children().back().get() != c)
    layer_.addChild(layer_.detachChild(c));
  c->visible = true;
  // Every key is the card's: the back key closes it, the others do nothing.
  stage_.listenKeyFirst(kKeyHandler, [this](stage::KeyEvent& e) {
    if (e.code == stage::KeyCode::Back) close();
    e.preventDefault();
    e.stopImmediatePropagation();
  });
}

void ParentalGate::newQuestion() {
  auto pick = [this](int n) { return std::min(n - 1, int(random_.uniform() * n)); };
  const int span = tuning::kGateLargestTerm - tuning::kGateSmallestTerm + 1;
  const int a = tuning::kGateSmallestTerm + pick(span), b = tuning::kGateSmallestTerm + pick(span);
  const int sum = a + b;
  // The numbers go smallest first and the sum stands among near misses, so it has to be
  // worked out; which button it is on is drawn first, evenly, so no button is a good guess.
  answer_ = 1 + pick(kAnswers);
  const int below = answer_ - 1, above = kAnswers - answer_;
  // Up to three misses on each side: leave out one of the three (or none) at random.
  auto misses = [&pick](int wanted) {
    std::vector<int> m = {1, 2, 3};
    while (int(m.size()) > wanted) m.erase(m.begin() + pick(int(m.size())));
    return m;
  };
  const std::vector<int> under = misses(below), over = misses(above);
  std::size_t at = 0;
  for (auto it = under.rbegin(); it != under.rend(); ++it) numbers_[at++] = sum - *it;
  numbers_[at++] = sum;
  for (int m : over) numbers_[at++] = sum + m;
  if (auto* q = dynamic_cast<stage::TextNode*>(part("gateQuestion"))) q->setText(word(a) + " plus " + word(b));
  for (int i = 1; i <= kAnswers; ++i)
    if (auto* t = dynamic_cast<stage::TextNode*>(part(buttonName(i) + ".numberTxt")))
      t->setText(std::to_string(numbers_[std::size_t(i - 1)]));
}

void ParentalGate::startHold(int button) {
  stopHold();
  holding_ = button;
  if (stage::Node* b = part(buttonName(button))) b->scaleX = b->scaleY = tuning::kGateHeldScale;
  if (stage::Node* fill = part("gateFill"))
    stage_.animator().tween(*fill, stage::Prop::ScaleX, 0, 1, tuning::kGateHoldMs, stage::Ease::Linear);
  holdTimer_ = stage_.animator().after(tuning::kGateHoldMs, [this, button] { held(button); });
}

void ParentalGate::stopHold() {
  stage_.animator().cancel(holdTimer_);
  holdTimer_ = 0;
  if (holding_)
    if (stage::Node* b = part(buttonName(holding_))) b->scaleX = b->scaleY = 1;
  holding_ = 0;
  if (stage::Node* fill = part("gateFill")) {
    stage_.animator().cancelTweens(*fill);
    fill->scaleX = 0;
  }
}

void ParentalGate::held(int button) {
  holdTimer_ = 0;
  const bool right = button == answer_;
  std::function<void()> passed = std::move(passed_);
  close();
  if (right && passed) passed();
}

void ParentalGate::close() {
  stopHold();
  passed_ = nullptr;
  stage_.unlistenKey(kKeyHandler);
  if (stage::Node* c = card()) {
    if (!c->visible) return;
    c->visible = false;
  }
}

void GatedUrlOpener::open(const std::string& url) {
  if (!gate_) return inner_.open(url);
  gate_->ask([this, url] { inner_.open(url); });
}

}  // namespace velmora::shell
