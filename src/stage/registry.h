#pragma once
// The one list of names the game answers to: the functions, cues, cue channels, fields and
// clip behaviours that pose actions, scenario scripts and tools may name. Every subsystem
// adds its own; adding a name twice is a programming error and throws.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "stage/clip_library.h"

namespace velmora::stage {

class Clip;

class Registry {
 public:
  struct Field {
    std::function<std::string()> text;  // as scenarios read it: "true"/"false", decimals
    std::function<int()> number;        // set for whole-number fields a pose may show
  };

  void addFunction(const std::string& name, std::function<void()> fn) {
    put(functions_, name, std::function<void(Clip*)>([fn = std::move(fn)](Clip*) { fn(); }));
  }
  // A function that wants the clip whose pose called it (null when a script calls it).
  void addClipFunction(const std::string& name, std::function<void(Clip*)> fn) { put(functions_, name, std::move(fn)); }
  void addCue(const std::string& name, std::function<void()> fn) { put(cues_, name, std::move(fn)); }
  void addChannel(const std::string& name, std::function<void()> stop) { put(channels_, name, std::move(stop)); }
  void addField(const std::string& name, std::function<std::string()> text) { put(fields_, name, Field{std::move(text), {}}); }
  void addNumberField(const std::string& name, std::function<int()> number) {
    put(fields_, name, Field{[number] { return std::to_string(number()); }, number});
  }
  void addBehaviour(const std::string& name, std::function<void(Clip&)> fn) { put(behaviours_, name, std::move(fn)); }

  // False when there is no such name.
  bool call(const std::string& name, Clip* from = nullptr) const {
    auto it = functions_.find(name);
    if (it == functions_.end() || !it->second) return false;
    ++calls_[name];
    it->second(from);
    return true;
  }
  // How often a function ran through call() since forgetCalls(): what tests watch.
  int timesCalled(const std::string& name) const {
    auto it = calls_.find(name);
    return it == calls_.end() ? 0 : it->second;
  }
  void forgetCalls() const { calls_.clear(); }
  bool hasFunction(const std::string& name) const { return functions_.count(name) != 0; }
  bool cue(const std::string& name) const { return run(cues_, name); }
  bool stopChannel(const std::string& name) const { return run(channels_, name); }
  bool behave(const std::string& name, Clip& clip) const;
  const Field* field(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
  }

  // What the clip library may name (fields: the whole-number ones).
  NameSet names() const;

 private:
  template <class Map, class Value>
  static void put(Map& map, const std::string& name, Value v) {
    if (!map.emplace(name, std::move(v)).second) throw std::logic_error("the name '" + name + "' is registered twice");
  }
  template <class Map>
  static bool run(const Map& map, const std::string& name) {
    auto it = map.find(name);
    if (it == map.end() || !it->second) return false;
    it->second();
    return true;
  }

  std::map<std::string, std::function<void(Clip*)>> functions_;
  std::map<std::string, std::function<void()>> cues_, channels_;
  std::map<std::string, Field> fields_;
  std::map<std::string, std::function<void(Clip&)>> behaviours_;
  mutable std::map<std::string, int> calls_;
};

}  // namespace velmora::stage
