#pragma once
// A word from the command line or a script as an error message shows it: on one line (a line
// break is written \n, another control character becomes '?') and cut short when long, so
// that a message about a word of 50 MB is still one readable line.
#include <algorithm>
#include <string>
#include <string_view>

namespace velmora::app {

inline std::string shownWord(std::string_view word, std::size_t most = 60) {
  std::size_t cut = std::min(word.size(), most);
  // Not inside a letter of UTF-8: back to where one starts.
  while (cut < word.size() && cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
  std::string out;
  for (char c : word.substr(0, cut)) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') out += "\\n";
    else if (u < 0x20 || u == 0x7f) out += '?';
    else out += c;
  }
  if (cut < word.size()) out += "... (" + std::to_string(word.size()) + " bytes)";
  return out;
}

}  // namespace velmora::app
