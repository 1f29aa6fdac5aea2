/*
 * Turns a proposed name into one that stays inside a folder, and numbers it for retries. The
 * numbering works both ways: numberedFileName builds a name and numberOfFileName reads the number
 * back. Both split the name through stemAndExtension, so the two must change together or written
 * names are no longer recognised.
 */
#include "platform/desktop/save_file_name.h"

#include <utility>

namespace velmora::platform {

std::optional<std::string> safeFileName(std::string_view proposed) {
  const auto lastSeparator = proposed.find_last_of("/\\");
  if (lastSeparator != std::string_view::npos) proposed.remove_prefix(lastSeparator + 1);
  if (proposed.empty() || proposed == "." || proposed == "..") return std::nullopt;
  // The length 3 is given because a plain literal would end at its NUL.
  if (proposed.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return std::nullopt;
  return std::string(proposed);
}

namespace {
// The number goes before the extension; a leading dot alone is not an extension.
std::pair<std::string_view, std::string_view> stemAndExtension(std::string_view name) {
  const auto dot = name.rfind('.');
  // ".jpg" is all stem, so its second name is ".jpg (2)".
  if (dot == std::string_view::npos || dot == 0) return {name, {}};
  return {name.substr(0, dot), name.substr(dot)};
}
}  // namespace

std::string numberedFileName(const std::string& name, int n) {
  if (n <= 1) return name;
  const auto [stem, extension] = stemAndExtension(name);
  return std::string(stem) + " (" + std::to_string(n) + ")" + std::string(extension);
}

std::optional<int> numberOfFileName(std::string_view fileName, const std::string& name) {
  if (fileName == name) return 1;
  const auto [stem, extension] = stemAndExtension(name);
  const std::string_view before = " (", after = ")";
  // Leaves room for at least one digit and keeps the subtraction below from wrapping: for
  // "Velmora.jpg", 7 + 2 + 1 + 4 = 14 characters is still too short.
  if (fileName.size() <= stem.size() + before.size() + after.size() + extension.size()) return std::nullopt;
  if (fileName.substr(0, stem.size()) != stem || !fileName.substr(stem.size()).starts_with(before) ||
      !fileName.ends_with(std::string(after) + std::string(extension)))
    return std::nullopt;
  const std::string_view digits = fileName.substr(
      stem.size() + before.size(), fileName.size() - stem.size() - before.size() - after.size() - extension.size());
  // Written as the save writes it: no sign, no leading zero, no more digits than the last name's.
  if (digits.empty() || digits.size() > 5 || digits.front() == '0') return std::nullopt;
  // Five digits reach 99999 at most, so n cannot overflow.
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 2 || n > kMostNumberedNames) return std::nullopt;
  return n;
}

}  // namespace velmora::platform
