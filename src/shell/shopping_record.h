#pragma once
// What the player bought in one play-through: a product pick per shop shelf, a state per
// colour (0 not bought, 1 bought in a colour shop, 2 taken in the makeup studio) and an
// owned flag per colour. Held in memory only.
#include <array>
#include <optional>
#include <string>

#include "stage/registry.h"

namespace velmora::shell {

struct ShoppingRecord {
  // Product picks: colorMk1..4 (shop A), colorMs1..4 (shop B), colorMn1..4 (shop C),
  // colorMj1..4 (rack shop). 0 = nothing yet; otherwise the item number.
  std::array<int, 4> colorMk{}, colorMs{}, colorMn{}, colorMj{};
  // Colour states, k = 1..8 at index k - 1: blush, lens, eyeshadow, lipstick.
  std::array<int, 8> colorS{}, colorL{}, colorb{}, colorc{};
  // Owned flags, paired with the states above.
  std::array<bool, 8> con{}, conM{}, conW{}, conWM{};

  // Every product pick and colour state back to 0 (each entry of the title screen).
  void resetPicksAndColours();

  // A field by its name ("colorMk1", "con3", "conWM8"), as the game's tests read it.
  std::optional<int> number(const std::string& name) const;
  std::optional<bool> flag(const std::string& name) const;
  int* numberRef(const std::string& name);

  // Every pick, state and flag by its name; picks and states are numbers a pose may show.
  void registerNames(stage::Registry& registry);
};

}  // namespace velmora::shell
