#pragma once
// The final screen: the finished girl slides in with her speech bubble to a clap and a
// sparkle, the replay button comes in; the scene can be saved as a picture and printed.
#include <memory>

#include "shell/screen.h"

namespace velmora::dressup {

class FinalScreen final : public shell::Screen {
 public:
  explicit FinalScreen(const shell::ShellContext& ctx) : ctx_(ctx) {}
  void enter() override;
  void savePicture();  // onSavePictureButtonClicked
  void print();        // printFunc

 private:
  const shell::ShellContext& ctx_;
};

std::unique_ptr<shell::Screen> makeFinalScreen(const shell::ShellContext& ctx, const shell::ScreenRow& row);

}  // namespace velmora::dressup
