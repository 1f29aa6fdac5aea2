#pragma once
// The desktop's "save dialog": pictures go straight into one folder, never replacing a file
// that is already there. The file work runs on a worker; a save that fails says so in one
// line of the log, naming the folder and why, and the game goes on.
#include <filesystem>
#include <ostream>

#include "platform/desktop/worker.h"
#include "platform/services.h"

namespace velmora::platform {

class FolderSaveDialog final : public SaveDialog {
 public:
  // `log` gets one line for each save that fails (null: none).
  explicit FolderSaveDialog(std::filesystem::path folder, std::ostream* log = nullptr);

  // Saved only when the whole picture is in the folder under a new name.
  void save(std::vector<std::uint8_t> bytes, const std::string& proposedName, Done done) override;
  void poll() override { worker_.poll(); }
  // Until every save handed over so far is done (its answer comes with the next poll).
  void waitIdle() { worker_.waitIdle(); }

  const std::filesystem::path& folder() const { return folder_; }

 private:
  const std::filesystem::path folder_;
  std::ostream* log_;
  // Last: its thread ends before what its jobs use goes. A picture handed over is written even
  // when the game closes at once.
  Worker worker_{Worker::AtClose::Finish};
};

// What one save does, on the thread that calls it: `savedAs` is the file name it got, or
// `failure` says why there is none. The hidden half-written files that a save stopped
// between writing and naming leaves (".velmora-save-PID-N") go here once a minute old.
SaveOutcome saveIntoFolder(const std::filesystem::path& folder, const std::vector<std::uint8_t>& bytes,
                           const std::string& proposedName);

}  // namespace velmora::platform
