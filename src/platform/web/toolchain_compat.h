#pragma once
// The browser toolchain's C++ library (clang 14's) lacks two things the game uses: bit_cast
// and floating-point from_chars. Included ahead of every file of the browser build only.
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

// As the standard one for the general format: no leading spaces, no plus sign, no "0x".
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  const std::string text(first, last);
  if (text.empty() || text[0] == '+' || text[0] == ' ' || text[0] == '\t' || text[0] == '\n' ||
      text.find_first_of("xX") != std::string::npos)
    return {first, errc::invalid_argument};
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  value = v;
  return {first + (end - text.c_str()), errc{}};
}

}  // namespace std
