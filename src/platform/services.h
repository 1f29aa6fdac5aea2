#pragma once
// The small services: analytics, rating prompt, opening addresses, save dialog, print job,
// random numbers. Each has a desktop implementation and a recording test double.
#include <cstdint>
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

class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  // Hands the bytes to the user's save dialog under a proposed name. False if nothing saved.
  virtual bool save(const std::vector<std::uint8_t>& bytes, const std::string& proposedName) = 0;
};

class PrintJob {
 public:
  virtual ~PrintJob() = default;
  // Whether a job could start now (a printer is there).
  virtual bool ready() const = 0;
  // The printable width of the page the next job prints on, in points (0: not known).
  virtual double pageWidth() const = 0;
  // Starts printing a JPEG; false when no print job could start.
  virtual bool start(const std::vector<std::uint8_t>& jpeg) = 0;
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
