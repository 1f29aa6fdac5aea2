#pragma once
// The publisher's two settings texts: "|"-separated key=value fields. A value is the text of
// its field after the key, up to the key's next occurrence; nothing is trimmed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::monetisation {

// The value of `field` after `key`, or nullopt when the key is not in it.
std::optional<std::string> valueAfter(const std::string& field, const std::string& key);
// The pieces of a text between separators, the first `most` of them only: a text of a
// million separators costs no more than the few pieces read from it.
std::vector<std::string> splitFields(std::string_view text, std::size_t most = SIZE_MAX);  // at "|"
std::vector<std::string> splitAt(std::string_view text, char separator, std::size_t most = SIZE_MAX);
// The text as UTF-8, every byte that is not part of a valid sequence replaced by U+FFFD.
std::string decodeUtf8(const std::string& bytes);
std::size_t utf8Length(const std::string& text);
// A timing value read as a number, spaces around it ignored; nullopt when it is not one.
std::optional<double> readNumber(const std::string& text);

// The start text, field by field, as far as it goes: `complete` is false when a field or its
// key is missing, and then only the fields before it are set.
struct StartText {
  bool valid = false;  // read as a settings text at all (first field under 12 characters)
  bool complete = false;
  std::optional<std::string> parents, privacy, cases, load, show, smallId, smallImg, popupId, popupImg;
};
StartText parseStartText(const std::string& bytes);

struct EndText {
  bool valid = false;  // begins with "small_id="
  bool complete = false;
  std::optional<std::string> smallId, smallImg, popupId, popupImg;
};
EndText parseEndText(const std::string& bytes);

}  // namespace velmora::monetisation
