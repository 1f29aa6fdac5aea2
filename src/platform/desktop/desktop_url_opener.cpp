/*
 * Converts a requested address to its desktop form, checks that the result is a web address, and
 * passes it to an injected launcher; refusals and failures go to the log, as open returns nothing.
 */
#include "platform/desktop/desktop_url_opener.h"

#include <SDL.h>

#include <utility>

#include "platform/desktop/log_text.h"
#include "platform/desktop/store_links.h"

namespace velmora::platform {

DesktopUrlOpener::DesktopUrlOpener(std::string webHost, std::ostream& log, Launcher launch)
    : webHost_(std::move(webHost)), log_(log), launch_(std::move(launch)) {}

DesktopUrlOpener::Launcher DesktopUrlOpener::sdlLauncher() {
  return [](const std::string& webAddress) { return SDL_OpenURL(webAddress.c_str()) == 0; };
}

void DesktopUrlOpener::open(const std::string& url) {
  const auto address = desktopAddress(webHost_, url);
  if (!address || !isWebAddress(*address)) {
    log_ << "url: refused to open " << loggable(url) << '\n';
    return;
  }
  // An empty launcher counts as a failed launch.
  if (!launch_ || !launch_(*address)) log_ << "url: the desktop could not open " << *address << '\n';
}

}  // namespace velmora::platform
