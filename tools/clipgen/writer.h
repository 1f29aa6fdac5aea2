#pragma once
// What the clip generators share: a class as ordered JSON, and a writer that puts one class a
// block and one placement a line, so that the checked-in files read well and compare simply.
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velmora::clipgen {

using Json = nlohmann::ordered_json;

// A class: ordered keys, one placement a line when written.
struct Class {
  std::string name;
  Json body = Json::object();
};

inline std::string s(int v) { return std::to_string(v); }

// Small builders of placements and actions, for the generators' tables.
inline double r2(double v) { return std::round(v * 100) / 100; }
inline Json drawing(const std::string& name, const std::string& instance = "art") {
  return {{"drawing", name}, {"name", instance}};
}
inline Json clip(const std::string& cls, const std::string& instance) { return {{"clip", cls}, {"name", instance}}; }
inline Json at(Json place, double x, double y) {
  place["x"] = r2(x), place["y"] = r2(y);
  return place;
}
inline Json span(Json place, int from, int to) {
  place["poses"] = from == to ? Json(from) : Json::array({from, to});
  return place;
}
inline Json key(int pose, double x, double y, double scale, double alpha) {
  return {{"pose", pose}, {"x", r2(x)}, {"y", r2(y)}, {"scale", r2(scale)}, {"alpha", r2(alpha)}};
}
inline Json act(const char* verb, const std::string& what) { return {{verb, what}}; }

// Whole numbers are written as such ("x": -84, not -84.0).
inline void tidyNumbers(Json& j) {
  if (j.is_number_float() && j.get<double>() == double(long(j.get<double>()))) j = long(j.get<double>());
  if (j.is_structured())
    for (auto& v : j) tidyNumbers(v);
}

// One class a block, one placement a line: easy to read and to compare.
inline std::string write(const std::string& about, const std::vector<Class>& classes) {
  std::string out = "{\n  \"about\": " + Json(about).dump() + ",\n  \"defaults\": {\"stop\": true},\n  \"classes\": {\n";
  for (std::size_t i = 0; i < classes.size(); ++i) {
    out += "    " + Json(classes[i].name).dump() + ": {\n";
    Json b = classes[i].body;
    tidyNumbers(b);
    std::size_t key = 0;
    for (auto it = b.begin(); it != b.end(); ++it, ++key) {
      const bool last = key + 1 == b.size();
      if (it.key() == "place") {
        out += "      \"place\": [\n";
        for (std::size_t p = 0; p < it->size(); ++p)
          out += "        " + (*it)[p].dump() + (p + 1 < it->size() ? ",\n" : "\n");
        out += std::string("      ]") + (last ? "\n" : ",\n");
      } else {
        out += "      " + Json(it.key()).dump() + ": " + it->dump() + (last ? "\n" : ",\n");
      }
    }
    out += std::string("    }") + (i + 1 < classes.size() ? ",\n" : "\n");
  }
  return out + "  }\n}\n";
}

inline bool save(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  return bool(f);
}
}  // namespace velmora::clipgen
