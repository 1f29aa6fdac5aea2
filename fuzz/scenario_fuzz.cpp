// Scenario scripts are written by hand: a script with a typo must come back as an error on
// its line, never as a crash, and every command the parser accepts must have the shape its
// verb needs (the runner reads the arguments without checking again).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/scenario/script.h"

namespace {
void check(bool holds) {
  if (!holds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora::app;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<Command> commands;
  const auto error = parseScript(text, commands);
  // An error is one short line, whatever words of the script it names.
  if (error)
    check(error->line >= 1 && !error->text().empty() && error->text().size() < 400 &&
          error->text().find('\n') == std::string::npos);
  int last = 0;
  for (const Command& c : commands) {
    check(!c.words.empty() && c.line > last);
    last = c.line;
    const std::string& verb = c.verb();
    if (verb == "wait") check(scriptNumber(c.arg(0)).has_value());
    if (verb == "tap") check(scriptNumber(c.arg(0)) && scriptNumber(c.arg(1)));
    if (verb == "expect") check(c.argc() >= 2);
  }
  // The number readers take any word.
  (void)scriptWhole(text);
  return 0;
}
