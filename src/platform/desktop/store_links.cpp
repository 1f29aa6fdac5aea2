/*
 * Rewrites a store link as a page address on the given host and passes any other address through.
 * desktopAddress() checks the scheme, splits page from query, finds the page in a small route
 * table and takes that route's one parameter. The parsing works on views into the caller's text,
 * so only the decoded value and the result are new strings.
 */
#include "platform/desktop/store_links.h"

#include "platform/url_text.h"

#include <algorithm>
#include <cctype>

namespace velmora::platform {

namespace {

constexpr std::string_view kMarket = "market://";

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower() is undefined for negative values other than EOF, which a plain char above
           // 0x7F may be.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A '%' not followed by two hex digits is kept as a literal '%'.
std::string decodeQueryValue(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hexValue(text[i + 1]);
      const int lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        // For "%41" this is 4 * 16 + 1 = 65, the letter 'A'.
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

// The value of `key` in a query "a=1&b=2", if present.
std::optional<std::string_view> queryParam(std::string_view query, std::string_view key) {
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const auto eq = pair.find('=');
    // The first match wins, a pair without '=' is skipped, and a second '=' stays in the value.
    if (eq != std::string_view::npos && pair.substr(0, eq) == key) return pair.substr(eq + 1);
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

}  // namespace

std::string encodeQueryValue(std::string_view text) { return percentEncode(text); }

std::optional<std::string> desktopAddress(std::string_view host, std::string_view url) {
  if (!startsWithNoCase(url, kMarket)) return std::string(url);

  while (!host.empty() && host.back() == '/') host.remove_suffix(1);
  const std::string_view rest = url.substr(kMarket.size());
  const auto question = rest.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  const std::string_view page = rest.substr(0, question);
  const std::string_view query = rest.substr(question + 1);

  struct Route {
    std::string_view page, key, webPath;
  };
  static constexpr Route kRoutes[] = {{"details", "id", "/store/details?id="},
                                      {"search", "q", "/store/search?q="}};
  for (const Route& route : kRoutes) {
    // Unlike the scheme, the page must match exactly, case included.
    if (page != route.page) continue;
    const auto value = queryParam(query, route.key);
    if (!value || value->empty()) return std::nullopt;
    // Decoding first prevents double encoding: "a%20b" comes out as "a%20b", not "a%2520b".
    return std::string(host) + std::string(route.webPath) +
           encodeQueryValue(decodeQueryValue(*value));
  }
  return std::nullopt;
}

}  // namespace velmora::platform
