#pragma once
// The spa facial: a hint arrow points at the one thing to do next, and the child does it: a
// tap takes a tool or starts something, an apply uses the held tool on its target, and the
// animations that follow hand back the next tool or hint. The steps are the tables of
// steps.h; what has been done is only ever read from the clips.
#include <memory>
#include <string>

#include "shell/screen.h"
#include "spa/steps.h"

namespace velmora::spa {

class Treatment final : public shell::Screen {
 public:
  explicit Treatment(const shell::ShellContext& ctx) : ctx_(ctx) {}
  void enter() override;

  // downfun1 and upFun1: every pointer-down runs the tap, then the apply.
  void tap(const std::string& pressed);
  void apply();
  // funA1 .. funA39.
  void runStep(const StepFunction& step);

 private:
  void run(const std::vector<Act>& acts);
  void slideX(const char* path, float from, float to, double ms, bool quintic, double delayMs);

  const shell::ShellContext& ctx_;
};

std::unique_ptr<shell::Screen> makeTreatment(const shell::ShellContext& ctx, const shell::ScreenRow& row);
// The step functions, for the clips whose last pose calls them and for scripts.
void registerSpaNames(const shell::ShellContext& ctx);

}  // namespace velmora::spa
