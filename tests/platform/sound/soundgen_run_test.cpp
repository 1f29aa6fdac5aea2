// Runs the generator binary itself: its output must be the same bytes on every run, so the
// build is reproducible and a rebuild never shows sounds as changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "sound_assets.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed again with everything in it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tag)
      : path_(fs::temp_directory_path() / ("velmora-soundgen-" + tag + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

int runGenerator(const fs::path& out) {
  const std::string command = std::string("'") + VELMORA_SOUNDGEN + "' '" + out.string() + "'";
  return std::system(command.c_str());
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundGenerator, WritesTheSameBytesEveryRun) {
  const ScratchFolder first("a");
  const ScratchFolder second("b");
  ASSERT_EQ(runGenerator(first.path()), 0);
  ASSERT_EQ(runGenerator(second.path()), 0);
  for (const std::string name : kSoundNames) {
    SCOPED_TRACE(name);
    const std::string a = bytesOf(soundPath(first.path().string(), name));
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == bytesOf(soundPath(second.path().string(), name)));
    // The build's copy came from the same code, so it must match too.
    EXPECT_TRUE(a == bytesOf(soundPath(VELMORA_SOUND_DIR, name)));
  }
}

TEST(SoundGenerator, FailsWhenItCannotWrite) {
  const ScratchFolder scratch("blocked");
  std::ofstream(scratch.path().string()) << "a file where the folder should be";
  EXPECT_NE(runGenerator(scratch.path() / "sounds"), 0);
}

}  // namespace
}  // namespace velmora::test
