#pragma once
// Save dialog double: keeps each saved picture in memory; can be told to fail once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"

namespace velmora::platform {

struct SavedFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

class MemorySaveDialog final : public SaveDialog {
 public:
  bool save(const std::vector<std::uint8_t>& bytes, const std::string& proposedName) override {
    ++attempts_;
    if (failNext_) {
      failNext_ = false;
      return false;
    }
    saves_.push_back({proposedName, bytes});
    return true;
  }

  // The next save returns false and keeps nothing; later ones succeed again.
  void failNextSave() { failNext_ = true; }

  const std::vector<SavedFile>& saves() const { return saves_; }  // successful ones
  int attempts() const { return attempts_; }                      // failed ones too
  void clear() {
    saves_.clear();
    attempts_ = 0;
  }

 private:
  std::vector<SavedFile> saves_;
  int attempts_ = 0;
  bool failNext_ = false;
};

}  // namespace velmora::platform
