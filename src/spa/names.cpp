// The names the spa answers to: its step functions, which the animations' last poses call.
#include "shell/shell_context.h"
#include "spa/treatment.h"

namespace velmora::spa {

void registerSpaNames(const shell::ShellContext& ctx) {
  const shell::ShellContext* c = &ctx;
  for (const StepFunction& step : stepFunctions())
    ctx.registry.addFunction(step.name, [c, &step] {
      if (auto* spa = dynamic_cast<Treatment*>(c->nav.currentScreen())) spa->runStep(step);
    });
}

}  // namespace velmora::spa
