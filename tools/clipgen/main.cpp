// Writes the shops' repetitive clip definitions: twelve palettes of eight products with their
// displays, buy buttons and pick markers, the palette shops' baskets, the colour shops' four
// panels of eight colours and their baskets, and the checkout trays' copies of each basket.
// Its output is checked in under assets/clips/shops/; a test keeps the two the same.
//   velmora_clipgen OUT_FOLDER
#include <iostream>
#include <string>
#include <vector>

#include "writer.h"

namespace {
using velmora::clipgen::Class;
using velmora::clipgen::Json;
using velmora::clipgen::s;
using velmora::clipgen::save;
using velmora::clipgen::write;

// The shelf of a palette and the colour panels share one grid of cells: two rows of four.
constexpr double kCellX[4] = {-84, -28, 28, 84};
// Rows lie 52 apart on a palette and 58 on a colour panel, while the columns, 56 apart, are the
// same for both.
constexpr double kPaletteRowY[2] = {26, 78};
constexpr double kColourRowY[2] = {22, 80};

// Cells count from 1, left to right and then down, so k must lie in 1..8. Cell 6 has column index
// 5 % 4 = 1 (x -28) and row index 5 / 4 = 1 (y 78 on a palette, 80 on a colour panel); a k of 9
// would read past the two rows.
double cellX(int k) { return kCellX[(k - 1) % 4]; }
double paletteCellY(int k) { return kPaletteRowY[(k - 1) / 4]; }
double colourCellY(int k) { return kColourRowY[(k - 1) / 4]; }


// Products of palette n: pose k shows product k, pose 9 the empty basket place.
Class products(int n) {
  Json places = Json::array();
  for (int k = 1; k <= 8; ++k)
    places.push_back({{"drawing", "shops/products/palette" + s(n) + "_" + s(k)}, {"name", "art"}, {"poses", k}});
  // basket() places this clip with pose 9 showing, so a basket starts out empty; palette() uses
  // poses 1 to 8 for its cells.
  places.push_back({{"drawing", "shops/ui/slot_empty"}, {"name", "empty"}, {"poses", 9}});
  return {"products" + s(n), {{"poses", 9}, {"whole", true}, {"place", places}}};
}

// One shop's run of four palettes: palette firstPalette + q takes letters[q] for its cell names,
// and the four share one background drawing.
struct PaletteShop {
  int firstPalette;
  const char* letters;
  const char* panel;
};
// The runs 1-4, 5-8 and 9-12 match the twelve product classes that main() writes. Each string
// needs four letters because main() reads letters[0] to letters[3].
constexpr PaletteShop kShops[3] = {{1, "bcde", "a"}, {5, "fghi", "b"}, {9, "jklm", "c"}};

// The names are built from the palette's number and letter. For n = 6 main() passes the letter g
// and panel b, which gives cells g1 to g8, the display things6, the button purchase6 and the
// marker tickMc6.
Class palette(int n, char letter, const char* panel) {
  Json places = Json::array();
  places.push_back({{"drawing", std::string("shops/ui/palette_panel_") + panel}, {"name", "panel"}});
  for (int k = 1; k <= 8; ++k)
    places.push_back({{"clip", "products" + s(n)}, {"name", std::string(1, letter) + s(k)}, {"show", k},
                      {"x", cellX(k)}, {"y", paletteCellY(k)}});
  // The large display stays hidden until the first pick reveals it.
  places.push_back({{"clip", "products" + s(n)}, {"name", "things" + s(n)}, {"x", -42}, {"y", -50}, {"scale", 1.8},
                    {"visible", false}});
  // Pose 3 is the resting look in buyButton(), so the button does not start out armed.
  places.push_back({{"clip", "buy_button"}, {"name", "purchase" + s(n)}, {"show", 3}, {"x", 62}, {"y", -50}});
  // The marker gets no offset because pickMarker() lays its rings out with the same cell functions
  // as the shelf above.
  places.push_back({{"clip", "pick_marker"}, {"name", "tickMc" + s(n)}});
  return {"palette" + s(n), {{"place", places}}};
}

// Pose 1 has no ring, so nothing is marked there; pose k + 1 rings cell k, which makes pose 9 the
// ring of cell 8.
Class pickMarker() {
  Json places = Json::array();
  for (int k = 1; k <= 8; ++k)
    places.push_back({{"drawing", "shops/ui/pick_ring"}, {"name", "ring"}, {"poses", k + 1}, {"x", cellX(k)},
                      {"y", paletteCellY(k)}});
  return {"pick_marker", {{"poses", 9}, {"transparent", true}, {"place", places}}};
}

Class buyButton() {
  Json places = Json::array({Json{{"drawing", "shops/ui/buy_spent"}, {"name", "art"}, {"poses", 1}},
                             Json{{"drawing", "shops/ui/buy_armed"}, {"name", "art"}, {"poses", 2}},
                             Json{{"drawing", "shops/ui/buy_resting"}, {"name", "art"}, {"poses", 3}}});
  return {"buy_button", {{"poses", 3}, {"whole", true}, {"place", places}}};
}

constexpr double kBasketX[4] = {-99, -33, 33, 99};

// The shop counts from 0 here as an index into kShops, but the class name counts from 1: basket(1)
// holds tool5 to tool8 and is called basket2.
Class basket(int shop) {
  Json places = Json::array();
  places.push_back({{"drawing", "shops/ui/basket"}, {"name", "art"}});
  for (int q = 0; q < 4; ++q) {
    const int n = kShops[shop].firstPalette + q;
    places.push_back({{"clip", "products" + s(n)}, {"name", "tool" + s(n)}, {"show", 9}, {"x", kBasketX[q]}, {"y", -8}});
  }
  return {"basket" + s(shop + 1), {{"place", places}}};
}

// The colour shops: four panels, one per makeup kind.
struct Panel {
  // Ends the names of the panel's class and of its display, button and marks, so it must be unique
  // among the panels.
  int n;
  const char* kind;
  const char* prefix;  // the colours' names in the panel
  const char* basketPrefix;
  // Counts from 1, unlike the index into kShops, and chooses the panel's background drawing.
  int shop;
};
// The order matters: colourBasket() and colourCopy() find a shop's two panels by position, at
// (shop - 1) * 2 and the entry after it, without looking at the shop field.
constexpr Panel kPanels[4] = {{1, "blush", "one", "shade", 1},
                              {2, "lens", "len", "lens", 1},
                              {3, "eyeshadow", "colr", "shM", 2},
                              {4, "lipstick", "li", "lip", 2}};

Class colours(const char* kind) {
  Json places = Json::array();
  for (int k = 1; k <= 8; ++k)
    places.push_back({{"drawing", std::string("shops/colours/") + kind + "_" + s(k)}, {"name", "art"}, {"poses", k}});
  return {std::string("colours_") + kind, {{"poses", 8}, {"whole", true}, {"place", places}}};
}

// Pose 1 is empty; pose k + 1 shows colour k large.
Class colourDisplay(const char* kind) {
  // The large display in palette() has to be hidden because its clip has a product on pose 1. Here
  // the colours are shifted by one pose, so colourPanel() can place the display visible.
  Json places = Json::array();
  for (int k = 1; k <= 8; ++k)
    places.push_back({{"drawing", std::string("shops/colours/") + kind + "_" + s(k)}, {"name", "art"}, {"poses", k + 1},
                      {"scale", 1.8}});
  return {std::string("colour_display_") + kind, {{"poses", 9}, {"place", places}}};
}

// All eight ticks share pose 2, so they are told apart by their names ti1 to ti8 and not by pose.
// Each sits up and to the right of its cell's centre: ti1 is at (-84 + 17, 22 - 17) = (-67, 5).
Class colourMarks() {
  Json places = Json::array();
  for (int k = 1; k <= 8; ++k)
    places.push_back({{"drawing", "shops/ui/mark_tick"}, {"name", "ti" + s(k)}, {"poses", 2}, {"x", cellX(k) + 17},
                      {"y", colourCellY(k) - 17}});
  return {"colour_marks", {{"poses", 2}, {"transparent", true}, {"place", places}}};
}

Class okButton() {
  Json places = Json::array({Json{{"drawing", "shops/ui/ok_armed"}, {"name", "art"}, {"poses", 1}},
                             Json{{"drawing", "shops/ui/ok_resting"}, {"name", "art"}, {"poses", 2}}});
  return {"colour_ok_button", {{"poses", 2}, {"whole", true}, {"place", places}}};
}

// The lens panel, number 2 of shop 1, gets colour_panel_1 as its background, cells len1 to len8
// that show poses of colours_lens, and the children thin2, okMc2 and tickc2.
Class colourPanel(const Panel& p) {
  Json places = Json::array();
  places.push_back({{"drawing", "shops/ui/colour_panel_" + s(p.shop)}, {"name", "panel"}});
  for (int k = 1; k <= 8; ++k)
    places.push_back({{"clip", std::string("colours_") + p.kind}, {"name", p.prefix + s(k)}, {"show", k},
                      {"x", cellX(k)}, {"y", colourCellY(k)}});
  places.push_back({{"clip", std::string("colour_display_") + p.kind}, {"name", "thin" + s(p.n)}, {"x", -42}, {"y", -62}});
  places.push_back({{"clip", "colour_ok_button"}, {"name", "okMc" + s(p.n)}, {"show", 2}, {"x", 62}, {"y", -62}});
  places.push_back({{"clip", "colour_marks"}, {"name", "tickc" + s(p.n)}});
  return {"colour_panel" + s(p.n), {{"place", places}}};
}

// A row of eight colours, items k = 1..8 named prefix + k.
void colourRow(Json& places, const Panel& p, double y, double x0, double dx, double scale) {
  // The last item lands at x0 + 7 * dx. In a basket that is -154 + 308 = 154, so the row is
  // centred; in a checkout copy it is -136 + 245 = 109, which leaves room for the row mark at 141.
  for (int k = 1; k <= 8; ++k)
    places.push_back({{"clip", std::string("colours_") + p.kind}, {"name", p.basketPrefix + s(k)}, {"show", k},
                      {"x", x0 + dx * double(k - 1)}, {"y", y}, {"scale", scale}});
}

Class colourBasket(int shop) {
  Json places = Json::array();
  places.push_back({{"drawing", "shops/ui/colour_basket"}, {"name", "art"}});
  const Panel& a = kPanels[(shop - 1) * 2];
  const Panel& b = kPanels[(shop - 1) * 2 + 1];
  colourRow(places, a, -22, -154, 44, 0.75);
  colourRow(places, b, 24, -154, 44, 0.75);
  return {"colour_basket" + s(shop), {{"place", places}}};
}

// Poses 1 and 3 look the same and differ only in their number; pose 2 is the ready look.
Class colourCheckoutButton() {
  Json places = Json::array({Json{{"drawing", "shops/ui/checkout_idle"}, {"name", "art"}, {"poses", 1}},
                             Json{{"drawing", "shops/ui/checkout_ready"}, {"name", "art"}, {"poses", 2}},
                             Json{{"drawing", "shops/ui/checkout_idle"}, {"name", "art"}, {"poses", 3}}});
  return {"colour_checkout_button", {{"poses", 3}, {"whole", true}, {"place", places}}};
}

// The checkout trays' copies of a basket: what the record says was bought.
Class productCopy(const char* name, const char* cls, int first, const char* field) {
  // Builds four places and, for pose 1, four actions that set each place's pose from a field of
  // the record. The children are named by n, while the fields count from 1.
  Json places = Json::array(), actions = Json::array();
  for (int q = 0; q < 4; ++q) {
    const int n = first + q;
    // The product classes are numbered by palette, other classes by place. With first = 13 and
    // rack_slot_ the clips are rack_slot_1 to rack_slot_4, yet the children are tool13 to tool16.
    places.push_back({{"clip", std::string(cls) + (std::string(cls) == "products" ? s(n) : s(q + 1))},
                      {"name", "tool" + s(n)}, {"x", -111 + 74 * q}, {"y", 16},
                      {"scale", std::string(cls) == "products" ? 1.5 : 1.4}});
    actions.push_back({{"childPose", "tool" + s(n)}, {"field", field + s(q + 1)}});
  }
  return {name, {{"place", places}, {"actions", {{"1", actions}}}}};
}

Class colourCopy(const char* name, int shop) {
  // Lens before blush, eyeshadow before lipstick: the second panel's kind comes first.
  const Panel& first = kPanels[(shop - 1) * 2 + 1];
  const Panel& second = kPanels[(shop - 1) * 2];
  Json places = Json::array();
  colourRow(places, first, -14, -136, 35, 0.72);
  colourRow(places, second, 54, -136, 35, 0.72);
  // The marks share their y with the rows at -14 and 54, so each stands at the end of its row. For
  // shop 1, tickj1 belongs to the lens row and tickj2 to the blush row.
  places.push_back({{"clip", "row_mark"}, {"name", "tickj" + s(shop * 2 - 1)}, {"x", 141}, {"y", -14}});
  places.push_back({{"clip", "row_mark"}, {"name", "tickj" + s(shop * 2)}, {"x", 141}, {"y", 54}});
  // The colour items keep their fixed pose k, so this copy has one behaviour on pose 1 where
  // productCopy() has an action for each child.
  return {name, {{"place", places}, {"actions", {{"1", Json::array({Json{{"behaviour", "markOwnedColours"}}})}}}}};
}

Class rowMark() {
  Json places = Json::array({Json{{"drawing", "shops/ui/row_mark_on"}, {"name", "art"}, {"poses", 1}},
                             Json{{"drawing", "shops/ui/row_mark_off"}, {"name", "art"}, {"poses", 2}}});
  return {"row_mark", {{"poses", 2}, {"place", places}}};
}

}  // namespace

// Exits with 2 on a wrong argument count, 1 when a file cannot be saved and 0 on success. Any
// change to what is built here also needs the checked-in output written again.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmora_clipgen OUT_FOLDER\n";
    return 2;
  }
  const std::string out = argv[1];
  std::vector<Class> palettes{pickMarker(), buyButton()};
  for (int n = 1; n <= 12; ++n) palettes.push_back(products(n));
  for (int shop = 0; shop < 3; ++shop) {
    for (int q = 0; q < 4; ++q)
      palettes.push_back(palette(kShops[shop].firstPalette + q, kShops[shop].letters[q], kShops[shop].panel));
    palettes.push_back(basket(shop));
  }
  std::vector<Class> colourClasses{colourMarks(), okButton(), colourCheckoutButton()};
  for (const Panel& p : kPanels) colourClasses.push_back(colours(p.kind));
  for (const Panel& p : kPanels) colourClasses.push_back(colourDisplay(p.kind));
  for (const Panel& p : kPanels) colourClasses.push_back(colourPanel(p));
  colourClasses.push_back(colourBasket(1));
  colourClasses.push_back(colourBasket(2));
  // The starts 1, 5 and 9 repeat firstPalette from kShops by hand, so a change to the runs there
  // must be made here too.
  std::vector<Class> copies{rowMark(),
                            productCopy("mmd_317", "products", 1, "colorMk"),
                            productCopy("mmd4_323", "products", 5, "colorMs"),
                            productCopy("mmd5_324", "products", 9, "colorMn"),
                            productCopy("mmd6_325", "rack_slot_", 13, "colorMj"),
                            colourCopy("mmd1_320", 1),
                            colourCopy("mmd2_322", 2)};
  // The saves are joined by &&, so the first failure skips the rest, and files saved before it
  // stay on disk.
  const bool ok =
      save(out + "/palettes.json", write("Generated by velmora_clipgen: the palettes, their products and baskets.", palettes)) &&
      save(out + "/colours.json", write("Generated by velmora_clipgen: the colour panels and their baskets.", colourClasses)) &&
      save(out + "/basket_copies.json",
           write("Generated by velmora_clipgen: the checkout trays' copies of each basket.", copies));
  if (!ok) std::cerr << "velmora_clipgen: cannot write into " << out << "\n";
  return ok ? 0 : 1;
}
