#pragma once
// What the shops share: sliding things in, the photo reveal of a pick, the fly-in of a bought
// thing, the star board's ticks and the next button's slide.
#include <string>

#include "shell/clips.h"
#include "shell/shell_context.h"

namespace velmora::shops {

class ShopKit {
 public:
  explicit ShopKit(const shell::ShellContext& ctx) : ctx_(ctx) {}

  // Puts the clip at `from` on the axis and slides it to `to` after a delay.
  void slide(const std::string& path, stage::Prop axis, float from, float to, double delayMs) const;
  void place(const std::string& path, stage::Prop axis, float v) const;
  void reveal(const std::string& path) const;
  void flyIn(const std::string& path) const;
  // The board shows its ticks' page with every tick hidden.
  void resetStarBoard(const std::string& board) const;
  // Lights tick p of the board: it shows, the icon cue plays, its star bursts.
  void lightTick(const std::string& board, int p) const;
  bool allTicksLit(const std::string& board) const;
  void slideInNextButton(const std::string& button) const;
  // Clickable with hover growth, or neither.
  void arm(stage::Node& n) const;
  void disarm(stage::Node& n) const;

 private:
  const shell::ShellContext& ctx_;
};

// The dream bubble's steps and the shops' functions that clip actions and scenarios call.
void registerShopNames(const shell::ShellContext& ctx);

}  // namespace velmora::shops
