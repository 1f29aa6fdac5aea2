/*
 * Shows the rating prompt through the rating service, creating it on the first call and reusing it
 * until the state is reset.
 */
#include "monetisation/rating.h"

#include "monetisation/tuning.h"
#include "shell/field_text.h"

namespace velmora::monetisation {

void RatingPrompt::registerNames(stage::Registry& r) {
  r.addField("ratePromptNr", [this] { return shell::fieldText(state_.ratePromptNr); });
  r.addField("shoulItShowRate", [this] { return shell::fieldText(state_.shoulItShowRate); });
  r.addFunction("callRatePrompt", [this] { callRatePrompt(); });
}

void RatingPrompt::callRatePrompt() {
  // Cleared before showing, so one askOnNextClose request is used up by one prompt.
  state_.shoulItShowRate = false;
  // The prompt service is made once per run, on first use.
  if (state_.ratePromptNr == 0) {
    ctx_.services.rating.create("", std::string(tuning::kRateServiceTitle), std::string(tuning::kRateServiceMessage));
    state_.ratePromptNr = 1;
  }
  ctx_.services.rating.show(std::string(tuning::kRatePromptTitle), std::string(tuning::kRatePromptMessage));
}

void RatingPrompt::callRatePrompt2() {
  // The callback holds this object, so it must still exist when the delay runs out.
  ctx_.stage.animator().after(tuning::kRatePromptDelayMs, [this] { callRatePrompt(); });
}

}  // namespace velmora::monetisation
