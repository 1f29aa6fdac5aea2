#include "platform/desktop/desktop_print_job.h"

#include <fcntl.h>
#include <stdlib.h>  // mkostemps
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/desktop/log_text.h"

namespace velmora::platform {

namespace {

// The picture is 800 pixels wide, the scene's width in points on paper.
constexpr double kPicturePixels = 800;
constexpr double kSceneWidthPt = 800;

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

// "lpstat -d did not answer within its time", "lp ended with 1", "lp is not installed".
std::string whatWentWrong(const std::string& program, const CommandResult& r) {
  if (!r.started) return program + " cannot be run (is the print system installed?)";
  if (r.timedOut) return program + " did not finish in time and was stopped";
  return program + " ended with " + std::to_string(r.exitCode);
}

// How lp lays the picture on the page: the scene's own width in points, or the page's
// printable width when that is narrower (the scene shrinks on the screen to match); upright.
std::vector<std::string> layoutOptions(double pageWidthPt) {
  std::vector<std::string> options = {"-o", "orientation-requested=3"};
  if (pageWidthPt <= 0) {
    options.insert(options.end(), {"-o", "fit-to-page"});
  } else {
    const double widthPt = std::min(pageWidthPt, kSceneWidthPt);
    const long ppi = std::lround(kPicturePixels * 72.0 / widthPt);
    options.insert(options.end(), {"-o", "ppi=" + std::to_string(ppi)});
  }
  return options;
}

}  // namespace

double printableWidthFromOptions(const std::string& lpoptions) {
  // A line "PageSize/Media Size: Letter *A4 Legal": the starred one is the default.
  struct Paper {
    const char* name;
    double widthPt;
  };
  constexpr Paper kPapers[] = {{"A4", 595}, {"Letter", 612}, {"Legal", 612}, {"A5", 420}, {"A3", 842}};
  constexpr double kMarginsPt = 36;
  const std::size_t line = lpoptions.find("PageSize");
  if (line == std::string::npos) return 0;
  const std::string sizes = lpoptions.substr(line, lpoptions.find('\n', line) - line) + " ";
  for (const Paper& p : kPapers)
    if (sizes.find(std::string(" *") + p.name + " ") != std::string::npos) return p.widthPt - kMarginsPt;
  return 0;
}

DesktopPrintJob::DesktopPrintJob(CommandRunner runner, std::filesystem::path spoolFolder, std::ostream* log)
    : runner_(std::move(runner)), spoolFolder_(std::move(spoolFolder)), log_(log) {}

void DesktopPrintJob::start(std::vector<std::uint8_t> jpeg, Done done) {
  auto picture = std::make_shared<std::vector<std::uint8_t>>(std::move(jpeg));
  worker_.post([this, picture, done = std::move(done)](std::stop_token stop) -> Worker::Reply {
    Attempt attempt = print(*picture, stop);
    return [this, attempt = std::move(attempt), done] {
      if (!attempt.outcome.started && log_) *log_ << "print: not started: " << loggable(attempt.whyNot) << "\n";
      if (done) done(attempt.outcome);
    };
  });
}

std::optional<std::string> DesktopPrintJob::whyNoPrinter(const std::stop_token& stop) const {
  if (!runner_) return "no way to run the print system";
  // Prints "system default destination: NAME", or "no system default destination".
  const CommandResult lpstat = runner_({"lpstat", "-d"}, stop);
  if (!lpstat.started || lpstat.timedOut || lpstat.exitCode != 0) return whatWentWrong("lpstat -d", lpstat);
  if (lpstat.output.find("system default destination:") == std::string::npos ||
      lpstat.output.find("no system default destination") != std::string::npos)
    return "no default printer";
  return std::nullopt;
}

void DesktopPrintJob::canPrint(Able done) {
  worker_.post([this, done = std::move(done)](std::stop_token stop) -> Worker::Reply {
    const bool able = !whyNoPrinter(stop);
    return [able, done] {
      if (done) done(able);
    };
  });
}

DesktopPrintJob::Attempt DesktopPrintJob::print(const std::vector<std::uint8_t>& jpeg,
                                                const std::stop_token& stop) const {
  Attempt a;
  if (!runner_) return {{}, "no way to run the print system"};
  if (jpeg.empty()) return {{}, "no picture"};
  if (std::optional<std::string> why = whyNoPrinter(stop)) return {{}, std::move(*why)};
  // The page: not knowing it is no reason not to print.
  const CommandResult options = runner_({"lpoptions", "-l"}, stop);
  if (options.started && !options.timedOut && options.exitCode == 0)
    a.outcome.pageWidthPt = printableWidthFromOptions(options.output);
  if (stop.stop_requested()) return {{}, "the game closed"};

  const auto path = writeSpoolFile(spoolFolder_, jpeg);
  if (!path) return {{}, "cannot write the picture for the spooler"};
  std::vector<std::string> lp = {"lp", "-t", "Velmora"};
  for (std::string& o : layoutOptions(a.outcome.pageWidthPt)) lp.push_back(std::move(o));
  lp.push_back(*path);
  // lp has handed the file to the spooler by the time it exits, so ours can go.
  const CommandResult sent = runner_(lp, stop);
  ::unlink(path->c_str());
  a.outcome.started = sent.started && !sent.timedOut && sent.exitCode == 0;
  if (!a.outcome.started) a.whyNot = whatWentWrong("lp", sent);
  return a;
}

}  // namespace velmora::platform
