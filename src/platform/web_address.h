#pragma once
// The one rule for an address the game may fetch or hand to a browser: http or https (the
// scheme in any case), a host part, and no spaces or control characters anywhere (addresses
// come from downloaded settings; a space or a control byte means a broken one).
#include <algorithm>
#include <cctype>
#include <string_view>

namespace velmora::platform {

inline bool isWebAddress(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; }))
    return false;
  auto startsWith = [&](std::string_view lowerPrefix) {
    return url.size() >= lowerPrefix.size() &&
           std::equal(lowerPrefix.begin(), lowerPrefix.end(), url.begin(),
                      [](char want, char got) { return std::tolower(static_cast<unsigned char>(got)) == want; });
  };
  std::string_view rest;
  if (startsWith("http://")) rest = url.substr(7);
  else if (startsWith("https://")) rest = url.substr(8);
  else return false;
  // The host of "user@host:port" or of "[v6 address]:port".
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    return close != std::string_view::npos && close > 1;
  }
  return !authority.substr(0, authority.find(':')).empty();
}

}  // namespace velmora::platform
