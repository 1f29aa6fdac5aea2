#pragma once
// The studio's six categories as data: which button opens which page of the tray, the items
// and the close button there, the model's layer they change, what gates an item (a colour
// that is owned, or nothing), the effect of an item, and the pick-up panel a colour not owned
// opens.
#include <array>
#include <string>
#include <vector>

#include "shell/colour_panel.h"
#include "shell/shopping_record.h"

namespace velmora::makeup {

enum class Effect { None, Star, Reveal, Sweep };

struct Category {
  std::string name;     // for messages and tests
  std::string button;   // but1..but6
  int trayPose;
  std::string items;    // item k is items + k
  std::string close;
  std::string layer;    // below bgMc.ModelMc
  int itemPoseShift;    // item k shows layer pose k + shift
  int closePose;
  int studioPose;       // the layer's pose when the studio is entered
  std::array<bool, 8> shell::ShoppingRecord::*owned;  // null: free items
  Effect effect;
  std::string gate;     // the tray's gating function of this page ("" for free items)
};

// In the order the click dispatch tests them: lenses, brows, eyeshadow, lashes, blush, lipstick.
const std::vector<Category>& categories();
const Category* categoryOfGate(const std::string& gate);

// A pick-up panel: a page of the hint card with the colour panel of one category.
struct Pickup {
  int cardPose;
  std::string panel;       // panelMd1..4
  shell::ColourPanel colours;
  std::string handler;     // its pointer-down handler
  std::string regate;      // the hint card's re-gating of the tray
  std::string category;    // the category it gives colours to
};

// In the order the click dispatch tests them: blush, lenses, eyeshadow, lipstick.
const std::vector<Pickup>& pickups();
const Pickup* pickupOfCard(int cardPose);
const Pickup* pickupOf(const std::string& category);
const Category* category(const std::string& name);

}  // namespace velmora::makeup
