#pragma once
// Print job double: answers with a result the test sets and counts the attempts.
#include <cstdint>
#include <vector>

#include "platform/services.h"

namespace velmora::platform {

class RecordingPrintJob final : public PrintJob {
 public:
  bool ready() const override { return result_; }
  double pageWidth() const override { return pageWidth_; }
  bool start(const std::vector<std::uint8_t>& jpeg) override {
    ++calls_;
    lastJpeg_ = jpeg;
    return result_;
  }

  void setResult(bool started) { result_ = started; }  // false (no printer) until set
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
};

}  // namespace velmora::platform
