#pragma once
// The name proposed for a saved picture is not trusted: it must end up as one plain file
// name inside the save folder.
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// Drops any directory part ('/' or '\\'), then refuses "", ".", ".." and names that still
// hold a separator or a NUL byte.
std::optional<std::string> safeFileName(std::string_view proposed);

// The n-th name tried for `name`: 1 -> "Velmora.jpg", 2 -> "Velmora (2).jpg", ...
std::string numberedFileName(const std::string& name, int n);

}  // namespace velmora::platform
