#pragma once
// A grown-up's act (printing, deleting a look, saving it again): with the grown-up's gate on it
// waits for the gate's right answer and is dropped otherwise; without the gate it happens at once.
#include <functional>
#include <utility>

#include "shell/parental_gate.h"

namespace velmora::shell {

class GrownUp {
 public:
  void setGate(ParentalGate* gate) { gate_ = gate; }
  bool gated() const { return gate_ != nullptr; }
  void ask(std::function<void()> act) {
    if (gate_) gate_->ask(std::move(act));
    else if (act) act();
  }

 private:
  ParentalGate* gate_ = nullptr;
};

}  // namespace velmora::shell
