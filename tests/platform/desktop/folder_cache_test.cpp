// The desktop's cache: files kept whole under plain names, two games writing at once never
// leave half a file, the folder stays within its limit (the least lately used go), and a
// folder that cannot be used only means nothing is kept.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/folder_cache.h"
#include "temp_folder.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the test's length (an empty value: unset).
struct Env {
  std::string name;
  std::optional<std::string> was;
  Env(std::string n, const char* value) : name(std::move(n)) {
    if (const char* v = std::getenv(name.c_str())) was = v;
    if (value) ::setenv(name.c_str(), value, 1);
    else ::unsetenv(name.c_str());
  }
  ~Env() {
    if (was) ::setenv(name.c_str(), was->c_str(), 1);
    else ::unsetenv(name.c_str());
  }
};

TEST(DesktopFolderCache, TheFolderIsTheUsersCacheFolder) {
  const struct {
    const char* xdg;
    const char* home;
    std::optional<std::string> want;
  } cases[] = {
      {"/tmp/xdg", "/home/kid", "/tmp/xdg/velmora"},
      {nullptr, "/home/kid", "/home/kid/.cache/velmora"},
      {"relative/ignored", "/home/kid", "/home/kid/.cache/velmora"},  // XDG ignores a relative one
      {nullptr, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    Env xdg("XDG_CACHE_HOME", c.xdg), home("HOME", c.home);
    const auto got = FolderCache::userFolder();
    EXPECT_EQ(got ? std::optional<std::string>(got->string()) : std::nullopt, c.want) << (c.xdg ? c.xdg : "-");
  }
}

TEST(DesktopFolderCache, AFileComesBackAsItWasKeptUnderAPlainNameOnly) {
  testing::TempFolder temp;
  FolderCache cache(temp.path() / "velmora");
  EXPECT_FALSE(cache.load("missing.raster"));
  cache.save("a.raster", std::string("one\0two", 7));
  EXPECT_EQ(cache.load("a.raster"), std::string("one\0two", 7));
  cache.save("a.raster", "three");  // replaced whole
  EXPECT_EQ(cache.load("a.raster"), "three");
  for (const char* name : {"../outside", "/etc/passwd", ".hidden", "", "a/b"}) {
    cache.save(name, "x");
    EXPECT_FALSE(cache.load(name)) << name;
  }
  EXPECT_FALSE(fs::exists(temp.path() / "outside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path() / "velmora"), fs::directory_iterator()), 1);
}

// Two games at once write the same raster over and over while a third reads it: every read
// is one of the files written, whole.
TEST(DesktopFolderCache, TwoGamesAtOnceNeverReadHalfAFile) {
  testing::TempFolder temp;
  FolderCache one(temp.path()), two(temp.path());
  const std::string a(200000, 'a'), b(300000, 'b');
  std::atomic<bool> done{false};
  std::thread writerA([&] {
    for (int i = 0; i < 60; ++i) one.save("same.raster", a);
  });
  std::thread writerB([&] {
    for (int i = 0; i < 60; ++i) two.save("same.raster", b);
  });
  int reads = 0, whole = 0;
  std::thread reader([&] {
    FolderCache three(temp.path());
    while (!done) {
      if (auto got = three.load("same.raster")) ++reads, whole += *got == a || *got == b;
    }
  });
  writerA.join();
  writerB.join();
  done = true;
  reader.join();
  EXPECT_GT(reads, 0);
  EXPECT_EQ(whole, reads);
  const auto last = one.load("same.raster");
  EXPECT_TRUE(last == a || last == b);
  for (const auto& e : fs::directory_iterator(temp.path())) EXPECT_EQ(e.path().filename(), "same.raster");
}

void age(const fs::path& path, std::chrono::seconds by) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - by);
}

// Past its limit the folder lets go of the files least lately used (read or written) until it
// holds three quarters of it; a part-written file left by a stopped game goes after a minute.
TEST(DesktopFolderCache, TheFolderStaysWithinItsLimitTheLeastLatelyUsedGoingFirst) {
  testing::TempFolder temp;
  const std::string kilobyte(1024, 'k');
  {
    std::ofstream(temp.path() / ".part-1-1") << "stopped while it wrote";
    std::ofstream(temp.path() / ".part-2-1") << "another game writing now";
    age(temp.path() / ".part-1-1", std::chrono::seconds(120));
  }
  FolderCache cache(temp.path(), 10 * 1024);
  for (int i = 0; i < 9; ++i) {
    cache.save("f" + std::to_string(i), kilobyte);
    age(temp.path() / ("f" + std::to_string(i)), std::chrono::seconds(100 - i));  // f0 the oldest
  }
  ASSERT_TRUE(cache.load("f0"));  // used now: the newest of all
  cache.save("f9", kilobyte);
  cache.save("f10", kilobyte);  // 11 kB: trimmed to 7.5 kB
  EXPECT_LE(cache.heldBytes(), 10u * 1024 * 3 / 4);
  EXPECT_TRUE(cache.load("f0"));
  EXPECT_TRUE(cache.load("f10"));
  EXPECT_FALSE(cache.load("f1"));
  EXPECT_FALSE(cache.load("f2"));
  EXPECT_FALSE(fs::exists(temp.path() / ".part-1-1"));
  EXPECT_TRUE(fs::exists(temp.path() / ".part-2-1"));
}

// A folder that cannot be made or written only means nothing is kept: said once, never a
// failure of the game.
TEST(DesktopFolderCache, AFolderThatCannotBeUsedKeepsNothingAndSaysSoOnce) {
  testing::TempFolder temp;
  std::ofstream(temp.path() / "a file") << "in the way";
  const fs::path cases[] = {temp.path() / "a file" / "velmora", "/proc/self/velmora-cache"};
  for (const fs::path& folder : cases) {
    std::ostringstream log;
    FolderCache cache(folder, FolderCache::kDefaultLimitBytes, &log);
    for (int i = 0; i < 3; ++i) cache.save("r" + std::to_string(i), "raster");
    EXPECT_FALSE(cache.load("r0")) << folder;
    const std::string said = log.str();
    EXPECT_NE(said.find("every drawing is drawn again each run"), std::string::npos) << folder;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

}  // namespace
}  // namespace velmora::platform
