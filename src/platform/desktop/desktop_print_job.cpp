#include "platform/desktop/desktop_print_job.h"

#include <fcntl.h>
#include <stdlib.h>  // mkostemps
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

namespace velmora::platform {

namespace {

// A private (0600) file holding the whole picture; its path, or nullopt.
std::optional<std::string> writeSpoolFile(const std::filesystem::path& folder,
                                          const std::vector<std::uint8_t>& jpeg) {
  std::error_code error;
  std::filesystem::path base = folder.empty() ? std::filesystem::temp_directory_path(error)
                                              : std::filesystem::absolute(folder, error);
  if (error) return std::nullopt;
  std::string path = (base / "velmora-print-XXXXXX.jpg").string();
  const int fd = ::mkostemps(path.data(), 4, O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < jpeg.size()) {
    const ssize_t n = ::write(fd, jpeg.data() + done, jpeg.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = (::close(fd) == 0) && ok;
  if (ok) return path;
  ::unlink(path.c_str());
  return std::nullopt;
}

}  // namespace

DesktopPrintJob::DesktopPrintJob(CommandRunner runner, std::filesystem::path spoolFolder)
    : runner_(std::move(runner)), spoolFolder_(std::move(spoolFolder)) {}

bool DesktopPrintJob::hasDefaultPrinter() const {
  // Prints "system default destination: NAME", or "no system default destination".
  const CommandResult r = runner_({"lpstat", "-d"});
  return r.started && r.exitCode == 0 &&
         r.output.find("system default destination:") != std::string::npos &&
         r.output.find("no system default destination") == std::string::npos;
}

double DesktopPrintJob::pageWidth() const {
  // A line "PageSize/Media Size: Letter *A4 Legal": the starred one is the default.
  struct Paper {
    const char* name;
    double widthPt;
  };
  constexpr Paper kPapers[] = {{"A4", 595}, {"Letter", 612}, {"Legal", 612}, {"A5", 420}, {"A3", 842}};
  constexpr double kMarginsPt = 36;
  if (!runner_) return 0;
  const CommandResult r = runner_({"lpoptions", "-l"});
  if (!r.started || r.exitCode != 0) return 0;
  std::size_t line = r.output.find("PageSize");
  if (line == std::string::npos) return 0;
  const std::string sizes = r.output.substr(line, r.output.find('\n', line) - line);
  for (const Paper& p : kPapers)
    if (sizes.find(std::string(" *") + p.name) != std::string::npos) return p.widthPt - kMarginsPt;
  return 0;
}

bool DesktopPrintJob::start(const std::vector<std::uint8_t>& jpeg) {
  if (!runner_ || jpeg.empty() || !hasDefaultPrinter()) return false;
  const auto path = writeSpoolFile(spoolFolder_, jpeg);
  if (!path) return false;
  // lp has handed the file to the spooler by the time it exits, so ours can go.
  const CommandResult r = runner_({"lp", "-t", "Velmora", *path});
  ::unlink(path->c_str());
  return r.started && r.exitCode == 0;
}

}  // namespace velmora::platform
