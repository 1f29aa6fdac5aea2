#include "monetisation/settings_texts.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace velmora::monetisation {

std::vector<std::string> splitFields(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    out.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) return out;
    start = bar + 1;
  }
}

std::optional<std::string> valueAfter(const std::string& field, const std::string& key) {
  const std::size_t at = field.find(key);
  if (at == std::string::npos || key.empty()) return std::nullopt;
  const std::size_t from = at + key.size();
  const std::size_t next = field.find(key, from);
  return field.substr(from, next == std::string::npos ? std::string::npos : next - from);
}

bool isUtf8(const std::string& text) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07;
    else return false;
    if (i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Over-long forms, surrogates and values past the last code point are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

std::size_t utf8Length(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c >> 6) != 0x2;
  return n;
}

double numberOf(const std::string& text) {
  double v = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  auto [end, ec] = std::from_chars(b, e, v);
  if (ec != std::errc{} || end != e || !std::isfinite(v)) return 0;
  return v;
}

int wholeNumberOf(const std::string& text) {
  const double v = numberOf(text);
  if (v > 1e9 || v < -1e9) return 0;
  return int(v);
}

StartText parseStartText(const std::string& text) {
  StartText t;
  const auto fields = splitFields(text);
  if (utf8Length(fields[0]) >= 12 || !isUtf8(text)) return t;  // an error page, not a settings text
  t.valid = true;
  const char* keys[] = {nullptr, nullptr, "case=", "load=", "show=", "small_id=", "small_img=", "xml_img_id=", "img_img_url="};
  std::optional<std::string>* into[] = {&t.parents, &t.privacy, &t.cases, &t.load, &t.show,
                                        &t.smallId, &t.smallImg, &t.popupId, &t.popupImg};
  for (std::size_t i = 0; i < 9; ++i) {
    if (i >= fields.size()) return t;
    auto v = keys[i] ? valueAfter(fields[i], keys[i]) : std::optional<std::string>(fields[i]);
    if (!v) return t;
    *into[i] = std::move(v);
  }
  t.complete = true;
  return t;
}

EndText parseEndText(const std::string& text) {
  EndText t;
  if (text.rfind("small_id=", 0) != 0 || !isUtf8(text)) return t;
  t.valid = true;
  const auto fields = splitFields(text);
  const char* keys[] = {"small_id=", "small_img=", "xml_img_id=", "img_img_url="};
  std::optional<std::string>* into[] = {&t.smallId, &t.smallImg, &t.popupId, &t.popupImg};
  for (std::size_t i = 0; i < 4; ++i) {
    if (i >= fields.size()) return t;
    auto v = valueAfter(fields[i], keys[i]);
    if (!v) return t;
    *into[i] = std::move(v);
  }
  t.complete = true;
  return t;
}

}  // namespace velmora::monetisation
