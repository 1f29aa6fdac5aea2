/*
 * Gives the record's arrays names of the form prefix plus one digit, so that callers can reach an
 * entry by text. split takes a name apart, numberRef and flag map the prefix to an array, and
 * registerNames publishes getters for them in the registry. An unknown name yields null or an
 * empty optional.
 */
#include "shell/shopping_record.h"

#include <cctype>
#include <utility>

namespace velmora::shell {
namespace {
// Splits "colorMk3" into ("colorMk", 3); the index must be 1..max.
std::optional<std::pair<std::string, int>> split(const std::string& name, int max) {
  std::size_t i = name.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
  // Refuses a name that is all digits, has none, or ends in more than one: colorMk12 leaves two
  // digits after the prefix and fails.
  if (i == 0 || i == name.size() || name.size() - i > 1) return std::nullopt;
  const int k = name[i] - '0';
  if (k < 1 || k > max) return std::nullopt;
  return std::pair{name.substr(0, i), k};
}
}  // namespace

// The owned flags keep their values here.
void ShoppingRecord::resetPicksAndColours() {
  for (auto* a : {&colorMk, &colorMs, &colorMn, &colorMj}) a->fill(0);
  for (auto* a : {&colorS, &colorL, &colorb, &colorc}) a->fill(0);
}

int* ShoppingRecord::numberRef(const std::string& name) {
  // Picks have four entries and colour states eight, hence two passes. colorS3 splits in the first
  // pass but matches no prefix there and is found in the second; colorMk6 fails the first and
  // matches nothing in the second.
  if (auto p = split(name, 4)) {
    if (p->first == "colorMk") return &colorMk[p->second - 1];
    if (p->first == "colorMs") return &colorMs[p->second - 1];
    if (p->first == "colorMn") return &colorMn[p->second - 1];
    if (p->first == "colorMj") return &colorMj[p->second - 1];
  }
  if (auto p = split(name, 8)) {
    if (p->first == "colorS") return &colorS[p->second - 1];
    if (p->first == "colorL") return &colorL[p->second - 1];
    if (p->first == "colorb") return &colorb[p->second - 1];
    if (p->first == "colorc") return &colorc[p->second - 1];
  }
  return nullptr;
}

std::optional<int> ShoppingRecord::number(const std::string& name) const {
  // The cast lets the const reader share numberRef's lookup; the value is only read.
  if (const int* v = const_cast<ShoppingRecord*>(this)->numberRef(name)) return *v;
  return std::nullopt;
}

void ShoppingRecord::registerNames(stage::Registry& r) {
  auto numbers = [&](const char* prefix, int count) {
    for (int k = 1; k <= count; ++k) {
      const std::string name = prefix + std::to_string(k);
      const int* v = numberRef(name);
      // The getter holds a pointer into this record's own array, so the record must stay in place
      // for as long as the registry may call it.
      r.addNumberField(name, [v] { return *v; });
    }
  };
  for (const char* p : {"colorMk", "colorMs", "colorMn", "colorMj"}) numbers(p, 4);
  for (const char* p : {"colorS", "colorL", "colorb", "colorc"}) numbers(p, 8);
  for (const char* p : {"con", "conM", "conW", "conWM"})
    for (int k = 1; k <= 8; ++k) {
      const std::string name = p + std::to_string(k);
      // Dereferencing is sound because the loops build only names that flag knows, with digits 1
      // to 8.
      r.addField(name, [this, name] { return *flag(name) ? std::string("true") : std::string("false"); });
    }
}

std::optional<bool> ShoppingRecord::flag(const std::string& name) const {
  auto p = split(name, 8);
  if (!p) return std::nullopt;
  if (p->first == "con") return con[p->second - 1];
  if (p->first == "conM") return conM[p->second - 1];
  if (p->first == "conW") return conW[p->second - 1];
  if (p->first == "conWM") return conWM[p->second - 1];
  return std::nullopt;
}

}  // namespace velmora::shell
