// The final picture printed through the game's own print job on a real print spooler, one of
// the test's own with a PDF printer (with_print_spooler.sh starts it): the page holds the
// scene at the page's printable width, white around it. A stopped printer keeps the job for
// later; a printer that takes no jobs starts none.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "dressup/desktop_printing.h"
#include "platform/desktop/command_runner.h"
#include "platform/desktop/temp_folder.h"
#include "stage/data_files.h"
#include "stage/picture.h"
#include "stage/snapshot.h"

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kA4WidthPt = 595, kPrintableWidthPt = 559;

struct RealSpooler : DesktopPrinting {
  void SetUp() override {
    if (!std::getenv("VELMORA_PDF_DIR") || !std::getenv("VELMORA_PRINTER"))
      GTEST_SKIP() << "needs the spooler of with_print_spooler.sh";
    printer = std::getenv("VELMORA_PRINTER");
    pdfs = std::getenv("VELMORA_PDF_DIR");
    playToTheFinalScreen();
  }
  // A print system command, as the test's own hand on the spooler.
  platform::CommandResult spooler(const std::vector<std::string>& argv) {
    return platform::spawnRunner(std::chrono::seconds(30))(argv, {});
  }
  // The page the PDF printer wrote next, read back at 72 pixels an inch (a pixel a point).
  std::optional<stage::Picture> nextPage() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(pdfs, ec)) {
        if (entry.path().extension() != ".pdf" || seen.count(entry.path())) continue;
        // Written whole once the spooler says the job is done.
        if (!spooler({"lpstat", "-o", printer}).output.empty()) break;
        seen.insert(entry.path());
        TempFolder read;
        const auto r = spooler({"pdftoppm", "-r", "72", "-png", "-singlefile", entry.path().string(),
                                (read.path() / "page").string()});
        if (r.exitCode != 0) return std::nullopt;
        return stage::loadPictureFile((read.path() / "page.png").string());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }

  std::string printer;
  fs::path pdfs;
  std::set<fs::path> seen;
};

bool white(stage::Rgba c) { return c.r > 245 && c.g > 245 && c.b > 245; }

stage::PixelRect inked(const stage::Picture& page) {
  int left = page.width(), top = page.height(), right = -1, bottom = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (!white(page.at(x, y))) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  return {left, top, right - left + 1, bottom - top + 1};
}

// Mean difference (0..255 a channel) between the part `r` of `page` and `picture` (or the
// picture mirrored), each averaged over a grid of 40 x 30 cells.
double difference(const stage::Picture& page, stage::PixelRect r, const stage::Picture& picture, bool mirrored) {
  constexpr int kW = 40, kH = 30;
  auto cell = [](const stage::Picture& p, stage::PixelRect a, int cx, int cy, bool flip) {
    double sum[3] = {0, 0, 0};
    int n = 0;
    const int x0 = a.x + a.w * cx / kW, x1 = a.x + a.w * (cx + 1) / kW;
    const int y0 = a.y + a.h * cy / kH, y1 = a.y + a.h * (cy + 1) / kH;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const stage::Rgba c = p.at(flip ? a.x + a.w - 1 - (x - a.x) : x, y);
        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, ++n;
      }
    return std::array<double, 3>{sum[0] / n, sum[1] / n, sum[2] / n};
  };
  double total = 0;
  for (int cy = 0; cy < kH; ++cy)
    for (int cx = 0; cx < kW; ++cx) {
      const auto a = cell(page, r, cx, cy, false);
      const auto b = cell(picture, {0, 0, picture.width(), picture.height()}, cx, cy, mirrored);
      for (int k = 0; k < 3; ++k) total += std::abs(a[k] - b[k]);
    }
  return total / (kW * kH * 3);
}

TEST_F(RealSpooler, TheFinalPictureIsPrintedAtThePagesWidthWhiteAroundIt) {
  const auto taken = stage::decodePicture(
      stage::snapshotJpeg(scene(), 800, 600, stage::Rgba::hex(0xFFFFFF), 100));
  ASSERT_TRUE(taken);

  run("call printFunc\n");
  EXPECT_NEAR(scene().scaleX, kPrintableWidthPt / 800, 1e-4) << log.str() << "\nthe A4 page did not shrink the scene";
  const auto page = nextPage();
  ASSERT_TRUE(page) << "no page came out of the PDF printer";

  // An A4 page; the picture across its printable width, upright, in the middle, white around.
  EXPECT_EQ(page->width(), int(kA4WidthPt));
  const stage::PixelRect r = inked(*page);
  EXPECT_NEAR(r.w, kPrintableWidthPt, 4);
  EXPECT_NEAR(r.h, kPrintableWidthPt * 600 / 800, 4);
  EXPECT_NEAR(r.x, (page->width() - r.w) / 2.0, 3);
  EXPECT_NEAR(r.y, (page->height() - r.h) / 2.0, 3);
  // The same scene: close to the picture taken, far from the same picture mirrored.
  const double same = difference(*page, r, *taken, false), mirrored = difference(*page, r, *taken, true);
  std::cout << "[ page ] picture at " << r.x << "," << r.y << " " << r.w << " x " << r.h << "; differs by " << same
            << " from the scene, " << mirrored << " from it mirrored\n";
  EXPECT_LT(same, 4);
  EXPECT_GT(mirrored, 2.5 * same);
}

// Her look saved from the final screen, then printed again from the album over the title: the
// page shows that look, the very picture in the save folder.
TEST_F(RealSpooler, TheSavedLookPrintedFromTheAlbumIsOnThePage) {
  run("press saveBut\nexpect saved Velmora.jpg\nwait 1500\npress replayBut\nwait 4500\npress albumBut\nwait 300\n"
      "press albumMc.albumThumb1\nwait 200\n");
  std::string bytes;
  ASSERT_FALSE(stage::readBoundedFile((services.saveDir / "Velmora.jpg").string(), 16u << 20, bytes));
  const auto saved = stage::decodePicture({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  ASSERT_TRUE(saved);
  ASSERT_TRUE(game.stage().root().findPath("albumMc.albumPrint")->clickable) << "no printer seen: " << log.str();

  run("press albumMc.albumPrint\n");
  const auto page = nextPage();
  ASSERT_TRUE(page) << log.str() << "\nno page came out of the PDF printer";
  const stage::PixelRect r = inked(*page);
  EXPECT_NEAR(r.w, kPrintableWidthPt, 4);
  EXPECT_NEAR(r.h, kPrintableWidthPt * 600 / 800, 4);
  const double same = difference(*page, r, *saved, false), mirrored = difference(*page, r, *saved, true);
  std::cout << "[ page ] the look from the album at " << r.x << "," << r.y << " " << r.w << " x " << r.h
            << "; differs by " << same << " from the saved file, " << mirrored << " from it mirrored\n";
  EXPECT_LT(same, 4);
  EXPECT_GT(mirrored, 2.5 * same);
}

// A stopped printer takes the job and holds it: it has started, and prints once the printer
// goes again. A printer that takes no jobs refuses it: nothing started, nothing shrunk.
TEST_F(RealSpooler, AStoppedPrinterHoldsTheJobAndOneThatTakesNoJobsStartsNone) {
  struct Case {
    const char* what;
    std::vector<std::string> stop, restart;
    bool starts;
  } cases[] = {
      {"a stopped printer", {"cupsdisable", printer}, {"cupsenable", printer}, true},
      {"a printer taking no jobs", {"cupsreject", printer}, {"cupsaccept", printer}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene().scaleX = scene().scaleY = 1;
    ASSERT_EQ(spooler(c.stop).exitCode, 0);
    run("call printFunc\n");
    const std::string queued = spooler({"lpstat", "-o", printer}).output;
    if (c.starts) {
      EXPECT_NEAR(scene().scaleX, kPrintableWidthPt / 800, 1e-4) << log.str();
      EXPECT_NE(queued.find(printer + "-"), std::string::npos) << "the job is not held: " << queued;
    } else {
      EXPECT_FLOAT_EQ(scene().scaleX, 1);
      EXPECT_TRUE(queued.empty()) << queued;
      EXPECT_NE(log.str().find("print: not started: lp ended with"), std::string::npos) << log.str();
    }
    ASSERT_EQ(spooler(c.restart).exitCode, 0);
    if (c.starts) {
      EXPECT_TRUE(nextPage()) << "the held job never printed";
    }
  }
}

}  // namespace
}  // namespace velmora::testing
