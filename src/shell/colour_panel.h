#pragma once
// A panel of eight colours of one makeup kind, as the colour shops and the makeup studio's
// pick-up panels show it: swatches prefix1..prefix8, the marks page tickc<n> with ti1..ti8,
// the large display thin<n> and the OK button okMc<n>. Picking a colour is the same in both.
#include <array>
#include <string>

#include "shell/shell_context.h"
#include "shell/shopping_record.h"

namespace velmora::shell {

struct ColourPanel {
  int n;
  std::string colourPrefix;  // the swatches' names: prefix + k
  bool tintsPick;            // a picked swatch turns grey
  std::array<int, 8> ShoppingRecord::*states;
  std::array<bool, 8> ShoppingRecord::*owned;

  std::string swatch(int k) const { return colourPrefix + std::to_string(k); }
  std::string display() const { return "thin" + std::to_string(n); }
  std::string ok() const { return "okMc" + std::to_string(n); }
  std::string marks() const { return "tickc" + std::to_string(n); }
};

// The marks page shows mark k while colour k is owned or is the pick (0: none picked).
void showColourMarks(const ShellContext& ctx, const ColourPanel& panel, int picked);
// A pick: its cue, the grey tint where the panel says, the marks, the colour large with the
// photo reveal, the OK button armed. It writes nothing to the record.
void pickColour(const ShellContext& ctx, const ColourPanel& panel, int k);
// The colour the display shows (1..8), or 0.
int pickedColour(const ShellContext& ctx, const ColourPanel& panel);

}  // namespace velmora::shell
