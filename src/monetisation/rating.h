#pragma once
// The rate-this-app prompt: made once per run, asked for at once or half a second later.
#include "shell/shell_context.h"

namespace velmora::monetisation {

class RatingPrompt {
 public:
  struct State {
    int ratePromptNr = 0;  // 0 until the prompt service has been made
    bool shoulItShowRate = false;
  };

  explicit RatingPrompt(const shell::ShellContext& ctx) : ctx_(ctx) {}
  void registerNames(stage::Registry& r);
  void resetForFirstStart() { state_ = {}; }

  void callRatePrompt();
  void callRatePrompt2();
  // The next closing of a pop-up asks for the prompt.
  void askOnNextClose() { state_.shoulItShowRate = true; }
  bool asksOnClose() const { return state_.shoulItShowRate; }

 private:
  const shell::ShellContext& ctx_;
  State state_;
};

}  // namespace velmora::monetisation
