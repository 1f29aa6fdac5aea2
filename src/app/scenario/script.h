#pragma once
// Scenario scripts: one command a line, '#' starts a comment, arguments may be
// double-quoted with \n, \" and \\ as escapes.
#include <optional>
#include <string>
#include <vector>

namespace velmora::app {

struct Command {
  int line = 0;
  std::string from;  // "file:line" of a command an included file brought in
  std::vector<std::string> words;  // the verb first
  const std::string& verb() const { return words.front(); }
  const std::string& arg(std::size_t i) const { return words.at(i + 1); }
  std::size_t argc() const { return words.size() - 1; }
};

struct ScriptError {
  int line = 0;
  std::string message;
  std::string text() const { return "line " + std::to_string(line) + ": " + message; }
};

// A number as scripts write it ("12", "-0.5"), within what a stage or a clock can use.
std::optional<double> scriptNumber(const std::string& s);
std::optional<int> scriptWhole(const std::string& s);

// Splits the text into commands and checks each one's shape (verb, number and kind of
// arguments). The first problem is returned as an error.
std::optional<ScriptError> parseScript(const std::string& text, std::vector<Command>& out);

}  // namespace velmora::app
