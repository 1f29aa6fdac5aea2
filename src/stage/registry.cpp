/*
 * Runs a clip's behaviour by name and copies the registered names out by kind.
 */
#include "stage/registry.h"

namespace velmora::stage {

bool Registry::behave(const std::string& name, Clip& clip) const {
  auto it = behaviours_.find(name);
  // An empty function counts as unknown, since calling it would throw.
  if (it == behaviours_.end() || !it->second) return false;
  it->second(clip);
  return true;
}

NameSet Registry::names() const {
  NameSet n;
  for (auto& [k, v] : functions_) n.functions.insert(k);
  for (auto& [k, v] : cues_) n.cues.insert(k);
  for (auto& [k, v] : channels_) n.channels.insert(k);
  // Fields added through addField have an empty `number` and are skipped.
  for (auto& [k, v] : fields_)
    if (v.number) n.fields.insert(k);
  for (auto& [k, v] : behaviours_) n.behaviours.insert(k);
  return n;
}

}  // namespace velmora::stage
