#include "stage/drawing_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "stage/data_files.h"
#include "stage/json_text.h"
#include "stage/svg_raster.h"

namespace velmora::stage {
namespace {

// The opening tag comes first (after an XML declaration or a comment at most); our drawings'
// take a line.
constexpr std::size_t kHeadBytes = 4096, kTailBytes = 256;
// Places and sizes in stage units: the stage is 800 x 600, and a drawing several times its
// size is already more than a screen scrolls through.
constexpr double kMostUnits = 10000;
// A drawing shown ten times larger than its stage units would be drawn from very little.
constexpr double kMostShownScale = 10;

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// What stands before the opening tag that a reader skips: a byte-order mark, spaces, an XML
// declaration, comments and a document type. Returns where the tag begins, or npos.
std::size_t openingTag(std::string_view t) {
  std::size_t i = t.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  for (;;) {
    while (i < t.size() && space(t[i])) ++i;
    std::string_view rest = t.substr(i);
    std::string_view end;
    if (rest.substr(0, 5) == "<?xml") end = "?>";
    else if (rest.substr(0, 4) == "<!--") end = "-->";
    else if (rest.substr(0, 9) == "<!DOCTYPE") end = ">";
    else return rest.substr(0, 4) == "<svg" && rest.size() > 4 && (space(rest[4]) || rest[4] == '>') ? i : std::string_view::npos;
    const std::size_t close = rest.find(end);
    if (close == std::string_view::npos) return std::string_view::npos;
    i += close + end.size();
  }
}

// The attributes of the opening tag, or what is wrong with it.
std::optional<std::string> attributes(std::string_view t, std::map<std::string, std::string>& out) {
  std::size_t i = 4;  // past "<svg"
  for (;;) {
    while (i < t.size() && space(t[i])) ++i;
    if (i >= t.size()) return "its opening tag does not end in the first " + bytesText(kHeadBytes);
    if (t[i] == '>' || t.substr(i, 2) == "/>") return std::nullopt;
    const std::size_t name = i;
    while (i < t.size() && !space(t[i]) && t[i] != '=' && t[i] != '>') ++i;
    const std::string key(t.substr(name, i - name));
    while (i < t.size() && space(t[i])) ++i;
    if (key.empty() || i >= t.size() || t[i] != '=') return "its opening tag is not a list of attributes";
    ++i;
    while (i < t.size() && space(t[i])) ++i;
    if (i >= t.size() || (t[i] != '"' && t[i] != '\'')) return "its opening tag is not a list of attributes";
    const char quote = t[i++];
    const std::size_t close = t.find(quote, i);
    if (close == std::string_view::npos) return "its opening tag does not end in the first " + bytesText(kHeadBytes);
    out[key] = std::string(t.substr(i, close - i));
    i = close + 1;
  }
}

// Numbers separated by spaces or commas, exactly `count` of them.
bool numbers(const std::string& text, std::size_t count, double* out) {
  const char* p = text.c_str();
  for (std::size_t k = 0; k < count; ++k) {
    while (space(*p) || *p == ',') ++p;
    char* end = nullptr;
    out[k] = std::strtod(p, &end);
    if (end == p || !std::isfinite(out[k])) return false;
    p = end;
  }
  while (space(*p) || *p == ',') ++p;
  return *p == '\0';
}

std::string shown(const std::string& value) { return shownJson(nlohmann::json(value)); }

std::optional<std::string> within(const char* what, double v, double low, double high, bool lowIncluded = true) {
  if ((lowIncluded ? v >= low : v > low) && v <= high) return std::nullopt;
  std::ostringstream s;
  s << what << " " << v << " is outside " << rangeText(low, high);
  return s.str();
}

// width and height, when given, are the viewBox's: the loader scales by them.
std::optional<std::string> sameAs(const std::map<std::string, std::string>& a, const char* key, double want) {
  auto it = a.find(key);
  if (it == a.end()) return std::nullopt;
  std::string text = it->second;
  if (text.size() > 2 && text.compare(text.size() - 2, 2, "px") == 0) text.resize(text.size() - 2);
  double v = 0;
  if (!numbers(text, 1, &v)) return std::string(key) + " " + shown(it->second) + " is not a number";
  if (std::abs(v - want) > 1e-3) {
    std::ostringstream s;
    s << key << " " << v << " is not the viewBox's " << want;
    return s.str();
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> readDrawingText(std::string_view head, std::string_view tail, DrawingSet::Drawing& out) {
  const std::size_t at = openingTag(head);
  if (at == std::string_view::npos) return std::string("is not an SVG (it does not begin with <svg)");
  std::map<std::string, std::string> a;
  if (auto e = attributes(head.substr(at), a)) return e;
  // Whatever was cut off a file, its closing tag went with it.
  std::size_t end = tail.size();
  while (end > 0 && space(tail[end - 1])) --end;
  if (tail.substr(0, end).size() < 6 || tail.substr(end - 6, 6) != "</svg>")
    return std::string("is cut short (it does not end with </svg>)");
  DrawingSet::Drawing d;
  auto box = a.find("viewBox");
  if (box == a.end()) return std::string("has no viewBox (its place and size in stage units)");
  double v[4];
  if (!numbers(box->second, 4, v)) return "viewBox " + shown(box->second) + " is not four numbers";
  if (auto e = within("viewBox x", v[0], -kMostUnits, kMostUnits)) return e;
  if (auto e = within("viewBox y", v[1], -kMostUnits, kMostUnits)) return e;
  if (auto e = within("viewBox width", v[2], 0, kMostUnits, false)) return e;
  if (auto e = within("viewBox height", v[3], 0, kMostUnits, false)) return e;
  if (auto e = sameAs(a, "width", v[2])) return e;
  if (auto e = sameAs(a, "height", v[3])) return e;
  d.x = float(v[0]), d.y = float(v[1]), d.w = float(v[2]), d.h = float(v[3]);
  if (auto it = a.find("data-scale"); it != a.end()) {
    double s = 0;
    if (!numbers(it->second, 1, &s)) return "data-scale " + shown(it->second) + " is not a number";
    if (auto e = within("data-scale", s, 0, kMostShownScale, false)) return e;
    d.shown = float(s);
  }
  for (auto [key, flag] : {std::pair{"data-opaque", &d.opaque}, std::pair{"data-stretch", &d.stretch}})
    if (auto it = a.find(key); it != a.end()) {
      if (it->second != "true" && it->second != "false") return std::string(key) + " " + shown(it->second) + " is not true or false";
      *flag = it->second == "true";
    }
  out = std::move(d);
  return std::nullopt;
}

std::optional<std::string> readDrawingFile(const std::string& svgPath, DrawingSet::Drawing& out) {
  FileEnds ends;
  if (auto e = readFileEnds(svgPath, kHeadBytes, kTailBytes, ends)) return svgPath + ": " + *e;
  if (ends.size == 0) return svgPath + ": is empty";
  if (ends.size > kMostSvgBytes) return svgPath + ": is larger than " + bytesText(kMostSvgBytes);
  DrawingSet::Drawing d;
  if (auto e = readDrawingText(ends.head, ends.tail, d)) return svgPath + ": " + *e;
  d.file = svgPath;
  out = std::move(d);
  return std::nullopt;
}

}  // namespace velmora::stage
