/*
 * Accepts an address only when it has no space or control byte, begins with http or https in
 * either letter case, and has a non-empty host. It judges the text alone and never looks the host
 * up.
 */
#include <algorithm>
#include <cctype>

#include "platform/http.h"

namespace velmora::platform {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  return text.size() >= lowerPrefix.size() &&
         std::equal(lowerPrefix.begin(), lowerPrefix.end(), text.begin(), [](char want, char got) {
           return std::tolower(static_cast<unsigned char>(got)) == want;
         });
}

// The host part of "user@host:port", or of "[v6 address]:port".
std::string_view hostOf(std::string_view authority) {
  // The last '@' counts, so "a@b@host" gives "host".
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    // With no closing bracket the host comes back empty, and isFetchableUrl() refuses the address.
    return close == std::string_view::npos ? std::string_view{} : authority.substr(1, close - 1);
  }
  return authority.substr(0, authority.find(':'));
}

}  // namespace

bool isFetchableUrl(std::string_view url) {
  // Addresses come from downloaded settings; a space or control byte means a broken one.
  if (std::any_of(url.begin(), url.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; })) {
    return false;
  }
  std::string_view rest;
  if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else {
    return false;
  }
  return !hostOf(rest.substr(0, rest.find_first_of("/?#"))).empty();
}

}  // namespace velmora::platform
