// The publisher's two settings texts arrive from the network: whatever bytes come, reading
// them and then what the game does with each field (the privacy switches, the loading
// timing, the promo ids in store links, the picture addresses) must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "monetisation/loading_timing.h"
#include "monetisation/settings_texts.h"
#include "platform/url_text.h"
#include "platform/web_address.h"

namespace {
using namespace velmora;

void check(bool holds) {
  if (!holds) std::abort();
}

void useId(const std::optional<std::string>& id) {
  if (!id) return;
  const std::string link = platform::percentEncode(*id);
  check(link.size() >= id->size());
}

void useAddress(const std::optional<std::string>& url) {
  if (url) (void)platform::isWebAddress(*url);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  const monetisation::StartText start = monetisation::parseStartText(bytes);
  check(start.valid || !start.complete);
  if (start.valid) {
    // The loading screen reads its three timings from the text, falling back field by field.
    monetisation::LoadingTiming timing;
    if (start.cases) timing.showCases = *start.cases;
    if (start.load) timing.loading_time = *start.load;
    if (start.show) timing.show_interstitial_at_second = *start.show;
    const int mode = timing.mode();
    check(mode >= 1 && mode <= 3);
    const double load = timing.loadingSeconds();
    check(load <= 0 || (load >= 1 && load <= 60));
    // The bar's step is whole percent of the time: it must be a number an int holds.
    if (load > 0) check(100.0 / load <= 100.0);
    (void)timing.interstitialSecond();
    useId(start.smallId);
    useId(start.popupId);
    useAddress(start.smallImg);
    useAddress(start.popupImg);
  }

  const monetisation::EndText end = monetisation::parseEndText(bytes);
  check(end.valid || !end.complete);
  useId(end.smallId);
  useId(end.popupId);
  useAddress(end.smallImg);
  useAddress(end.popupImg);

  // Whatever came in, the decoded text is UTF-8 (decoding it again changes nothing), with at
  // most one character for each byte read.
  const std::string text = monetisation::decodeUtf8(bytes);
  check(monetisation::utf8Length(text) <= size);
  check(monetisation::decodeUtf8(text) == text);
  return 0;
}
