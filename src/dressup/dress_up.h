#pragma once
// The dress-up: six buttons slide in at the sides, each carrying one item the rack shop's
// purchases decided. A press puts that item on the girl, greys the button and lights a star;
// when all six are on, the show button comes in and leads to the final screen.
#include <memory>
#include <string>

#include "shell/screen.h"

namespace velmora::dressup {

class DressUp final : public shell::Screen {
 public:
  explicit DressUp(const shell::ShellContext& ctx) : ctx_(ctx) {}
  void enter() override;
  void completionTest();  // finalMc

 private:
  void onPress(const std::string& name);

  const shell::ShellContext& ctx_;
};

std::unique_ptr<shell::Screen> makeDressUp(const shell::ShellContext& ctx, const shell::ScreenRow& row);
void registerDressUpNames(const shell::ShellContext& ctx);

}  // namespace velmora::dressup
