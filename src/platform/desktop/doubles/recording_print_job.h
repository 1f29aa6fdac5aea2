#pragma once
// Print job double: answers with a result the test sets, in the next poll() as a real print
// system would, and counts the jobs handed to it.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/next_poll.h"
#include "platform/services.h"

namespace velmora::platform {

class RecordingPrintJob final : public PrintJob {
 public:
  void start(std::vector<std::uint8_t> jpeg, Done done) override {
    ++calls_;
    lastJpeg_ = std::move(jpeg);
    answers_.tell({result_, pageWidth_}, std::move(done));
  }
  void canPrint(Able done) override { able_.tell(result_, std::move(done)); }
  void poll() override {
    able_.poll();
    answers_.poll();
  }

  // Whether there is a printer: jobs start, and it can print. False (no printer) until set.
  void setResult(bool started) { result_ = started; }
  void setPageWidth(double points) { pageWidth_ = points; }
  int calls() const { return calls_; }
  const std::vector<std::uint8_t>& lastJpeg() const { return lastJpeg_; }
  void clear() {
    calls_ = 0;
    lastJpeg_.clear();
  }

 private:
  bool result_ = false;
  double pageWidth_ = 0;
  int calls_ = 0;
  std::vector<std::uint8_t> lastJpeg_;
  NextPoll<PrintOutcome> answers_;
  NextPoll<bool> able_;
};

}  // namespace velmora::platform
