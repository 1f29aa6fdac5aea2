// Checks clip libraries at build time: every drawing, clip class, action and outside name
// they refer to must exist. On success the libraries are copied next to the game.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "stage/clip_library.h"

namespace fs = std::filesystem;
using velmora::stage::ClipLibrary;
using velmora::stage::NameSet;

// A drawing's name is its path below the folder, with forward slashes and no extension:
// studio/bg1.svg becomes studio/bg1. With the error code, a folder that cannot be opened gives an
// empty set instead of an exception.
static std::set<std::string> drawingNames(const fs::path& folder) {
  std::set<std::string> out;
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(folder, ec)) {
    if (e.path().extension() != ".svg") continue;
    fs::path rel = fs::relative(e.path(), folder);
    rel.replace_extension();
    out.insert(rel.generic_string());
  }
  return out;
}

static bool readNames(const std::string& path, NameSet& names) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value. The check below then
  // returns false before any name is stored. A missing key just leaves its set as it was.
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (!in || j.is_discarded()) return false;
  auto take = [&](const char* key, std::set<std::string>& into) {
    if (j.contains(key))
      for (auto& v : j[key]) into.insert(v.get<std::string>());
  };
  take("functions", names.functions);
  take("cues", names.cues);
  take("channels", names.channels);
  take("fields", names.fields);
  take("behaviours", names.behaviours);
  return true;
}

// Loads all the libraries, then validates them together. Any problem ends the run with 1 before
// the first copy, so the output folder is left untouched. Arguments that are not an option with
// its value are taken as library files.
int main(int argc, char** argv) {
  std::string drawings, namesFile, out, colours, root;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--drawings" && i + 1 < argc) drawings = argv[++i];
    else if (a == "--names" && i + 1 < argc) namesFile = argv[++i];
    else if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--colours" && i + 1 < argc) colours = argv[++i];
    else if (a == "--root" && i + 1 < argc) root = argv[++i];
    else files.push_back(a);
  }
  NameSet names;
  if (!namesFile.empty() && !readNames(namesFile, names)) {
    std::cerr << namesFile << ": cannot read the list of names\n";
    return 1;
  }
  ClipLibrary lib;
  if (!colours.empty()) lib.loadColours(colours);
  // Files keep their place below the root folder, and are named by it in messages.
  auto relative = [&](const std::string& f) {
    // With root clips, clips/a/b.json becomes a/b.json. Without a root only b.json remains, so
    // file names must then differ, or a later copy replaces an earlier one.
    return root.empty() ? fs::path(f).filename() : fs::relative(f, root);
  };
  for (auto& f : files) lib.loadFile(f, relative(f).generic_string());
  const auto problems = lib.validate(drawingNames(drawings), names);
  for (auto& p : problems) std::cerr << "clip library: " << p << "\n";
  if (!problems.empty()) return 1;
  if (!out.empty()) {
    fs::create_directories(out);
    for (auto& f : files) {
      const fs::path to = fs::path(out) / relative(f);
      fs::create_directories(to.parent_path());
      // Without the overwrite option, copying would fail on a repeated build, where the target
      // already exists.
      fs::copy_file(f, to, fs::copy_options::overwrite_existing);
    }
  }
  return 0;
}
