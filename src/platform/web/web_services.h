#pragma once
// The small services in a browser: a saved picture is a download, printing is the browser's
// print of the picture alone, addresses open in a new tab.
#include <functional>
#include <string>

#include "platform/services.h"

namespace velmora::platform {

class DownloadSaveDialog final : public SaveDialog {
 public:
  // The browser asks the user or saves to the downloads folder, as the user has set it.
  bool save(const std::vector<std::uint8_t>& bytes, const std::string& proposedName) override;
};

class BrowserPrintJob final : public PrintJob {
 public:
  // The browser's print dialog finds the printer; it is always there to ask.
  bool ready() const override { return true; }
  // The page scales the picture to its printable width itself.
  double pageWidth() const override { return 0; }
  bool start(const std::vector<std::uint8_t>& jpeg) override;
};

// Opens a checked web address in a new tab (the launcher of the desktop's opener, which maps
// store links onto the publisher's pages first).
std::function<bool(const std::string&)> newTabLauncher();

}  // namespace velmora::platform
