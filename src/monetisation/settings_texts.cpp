/*
 * Turns the raw bytes of a settings text into optional values. The text is cut at "|", each piece
 * is decoded as UTF-8, and the value behind the expected key is stored by position, stopping at
 * the first gap. Malformed input is reported through nullopt or through flags left false.
 */
#include "monetisation/settings_texts.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace velmora::monetisation {

std::vector<std::string> splitFields(std::string_view text, std::size_t most) { return splitAt(text, '|', most); }

std::vector<std::string> splitAt(std::string_view text, char separator, std::size_t most) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // With most = 2, "a|b|c" gives "a" and "b", and the rest is dropped. An empty text gives one
  // empty piece, so the parsers can read fields[0] without checking.
  while (out.size() < most) {
    const std::size_t bar = text.find(separator, start);
    out.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

namespace {
// The first `most` fields, each decoded on its own. The same as decoding the whole text and
// then splitting it: "|" is never part of a UTF-8 sequence, so a sequence cut by one is bad
// either way, and a replacement character holds no "|".
std::vector<std::string> decodedFields(const std::string& bytes, std::size_t most) {
  std::vector<std::string> fields = splitFields(bytes, most);
  for (std::string& f : fields) f = decodeUtf8(f);
  return fields;
}
}  // namespace

std::optional<std::string> valueAfter(const std::string& field, const std::string& key) {
  const std::size_t at = field.find(key);
  // find() reports an empty key at position 0, so it is ruled out here. For "load=5load=7" and
  // "load=" the value is "5".
  if (at == std::string::npos || key.empty()) return std::nullopt;
  const std::size_t from = at + key.size();
  const std::size_t next = field.find(key, from);
  return field.substr(from, next == std::string::npos ? std::string::npos : next - from);
}

std::string decodeUtf8(const std::string& bytes) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // Stays 0 for a byte that cannot begin a sequence (0x80 to 0xBF, 0xF8 and up), which then
    // counts as bad.
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) len = 1, cp = c;
    else if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07;
    // The length check comes first, so a sequence cut off by the end of the text is refused before
    // the loop reads past it. For C3 A9 the loop makes 3 << 6 | 0x29 = 0xE9, which is accepted; C0
    // 80 makes 0, which is over-long, and becomes two replacements.
    bool ok = len > 0 && i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) {
      const unsigned char d = static_cast<unsigned char>(bytes[i + k]);
      ok = (d & 0xC0) == 0x80;
      cp = (cp << 6) | (d & 0x3F);
    }
    // Over-long forms, surrogates and values past the last code point are not UTF-8 either.
    ok = ok && !((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                 (cp >= 0xD800 && cp <= 0xDFFF));
    if (ok) {
      out.append(bytes, i, len);
      i += len;
    } else {
      out += kReplacement;
      ++i;  // one bad byte, one replacement: the text after it is read again from the next byte
    }
  }
  return out;
}

std::size_t utf8Length(const std::string& text) {
  std::size_t n = 0;
  // Continuation bytes have the top bits 10 and are not counted, so C3 A9 adds one.
  for (unsigned char c : text) n += (c >> 6) != 0x2;
  return n;
}

std::optional<double> readNumber(const std::string& text) {
  const char* kSpace = " \t\r\n";
  const std::size_t from = text.find_first_not_of(kSpace);
  if (from == std::string::npos) return std::nullopt;
  const std::size_t to = text.find_last_not_of(kSpace) + 1;
  double v = 0;
  const char* b = text.data() + from;
  const char* e = text.data() + to;
  auto [end, ec] = std::from_chars(b, e, v);
  // The whole trimmed text must be the number: "5s" stops early and is refused. from_chars also
  // reads "inf" and "nan", hence the finite check.
  if (ec != std::errc{} || end != e || !std::isfinite(v)) return std::nullopt;
  return v;
}

StartText parseStartText(const std::string& bytes) {
  StartText t;
  // Same order as `into` below, and the two must stay in step. A null key means the field is taken
  // whole.
  const char* keys[] = {nullptr, nullptr, "case=", "load=", "show=", "small_id=", "small_img=", "xml_img_id=", "img_img_url="};
  const auto fields = decodedFields(bytes, std::size(keys));
  if (utf8Length(fields[0]) >= 12) return t;  // an error page, not a settings text
  t.valid = true;
  std::optional<std::string>* into[] = {&t.parents, &t.privacy, &t.cases, &t.load, &t.show,
                                        &t.smallId, &t.smallImg, &t.popupId, &t.popupImg};
  // For "1|0|case=2|show=3" the first three values are set; the fourth field lacks "load=", so
  // reading ends with complete still false.
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    if (i >= fields.size()) return t;
    auto v = keys[i] ? valueAfter(fields[i], keys[i]) : std::optional<std::string>(fields[i]);
    if (!v) return t;
    *into[i] = std::move(v);
  }
  t.complete = true;
  return t;
}

EndText parseEndText(const std::string& bytes) {
  EndText t;
  const char* keys[] = {"small_id=", "small_img=", "xml_img_id=", "img_img_url="};
  const auto fields = decodedFields(bytes, std::size(keys));
  // rfind from position 0 tests only the beginning, so the key further along does not count. Once
  // this passes, smallId is sure to be set.
  if (fields[0].rfind("small_id=", 0) != 0) return t;
  t.valid = true;
  std::optional<std::string>* into[] = {&t.smallId, &t.smallImg, &t.popupId, &t.popupImg};
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    if (i >= fields.size()) return t;
    auto v = valueAfter(fields[i], keys[i]);
    if (!v) return t;
    *into[i] = std::move(v);
  }
  t.complete = true;
  return t;
}

}  // namespace velmora::monetisation
