#pragma once
// The grown-up's gate in front of every address the game opens. A card asks a sum of two
// numbers written in words ("sixty-two plus seventy-five"); the grown-up types its three
// digits on a keypad and taps the tick. The question changes at every showing and its answer
// never repeats a digit, so a finger that taps or holds one place can never type it. A wrong
// answer rests every link for a while, twice as long after each wrong answer (an hour at
// most, in memory only); a link pressed meanwhile shows how long is left and opens nothing.
// The close button or the back key close the card with nothing opened. The card is a dialog
// of the stage: the game under it takes no press, move or key while it shows.
#include <functional>
#include <memory>
#include <string>

#include "platform/services.h"
#include "stage/drawings.h"
#include "stage/stage.h"

namespace velmora::shell {

class ParentalGate {
 public:
  static constexpr int kKeys = 10;

  // Puts the (hidden) card on top of `layer`; its questions come from `random`.
  ParentalGate(stage::Stage& stage, stage::Node& layer, stage::DrawingSet& drawings, platform::Random& random);
  ~ParentalGate();
  ParentalGate(const ParentalGate&) = delete;
  ParentalGate& operator=(const ParentalGate&) = delete;

  // Shows the card with a new question; `passed` runs once the right answer is in. While
  // the links rest the card says for how long instead, and `passed` is dropped. While a card
  // shows, another address asked for is dropped: the grown-up answers one.
  void ask(std::function<void()> passed);
  bool showing() const;
  // The links rest until this time of the stage's clock (0: they never did).
  double restingUntilMs() const { return restUntilMs_; }

 private:
  void newQuestion();
  void wire();
  void type(int digit);
  void rubOut();
  void answer();
  void rest();
  void showPage(const char* page);  // the question with its keypad, or the rest
  void showEntry();
  void close();
  stage::Node* card() const { return card_.get(); }
  stage::Node* part(const std::string& name) const;
  void setText(const std::string& path, const std::string& text) const;

  stage::Stage& stage_;
  stage::Node& layer_;
  platform::Random& random_;
  stage::NodeRef card_;
  std::function<void()> passed_;
  std::string question_, answer_, entry_;
  int wrongAnswers_ = 0;  // since the last right one
  double restUntilMs_ = 0;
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
