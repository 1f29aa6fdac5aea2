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

// The save tries at most this many names: "Velmora.jpg" to "Velmora (10000).jpg".
inline constexpr int kMostNumberedNames = 10000;

// The n-th name tried for `name`: 1 -> "Velmora.jpg", 2 -> "Velmora (2).jpg", ...
std::string numberedFileName(const std::string& name, int n);

// Which of those names `fileName` is (1 for "Velmora.jpg"), or nullopt when the save never
// writes it: "Velmora (1).jpg", "Velmora (02).jpg", "Velmora (10001).jpg", "velmora.jpg".
std::optional<int> numberOfFileName(std::string_view fileName, const std::string& name);

}  // namespace velmora::platform
