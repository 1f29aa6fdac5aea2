#pragma once
// Values of the game's JSON files as messages about them show them.
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace velmora::stage {

// A value as it stood in the file, short enough for a message.
inline std::string shownJson(const nlohmann::json& v) {
  std::string text = v.dump();
  if (text.size() > 24) text = text.substr(0, 21) + "...";
  return text;
}

// "0 to 10000".
inline std::string rangeText(double low, double high) {
  std::ostringstream s;
  s << low << " to " << high;
  return s.str();
}

}  // namespace velmora::stage
