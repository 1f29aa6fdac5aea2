#pragma once
// The grown-up's gate in front of every address the game opens. A card asks a sum written in
// words ("seven plus five") over four numbers; pressing and holding the right number for three
// seconds lets the address go. A tap is never a hold, so a child tapping at random does not
// get through; the close button, the back key or holding a wrong number closes the card with
// nothing opened. While the card shows it takes every press and key, so the game under it
// waits exactly as it was.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/services.h"
#include "stage/animator.h"
#include "stage/drawings.h"
#include "stage/stage.h"

namespace velmora::shell {

class ParentalGate {
 public:
  static constexpr int kAnswers = 4;

  // Puts the (hidden) card on top of `layer`; its questions come from `random`.
  ParentalGate(stage::Stage& stage, stage::Node& layer, stage::DrawingSet& drawings, platform::Random& random);
  ~ParentalGate();
  ParentalGate(const ParentalGate&) = delete;
  ParentalGate& operator=(const ParentalGate&) = delete;

  // Shows the card with a new question; `passed` runs once the right number has been held.
  // While a card shows, another address asked for is dropped: the grown-up answers one.
  void ask(std::function<void()> passed);
  bool showing() const;

 private:
  void newQuestion();
  void wire();
  void startHold(int button);
  void stopHold();
  void held(int button);
  void close();
  stage::Node* card() const { return card_.get(); }
  stage::Node* part(const std::string& name) const;

  stage::Stage& stage_;
  stage::Node& layer_;
  platform::Random& random_;
  stage::NodeRef card_;
  std::function<void()> passed_;
  std::array<int, kAnswers> numbers_{};
  int answer_ = 0;  // the button (1..4) that shows the sum
  int holding_ = 0;
  stage::Animator::TimerId holdTimer_ = 0;
};

// The address opener with the gate in front: with no gate it hands every address straight on.
class GatedUrlOpener final : public platform::UrlOpener {
 public:
  explicit GatedUrlOpener(platform::UrlOpener& inner) : inner_(inner) {}
  void setGate(ParentalGate* gate) { gate_ = gate; }
  void open(const std::string& url) override;

 private:
  platform::UrlOpener& inner_;
  ParentalGate* gate_ = nullptr;
};

}  // namespace velmora::shell
