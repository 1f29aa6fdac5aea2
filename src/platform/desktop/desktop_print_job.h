#pragma once
// Printing on the desktop goes through the system's print spooler (CUPS) with its own
// command-line tools, on a worker: the spooler may be slow, stuck or gone, and the game never
// waits for it. With no default printer a print job does not start.
#include <filesystem>
#include <optional>
#include <string>
#include <ostream>

#include "platform/desktop/command_runner.h"
#include "platform/desktop/worker.h"
#include "platform/services.h"

namespace velmora::platform {

class DesktopPrintJob final : public PrintJob {
 public:
  // The picture is written to a private file in `spoolFolder` while `lp` reads it; an empty
  // folder means the system's temporary folder. `log` gets one line for a job that does not
  // start, saying why (null: none).
  explicit DesktopPrintJob(CommandRunner runner = spawnRunner(), std::filesystem::path spoolFolder = {},
                           std::ostream* log = nullptr);

  // Asks for the default printer (`lpstat -d`) and its page (`lpoptions -l`), then hands the
  // picture to `lp`: the job has started when lp has taken it.
  void start(std::vector<std::uint8_t> jpeg, Done done) override;
  // There is a default printer (`lpstat -d`).
  void canPrint(Able done) override;
  void poll() override { worker_.poll(); }
  // Until every job handed over so far is settled (its answer comes with the next poll).
  void waitIdle() { worker_.waitIdle(); }

 private:
  struct Attempt {
    PrintOutcome outcome;
    std::string whyNot;
  };
  Attempt print(const std::vector<std::uint8_t>& jpeg, const std::stop_token& stop) const;
  // Why nothing can be printed (no print system, no default printer), or nullopt.
  std::optional<std::string> whyNoPrinter(const std::stop_token& stop) const;

  CommandRunner runner_;
  std::filesystem::path spoolFolder_;
  std::ostream* log_;
  Worker worker_;  // last: its thread ends before what its jobs use goes
};

// The printable width of the default page, in points, from `lpoptions -l` (0: not known).
double printableWidthFromOptions(const std::string& lpoptions);

}  // namespace velmora::platform
