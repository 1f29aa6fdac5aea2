#pragma once
// Printing on the desktop goes through the system's print spooler (CUPS) with its own
// command-line tools; with no default printer a print job does not start.
#include <filesystem>

#include "platform/desktop/command_runner.h"
#include "platform/services.h"

namespace velmora::platform {

class DesktopPrintJob final : public PrintJob {
 public:
  // The picture is written to a private file in `spoolFolder` while `lp` reads it; an
  // empty folder means the system's temporary folder.
  explicit DesktopPrintJob(CommandRunner runner = spawnRunner(),
                           std::filesystem::path spoolFolder = {});

  bool ready() const override { return hasDefaultPrinter(); }
  // From the default page size (`lpoptions -l`), less the usual margins.
  double pageWidth() const override;
  bool start(const std::vector<std::uint8_t>& jpeg) override;

 private:
  bool hasDefaultPrinter() const;

  CommandRunner runner_;
  std::filesystem::path spoolFolder_;
};

}  // namespace velmora::platform
