// The publisher's list of its other games is XML from the network: any bytes must read as a
// list or be refused, and each id must make a store link that stays inside its parameter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "monetisation/more_games.h"
#include "platform/url_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  const std::string text(reinterpret_cast<const char*>(data), size);
  monetisation::MoreGamesList::Parsed list;
  const bool ok = monetisation::MoreGamesList::processXML(text, list);
  if (ok && list.img.empty()) std::abort();  // a list without a sheet is not a list
  for (const std::string& id : list.ids) {
    const std::string link = platform::percentEncode(id);
    if (link.find_first_of("&?#=/ ") != std::string::npos) std::abort();
  }
  return 0;
}
