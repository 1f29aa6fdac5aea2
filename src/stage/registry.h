#pragma once
// What pose actions may reach outside the stage: the game's named functions, cues, cue
// channels, record fields and the few clip behaviours written in code.
#include <functional>
#include <map>
#include <string>

#include "stage/clip_library.h"

namespace velmora::stage {

class Clip;

struct Registry {
  std::map<std::string, std::function<void(Clip&)>> functions;
  std::map<std::string, std::function<void()>> cues;
  std::map<std::string, std::function<void()>> channels;  // stops the channel's last cue
  std::map<std::string, std::function<int()>> fields;
  std::map<std::string, std::function<void(Clip&)>> behaviours;

  NameSet names() const {
    NameSet n;
    for (auto& [k, v] : functions) n.functions.insert(k);
    for (auto& [k, v] : cues) n.cues.insert(k);
    for (auto& [k, v] : channels) n.channels.insert(k);
    for (auto& [k, v] : fields) n.fields.insert(k);
    for (auto& [k, v] : behaviours) n.behaviours.insert(k);
    return n;
  }
};

}  // namespace velmora::stage
