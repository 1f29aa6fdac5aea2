/*
 * Keeps the make-up choices as two fixed tables and finds rows in them by name, gate or card pose.
 * Both tables are built on first use and live until the program ends, so the row pointers and
 * references that callers keep stay valid. A search that matches no row returns null.
 */
#include "makeup/categories.h"

namespace velmora::makeup {

using shell::ShoppingRecord;

const std::vector<Category>& categories() {
  // The lashes' shift of 1 keeps their items off pose 1, which their close button shows: item 1
  // shows pose 2 and item 8 shows pose 9.
  static const std::vector<Category> table = {
      {"lenses", "but1", 1, "les", "cls1", "lens", 0, 1, 2, &ShoppingRecord::conM, Effect::Star, "lensfun"},
      {"brows", "but2", 2, "brow", "cls2", "eyebrow", 0, 1, 1, nullptr, Effect::Reveal, ""},
      {"eyeshadow", "but4", 3, "eyeshade", "cls3", "eyeshade", 0, 9, 9, &ShoppingRecord::conW, Effect::Sweep, "shadefun"},
      {"lashes", "but3", 4, "lashes", "cls4", "lashes", 1, 1, 1, nullptr, Effect::None, ""},
      {"blush", "but5", 5, "blushes", "cls5", "blushes", 0, 9, 9, &ShoppingRecord::con, Effect::None, "blushfun"},
      {"lipstick", "but6", 6, "lipsti", "cls6", "lipstick", 0, 9, 9, &ShoppingRecord::conWM, Effect::None, "lipsfun"},
  };
  return table;
}

const Category* category(const std::string& name) {
  for (const Category& c : categories())
    if (c.name == name) return &c;
  return nullptr;
}

const Category* categoryOfGate(const std::string& gate) {
  for (const Category& c : categories())
    if (!gate.empty() && c.gate == gate) return &c;
  return nullptr;
}

const std::vector<Pickup>& pickups() {
  // A row's category must have an owned list, since the studio reads it for these rows without a
  // null test. The panel must write that same list: blush uses con in both tables.
  static const std::vector<Pickup> table = {
      {4, "panelMd1", {1, "one", false, &ShoppingRecord::colorS, &ShoppingRecord::con}, "downfun24", "blushfun1", "blush"},
      {5, "panelMd2", {2, "len", false, &ShoppingRecord::colorL, &ShoppingRecord::conM}, "downfun25", "lensfun1", "lenses"},
      {6, "panelMd3", {3, "colr", true, &ShoppingRecord::colorb, &ShoppingRecord::conW}, "downfun26", "shadefun1", "eyeshadow"},
      {7, "panelMd4", {4, "li", true, &ShoppingRecord::colorc, &ShoppingRecord::conWM}, "downfun28", "lipsfun1", "lipstick"},
  };
  return table;
}

const Pickup* pickupOfCard(int cardPose) {
  for (const Pickup& p : pickups())
    if (p.cardPose == cardPose) return &p;
  return nullptr;
}

const Pickup* pickupOf(const std::string& categoryName) {
  for (const Pickup& p : pickups())
    if (p.category == categoryName) return &p;
  return nullptr;
}

}  // namespace velmora::makeup
