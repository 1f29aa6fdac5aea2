#pragma once
// Fields as scenarios read them: "true"/"false" for flags, numbers in their shortest form.
#include <sstream>
#include <string>

namespace velmora::shell {

inline std::string fieldText(bool b) { return b ? "true" : "false"; }
inline std::string fieldText(int v) { return std::to_string(v); }
inline std::string fieldText(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace velmora::shell
