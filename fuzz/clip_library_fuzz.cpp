// Clip definitions are JSON written by hand and by generators: any document must load or be
// refused with messages, and a library that validates must be safe to play, every class
// made on a stage and run through its poses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "stage/clip_library.h"
#include "stage/drawings.h"
#include "stage/registry.h"
#include "stage/stage.h"

namespace {
using namespace velmora::stage;

// Every name the library refers to counts as known, so that validation judges only its
// shape; drawings are left out (a missing drawing shows nothing).
NameSet namesOf(const ClipLibrary& lib) {
  NameSet n;
  for (const auto& [name, c] : lib.classes()) {
    for (const Placement& p : c.placements)
      if (!p.showField.empty()) n.fields.insert(p.showField);
    for (const auto& [pose, list] : c.actions)
      for (const PoseAction& a : list) {
        n.functions.insert(a.name), n.cues.insert(a.name), n.channels.insert(a.name);
        n.behaviours.insert(a.name), n.fields.insert(a.name);
      }
  }
  return n;
}

std::set<std::string> drawingsOf(const ClipLibrary& lib) {
  std::set<std::string> d;
  for (const auto& [name, c] : lib.classes())
    for (const Placement& p : c.placements)
      if (p.kind == Placement::Kind::Drawing) d.insert(p.ref);
  return d;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const DrawingSet drawings;
  static const Registry registry;
  const std::string text(reinterpret_cast<const char*>(data), size);
  ClipLibrary lib;
  lib.loadJson(text, "fuzz.json");
  const auto problems = lib.validate(drawingsOf(lib), namesOf(lib));
  for (const auto& [name, c] : lib.classes()) {
    (void)lib.drawingsOf(name);
    (void)lib.drawingsAtStart(name);
  }
  if (!problems.empty()) return 0;
  Stage stage(lib, registry, drawings);
  for (const auto& [name, c] : lib.classes()) {
    auto clip = stage.makeClip(name, "fuzzed");
    if (!clip) continue;
    Clip* made = clip.get();
    stage.root().addChild(std::move(clip));
    made->play(1);
    stage.advance(200);  // a few poses of its timeline
    stage.root().removeChild(made);
    stage.collect();
  }
  return 0;
}
