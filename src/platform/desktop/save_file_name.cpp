/*
 * Reduces a proposed name to its last path part or refuses it, and builds numbered variants of a
 * name.
 */
#include "platform/desktop/save_file_name.h"

namespace velmora::platform {

std::optional<std::string> safeFileName(std::string_view proposed) {
  const auto lastSeparator = proposed.find_last_of("/\\");
  if (lastSeparator != std::string_view::npos) proposed.remove_prefix(lastSeparator + 1);
  if (proposed.empty() || proposed == "." || proposed == "..") return std::nullopt;
  // The explicit length 3 keeps the NUL in the set; a plain literal would end there.
  if (proposed.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
    return std::nullopt;
  return std::string(proposed);
}

std::string numberedFileName(const std::string& name, int n) {
  if (n <= 1) return name;
  // The number goes before the extension; a leading dot alone is not an extension.
  const auto dot = name.rfind('.');
  // "a.tar.gz" becomes "a.tar (2).gz", and ".hidden" becomes ".hidden (2)".
  const bool hasExtension = dot != std::string::npos && dot != 0;
  const std::string stem = hasExtension ? name.substr(0, dot) : name;
  const std::string extension = hasExtension ? name.substr(dot) : std::string();
  return stem + " (" + std::to_string(n) + ")" + extension;
}

}  // namespace velmora::platform
