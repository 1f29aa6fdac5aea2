#pragma once
// Screen 1, the title: its entry is the start-up, at launch and after every replay.
#include "shell/screen.h"

namespace velmora::shell {

class TitleScreen final : public Screen {
 public:
  explicit TitleScreen(const ShellContext& ctx) : ctx_(ctx) {}
  void enter() override;

 private:
  const ShellContext& ctx_;
};

std::unique_ptr<Screen> makeTitleScreen(const ShellContext& ctx, const ScreenRow&);

}  // namespace velmora::shell
