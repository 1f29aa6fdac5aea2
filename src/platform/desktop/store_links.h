#pragma once
// Store links ("market://...") have no handler on a desktop; they become pages on the
// publisher's web server instead.
#include <optional>
#include <string>
#include <string_view>

#include "platform/web_address.h"

namespace velmora::platform {

// Percent-encodes everything except the unreserved characters (A-Z a-z 0-9 - . _ ~).
std::string encodeQueryValue(std::string_view text);

// "market://details?id=X"  -> host + "/store/details?id=X"
// "market://search?q=Q"    -> host + "/store/search?q=Q"  (e.g. Q = "pub:NAME")
// Values are percent-decoded from the link, then encoded again for the web address.
// Any other address comes back unchanged; an unusable store link gives nullopt.
std::optional<std::string> desktopAddress(std::string_view host, std::string_view url);

}  // namespace velmora::platform
