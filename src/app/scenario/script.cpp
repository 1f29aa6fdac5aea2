/*
 * Turns the text of a scenario into a list of Command values and refuses any line whose shape is
 * wrong, before anything has run. parseScript goes line by line: split makes words of the line,
 * the first word picks a Check from the table in checks(), and that Check looks at the count and
 * kind of the arguments. A Check returns nothing when it is content and a message when it is not,
 * and the first message ends the parse with its line number. The table is built once and only read
 * afterwards, so one parse leaves nothing behind for the next.
 */
#include "app/scenario/script.h"

#include "app/shown_word.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace velmora::app {

// Looks at each character itself before strtod does, because strtod alone would also take
// exponents, hex, "inf" and leading spaces. So "-.5" gives -0.5 and "5." gives 5, while "1e3" and
// "1.2.3" give nothing.
std::optional<double> scriptNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  bool digits = false, dot = false;
  for (std::size_t k = i; k < s.size(); ++k) {
    if (s[k] >= '0' && s[k] <= '9') digits = true;
    else if (s[k] == '.' && !dot) dot = true;
    else return std::nullopt;
  }
  // A sign or a dot alone, such as "-" or ".", gets past the loop but holds no digit.
  if (!digits) return std::nullopt;
  const double v = std::strtod(s.c_str(), nullptr);
  // A long enough row of digits overflows to infinity in strtod, which the first test catches.
  if (!std::isfinite(v) || std::abs(v) > 1e12) return std::nullopt;  // more than any stage or clock needs
  return v;
}

// Judges the value, not the spelling: "3.0" gives 3 and "2.5" gives nothing. The bound of 1e9
// keeps the cast below within a 32-bit int.
std::optional<int> scriptWhole(const std::string& s) {
  const auto v = scriptNumber(s);
  if (!v || *v != std::trunc(*v) || std::abs(*v) > 1e9) return std::nullopt;
  return int(*v);
}

namespace {

bool isNumber(const std::string& s) { return scriptNumber(s).has_value(); }
bool isFlag(const std::string& s) { return s == "0" || s == "1"; }

// Splits one line into words; returns an error message for an unclosed quote.
std::optional<std::string> split(const std::string& line, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < line.size()) {
    // A carriage return counts as a space, so a script with Windows line ends gives the same
    // words.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    // Tested only where a word would start: `a#b` stays one word, while `a #b` is the word a and a
    // comment.
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash that is the last character of the line has nothing to escape and is kept as
        // it is; the quote is then still open and the line is refused.
        if (c == '\\' && i < line.size()) {
          const char e = line[i++];
          // Only n has a meaning of its own; any other escaped character stands for itself, which
          // covers \" and \\.
          word += e == 'n' ? '\n' : e;
        } else {
          word += c;
        }
      }
      if (!closed) return "a quote is not closed";
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    // A quoted empty string is pushed too, so `""` counts as an argument.
    words.push_back(std::move(word));
  }
  return std::nullopt;
}

using Check = std::function<std::optional<std::string>(const Command&)>;

// A day of the virtual clock is more than any scenario needs; a longer wait is a typo.
constexpr double kLongestWaitMs = 24.0 * 60 * 60 * 1000;

// Builds a Check that tests the count first and calls `more` only when it is right. `more` can
// therefore read arguments 0 to n-1 without Command::arg throwing.
Check exactly(std::size_t n, std::function<std::optional<std::string>(const Command&)> more = {}) {
  return [n, more](const Command& c) -> std::optional<std::string> {
    if (c.argc() != n) return c.verb() + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    return more ? more(c) : std::nullopt;
  };
}

// The caller must have checked the count already, since Command::arg throws for an index past the
// end.
std::optional<std::string> numberAt(const Command& c, std::size_t i) {
  if (!isNumber(c.arg(i))) return "'" + shownWord(c.arg(i)) + "' is not a number the script can use";
  return std::nullopt;
}

std::optional<std::string> wholeAt(const Command& c, std::size_t i) {
  if (!scriptWhole(c.arg(i))) return "'" + shownWord(c.arg(i)) + "' is not a whole number the script can use";
  return std::nullopt;
}

std::optional<std::string> pointAt(const Command& c) {
  if (auto e = numberAt(c, 0)) return e;
  return numberAt(c, 1);
}

// Checks `expect` against a table of shapes, one for each thing that can be expected. The count is
// settled before any argument is read by index, as the shape's indexes are only good for a line of
// the right length.
std::optional<std::string> checkExpect(const Command& c) {
  if (c.argc() < 1) return "expect needs what to expect";
  // what -> number of further arguments, and which of them are numbers or 0|1 flags
  struct Shape {
    // args leaves out the word that says what to expect, but the indexes below count it as 0.
    // `expect scale PATH 1 0.5` has args 3 and argc 4, and its numbers sit at 2 and 3.
    std::size_t args;
    std::vector<std::size_t> numbers, flags, wholes;
  };
  static const std::map<std::string, Shape> shapes = {
      {"screen", {1, {}, {}, {}}},     {"pose", {2, {}, {}, {2}}},      {"visible", {2, {}, {2}, {}}},
      {"exists", {2, {}, {2}, {}}},    {"clickable", {2, {}, {2}, {}}}, {"tinted", {2, {}, {2}, {}}},
      {"text", {2, {}, {}, {}}},       {"x", {2, {2}, {}, {}}},         {"y", {2, {2}, {}, {}}},
      {"scale", {3, {2, 3}, {}, {}}},  {"field", {2, {}, {}, {}}},      {"cue", {2, {}, {}, {2}}},
      {"view", {2, {}, {}, {2}}},      {"opened", {2, {}, {}, {2}}},    {"ad", {2, {}, {}, {2}}},
      {"rate", {1, {}, {}, {1}}},      {"saved", {1, {}, {}, {}}},      {"called", {2, {}, {}, {2}}},
      {"save-failed", {1, {}, {}, {}}},  {"picture", {2, {}, {}, {}}},
      {"printed", {1, {}, {}, {1}}},
  };
  auto it = shapes.find(c.arg(0));
  if (it == shapes.end()) return "unknown expectation '" + shownWord(c.arg(0)) + "'";
  if (c.argc() != it->second.args + 1)
    return "expect " + c.arg(0) + " takes " + std::to_string(it->second.args) + " argument" +
           (it->second.args == 1 ? "" : "s");
  for (std::size_t i : it->second.numbers)
    if (auto e = numberAt(c, i)) return e;
  for (std::size_t i : it->second.wholes)
    if (auto e = wholeAt(c, i)) return e;
  for (std::size_t i : it->second.flags)
    if (!isFlag(c.arg(i))) return "'" + shownWord(c.arg(i)) + "' is not 0 or 1";
  if (c.arg(0) == "ad") {
    static const char* kinds[] = {"show-interstitial", "banner-shown", "banner-hidden", "request-interstitial", "init"};
    bool known = false;
    for (const char* k : kinds) known = known || c.arg(1) == k;
    if (!known) return "unknown advert call '" + shownWord(c.arg(1)) + "'";
  }
  return std::nullopt;
}

// The second argument decides how many must follow: stream takes two more, body and file one, fail
// and hang none.
std::optional<std::string> checkHttp(const Command& c) {
  if (c.argc() < 2) return "http takes SUFFIX and body|file|fail|hang|stream";
  const std::string& how = c.arg(1);
  if (how == "stream") {
    if (c.argc() != 4) return "http stream takes TEXT and EVERY_MS";
    char* end = nullptr;
    const double every = std::strtod(c.arg(3).c_str(), &end);
    // end still at the start means no number was read, and a character left at end means something
    // trails it, as in "50ms". The comparison is negated so that NaN is refused too.
    if (end == c.arg(3).c_str() || *end != '\0' || !(every >= 1)) return "http stream: EVERY_MS is a number of at least 1";
    return std::nullopt;
  }
  if (how == "body" || how == "file") return c.argc() == 3 ? std::nullopt : std::optional<std::string>("http " + how + " takes one more argument");
  if (how == "fail" || how == "hang") return c.argc() == 2 ? std::nullopt : std::optional<std::string>("http " + how + " takes no more arguments");
  return "http answers with body, file, fail, hang or stream, not '" + shownWord(how) + "'";
}

std::optional<std::string> checkAds(const Command& c) {
  if (c.argc() < 1) return "ads needs what to do";
  const std::string& what = c.arg(0);
  if (what == "interstitial")
    return c.argc() == 2 && (c.arg(1) == "ready" || c.arg(1) == "none") ? std::nullopt
                                                                        : std::optional<std::string>("ads interstitial ready|none");
  if (what == "banner") {
    if (c.argc() != 3) return "ads banner W H";
    if (auto e = wholeAt(c, 1)) return e;
    return wholeAt(c, 2);
  }
  if (what == "banner-fail") return c.argc() == 1 ? std::nullopt : std::optional<std::string>("ads banner-fail takes nothing more");
  if (what == "dismiss")
    return c.argc() == 2 && (c.arg(1) == "interstitial" || c.arg(1) == "banner") ? std::nullopt
                                                                                  : std::optional<std::string>("ads dismiss interstitial|banner");
  return "unknown ads command '" + shownWord(what) + "'";
}

std::optional<std::string> checkPrinter(const Command& c) {
  if (c.argc() == 1 && c.arg(0) == "none") return std::nullopt;
  // Also reached by `printer none` with something after it, which gets the same usage message.
  if (c.argc() == 0 || c.arg(0) != "ready" || c.argc() > 2) return "printer ready [PAGE_WIDTH_PT] | printer none";
  if (c.argc() == 2) return numberAt(c, 1);
  return std::nullopt;
}

// The count alone tells the two forms apart, so a single word is taken as a path even when it
// looks like a number. The returned Check keeps the bare pointer `verb`, so pass a string literal
// or something that lives as long as the table.
Check pathOrPoint(const char* verb) {
  return [verb](const Command& c) -> std::optional<std::string> {
    if (c.argc() == 1) return std::nullopt;
    if (c.argc() == 2) return pointAt(c);
    return std::string(verb) + " takes PATH or X Y";
  };
}

// A new command needs an entry here, or parseScript refuses it as unknown. For `include` only the
// count is checked; the named file is not opened during the parse.
const std::map<std::string, Check>& checks() {
  static const std::map<std::string, Check> table = {
      {"wait", exactly(1, [](const Command& c) -> std::optional<std::string> {
         if (auto e = numberAt(c, 0)) return e;
         // numberAt has just accepted this argument, so the optional holds a value.
         const double ms = *scriptNumber(c.arg(0));
         if (ms < 0 || ms > kLongestWaitMs) return "wait takes 0 to " + std::to_string(long(kLongestWaitMs)) + " ms";
         return std::nullopt;
       })},
      {"press", exactly(1)},
      {"tap", exactly(2, pointAt)},
      {"down", pathOrPoint("down")},
      {"up", exactly(0)},
      {"move", pathOrPoint("move")},
      {"key", exactly(1, [](const Command& c) -> std::optional<std::string> {
         if (c.arg(0) == "back" || c.arg(0) == "other") return std::nullopt;
         return "key takes back or other";
       })},
      {"background", exactly(0)},
      {"foreground", exactly(0)},
      {"http", checkHttp},
      {"ads", checkAds},
      {"printer", checkPrinter},
      {"call", exactly(1)},
      {"expect", checkExpect},
      {"clear", exactly(0)},
      {"screenshot", exactly(1)},
      {"taps", [](const Command& c) -> std::optional<std::string> {
         // The two counts must be whole numbers, while the four that may follow can have
         // fractions: `taps 50 7 0 0 400.5 300` passes.
         if (c.argc() != 2 && c.argc() != 6) return "taps takes N SEED, then X Y W H for a part of the stage";
         for (std::size_t i = 0; i < c.argc(); ++i)
           if (auto e = i < 2 ? wholeAt(c, i) : numberAt(c, i)) return e;
         if (*scriptNumber(c.arg(0)) < 0 || *scriptNumber(c.arg(0)) > 100000) return "taps takes 0 to 100000 taps";
         return std::nullopt;
       }},
      {"include", exactly(1)},
  };
  return table;
}
}  // namespace

// Commands are added to `out`, which is not cleared first. On an error the commands of the earlier
// lines are still in it, so a caller should look at the result before using them.
std::optional<ScriptError> parseScript(const std::string& text, std::vector<Command>& out) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so the number matches the line as an
    // editor shows it.
    ++number;
    Command c{number, {}};
    if (auto e = split(line, c.words)) return ScriptError{number, *e};
    // Has to come before verb(), which reads the first word and needs one to be there.
    if (c.words.empty()) continue;
    auto it = checks().find(c.verb());
    if (it == checks().end()) return ScriptError{number, "unknown command '" + shownWord(c.verb()) + "'"};
    if (auto e = it->second(c)) return ScriptError{number, *e};
    out.push_back(std::move(c));
  }
  return std::nullopt;
}

}  // namespace velmora::app
