#pragma once
// Opens addresses in the desktop's browser. Store links are turned into web pages on the
// publisher's server first; only http/https addresses ever leave the game.
#include <functional>
#include <ostream>
#include <string>

#include "platform/services.h"

namespace velmora::platform {

class DesktopUrlOpener final : public UrlOpener {
 public:
  // Hands a checked web address to the desktop; true when it was accepted.
  using Launcher = std::function<bool(const std::string& webAddress)>;

  // `webHost` is the publisher's server, e.g. "http://127.0.0.1:8765".
  DesktopUrlOpener(std::string webHost, std::ostream& log, Launcher launch = sdlLauncher());

  void open(const std::string& url) override;

  static Launcher sdlLauncher();  // SDL_OpenURL

 private:
  std::string webHost_;
  std::ostream& log_;
  Launcher launch_;
};

}  // namespace velmora::platform
