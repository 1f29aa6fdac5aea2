// velmora_artgen --colours assets/colours.json --out assets/drawings/shops [--spa assets/drawings/spa]
//                [--makeup assets/drawings/makeup]
// Writes the shops' product drawings (<out>/products) and the makeup colour swatches
// (<out>/colours) as SVG, and with --spa the spa's girl, creams and props. The output depends
// only on this code and the colour table, so
// the checked-in drawings can be compared with a fresh run byte for byte.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "catalogue.h"

namespace {

using velmora::artgen::Colour;
using velmora::artgen::MakeupColours;

std::array<Colour, 8> eight(const nlohmann::json& makeup, const char* kind) {
  const auto& list = makeup.at(kind);
  if (!list.is_array() || list.size() != 8)
    throw std::runtime_error(std::string("makeup.") + kind + " must list 8 colours");
  std::array<Colour, 8> out;
  for (std::size_t i = 0; i < 8; ++i) out[i] = velmora::artgen::parseHex(list[i].get<std::string>());
  return out;
}

MakeupColours readColours(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  const nlohmann::json table = nlohmann::json::parse(in);
  const auto& makeup = table.at("makeup");
  return {eight(makeup, "blush"), eight(makeup, "lens"), eight(makeup, "eyeshadow"), eight(makeup, "lipstick")};
}

void write(const std::filesystem::path& out, const velmora::artgen::Drawing& d) {
  const std::filesystem::path path = out / (d.name + ".svg");
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << d.svg;
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path colours, out, spa, makeup;
  bool understood = argc == 5 || argc == 7 || argc == 9;
  for (int i = 1; understood && i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--colours") colours = argv[i + 1];
    else if (flag == "--out") out = argv[i + 1];
    else if (flag == "--spa") spa = argv[i + 1];
    else if (flag == "--makeup") makeup = argv[i + 1];
    else understood = false;
  }
  if (!understood || colours.empty() || out.empty()) {
    std::cerr << "usage: velmora_artgen --colours COLOURS.json --out OUT_DIR [--spa SPA_DIR] [--makeup MAKEUP_DIR]\n";
    return 2;
  }
  try {
    const MakeupColours table = readColours(colours);  // before writing anything
    for (const auto& d : velmora::artgen::productDrawings()) write(out, d);
    for (const auto& d : velmora::artgen::colourDrawings(table)) write(out, d);
    if (!spa.empty()) {
      for (const auto& d : velmora::artgen::spaGirlDrawings()) write(spa, d);
      for (const auto& d : velmora::artgen::spaPropDrawings()) write(spa, d);
    }
    if (!makeup.empty()) {
      for (const auto& d : velmora::artgen::girlBodyDrawings(table)) write(makeup, d);
      for (const auto& d : velmora::artgen::girlWardrobeDrawings()) write(makeup, d);
      for (const auto& d : velmora::artgen::studioDrawings(table)) write(makeup, d);
    }
  } catch (const std::exception& e) {
    std::cerr << "velmora_artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
