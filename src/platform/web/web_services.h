#pragma once
// The small services in a browser: a saved picture is a download, printing is the browser's
// print of the picture alone, addresses open in a new tab.
#include <functional>
#include <string>

#include "platform/next_poll.h"
#include "platform/services.h"
#include "platform/web/web_album_store.h"

namespace velmora::platform {

class DownloadSaveDialog final : public SaveDialog {
 public:
  // A saved look is kept in `album` too (the page's own storage), so that it is still there
  // at the next visit.
  explicit DownloadSaveDialog(WebAlbumStore* album = nullptr) : album_(album) {}
  // The browser asks the user or saves to the downloads folder, as the user has set it: handed
  // over as a download, the picture counts as saved.
  void save(std::vector<std::uint8_t> bytes, const std::string& proposedName, Done done) override;
  void poll() override { answers_.poll(); }

 private:
  WebAlbumStore* album_;
  NextPoll<SaveOutcome> answers_;
};

class BrowserPrintJob final : public PrintJob {
 public:
  // The browser's print dialog finds the printer, and the page scales the picture to its
  // printable width itself: the job starts with no page width for the game to shrink to.
  void start(std::vector<std::uint8_t> jpeg, Done done) override;
  // The browser's print dialog offers a printer or a PDF: there is always somewhere to print.
  void canPrint(Able done) override { able_.tell(true, std::move(done)); }
  void poll() override {
    able_.poll();
    answers_.poll();
  }

 private:
  NextPoll<PrintOutcome> answers_;
  NextPoll<bool> able_;
};

// Opens a checked web address in a new tab (the launcher of the desktop's opener, which maps
// store links onto the publisher's pages first).
std::function<bool(const std::string&)> newTabLauncher();

}  // namespace velmora::platform
