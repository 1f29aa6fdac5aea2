#pragma once
// The desktop's "save dialog": pictures go straight into one folder, never replacing a
// file that is already there.
#include <filesystem>

#include "platform/services.h"

namespace velmora::platform {

class FolderSaveDialog final : public SaveDialog {
 public:
  explicit FolderSaveDialog(std::filesystem::path folder);

  // True only when the whole picture is in the folder under a new name.
  bool save(const std::vector<std::uint8_t>& bytes, const std::string& proposedName) override;

  // Empty until a save succeeds.
  const std::filesystem::path& lastSavedPath() const { return lastSavedPath_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path lastSavedPath_;
};

}  // namespace velmora::platform
