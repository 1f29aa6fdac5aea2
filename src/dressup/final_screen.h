#pragma once
// The final screen: the finished girl slides in with her speech bubble to a clap and a
// sparkle, the replay, save and print buttons come in; the scene can be saved as a picture,
// which goes into her album, and printed, a grown-up's act.
#include <memory>

#include "shell/screen.h"

namespace velmora::dressup {

class FinalScreen final : public shell::Screen {
 public:
  explicit FinalScreen(const shell::ShellContext& ctx) : ctx_(ctx) {}
  void enter() override;
  void savePicture();  // onSavePictureButtonClicked
  void print();        // printFunc

  // What became of the picture saved last on this visit, as the game knows it: "" (none asked
  // for), "saving", "saved" or "failed".
  const char* savedPicture() const;

 private:
  enum class Handover { None, Waiting, Done, Failed };
  // The print button is greyed while there is no printer to print on.
  void askForPrinter();
  void printScene();

  const shell::ShellContext& ctx_;
  // One picture and one print at a time: a press while the last is on its way does nothing.
  Handover save_ = Handover::None;
  bool printing_ = false;
};

std::unique_ptr<shell::Screen> makeFinalScreen(const shell::ShellContext& ctx, const shell::ScreenRow& row);

}  // namespace velmora::dressup
