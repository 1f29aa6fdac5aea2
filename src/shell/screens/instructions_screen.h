#pragma once
// Screen 2, the instructions: the panel flies in; play goes to the first shop.
#include "shell/screen.h"

namespace velmora::shell {

class InstructionsScreen final : public Screen {
 public:
  explicit InstructionsScreen(const ShellContext& ctx) : ctx_(ctx) {}
  void enter() override;

 private:
  const ShellContext& ctx_;
};

std::unique_ptr<Screen> makeInstructionsScreen(const ShellContext& ctx, const ScreenRow&);

}  // namespace velmora::shell
