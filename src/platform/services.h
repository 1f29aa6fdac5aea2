#pragma once
// The small services: analytics, rating prompt, opening addresses, save dialog, print job,
// random numbers. Each has a desktop implementation and a recording test double.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace velmora::platform {

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void createTracker(const std::string& trackingId) = 0;
  virtual void sendView(const std::string& name) = 0;
};

class RatingPrompt {
 public:
  virtual ~RatingPrompt() = default;
  // Makes the prompt service (once per run) with the app's id and its own texts.
  virtual void create(const std::string& appId, const std::string& title, const std::string& message) = 0;
  virtual void show(const std::string& title, const std::string& message) = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(const std::string& url) = 0;  // outside the app
};

// What became of a picture handed to the save dialog.
struct SaveOutcome {
  bool saved = false;
  std::string savedAs;  // the name it was saved under (a copy gets a number), when saved
  std::string failure;  // why not, in a few words, when not saved
};

class SaveDialog {
 public:
  using Done = std::function<void(const SaveOutcome&)>;
  virtual ~SaveDialog() = default;
  // Hands the bytes to the user's save dialog under a proposed name and returns at once: the
  // file work is never the game's to wait for. `done` runs once, in a later poll().
  virtual void save(std::vector<std::uint8_t> bytes, const std::string& proposedName, Done done) = 0;
  // On the game's thread, each frame: runs the `done` of every save finished since the last.
  virtual void poll() = 0;
};

// What became of a print job.
struct PrintOutcome {
  bool started = false;    // the print system took the job
  double pageWidthPt = 0;  // the printable width of its page, in points (0: not known)
};

class PrintJob {
 public:
  using Done = std::function<void(const PrintOutcome&)>;
  using Able = std::function<void(bool)>;
  virtual ~PrintJob() = default;
  // Whether there is a printer to print on, answered in a later poll(): a print button with
  // nowhere to print shows it rather than doing nothing when pressed.
  virtual void canPrint(Able done) = 0;
  // Starts printing a JPEG and returns at once; `done` runs once, in a later poll(), when the
  // job is known to have started (with its page's width) or known not to (no printer, the
  // print system refused it or did not answer in time).
  virtual void start(std::vector<std::uint8_t> jpeg, Done done) = 0;
  // On the game's thread, each frame: runs the `done` of every job settled since the last.
  virtual void poll() = 0;
};

class Random {
 public:
  virtual ~Random() = default;
  virtual double uniform() = 0;  // [0, 1)
};

// A seedable uniform source (the desktop implementation and the tests' one).
class SeededRandom final : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  double uniform() override { return dist_(engine_); }

 private:
  std::mt19937_64 engine_;
  std::uniform_real_distribution<double> dist_{0.0, 1.0};
};

}  // namespace velmora::platform
