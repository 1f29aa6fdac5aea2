#pragma once
// Save dialog double: keeps each saved picture in memory; can be told to fail once. As with a
// real dialog, what became of a save is told in the next poll(), not at once.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/next_poll.h"
#include "platform/services.h"

namespace velmora::platform {

struct SavedFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

class MemorySaveDialog final : public SaveDialog {
 public:
  void save(std::vector<std::uint8_t> bytes, const std::string& proposedName, Done done) override {
    ++attempts_;
    SaveOutcome outcome{true, proposedName, {}};
    if (failNext_) {
      failNext_ = false;
      outcome = {false, {}, "told to fail"};
    } else {
      saves_.push_back({proposedName, std::move(bytes)});
    }
    answers_.tell(std::move(outcome), std::move(done));
  }
  void poll() override { answers_.poll(); }

  // The next save fails and keeps nothing; later ones succeed again.
  void failNextSave() { failNext_ = true; }

  const std::vector<SavedFile>& saves() const { return saves_; }  // successful ones
  int attempts() const { return attempts_; }                      // failed ones too
  void clear() {
    saves_.clear();
    attempts_ = 0;
  }

 private:
  std::vector<SavedFile> saves_;
  NextPoll<SaveOutcome> answers_;
  int attempts_ = 0;
  bool failNext_ = false;
};

}  // namespace velmora::platform
