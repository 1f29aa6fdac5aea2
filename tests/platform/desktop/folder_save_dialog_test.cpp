// Saved pictures land in the folder under a new name, whole, and never replace a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/folder_save_dialog.h"
#include "temp_folder.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Reads in binary so the bytes compare exactly with what was saved. A file that cannot be opened
// gives an empty vector, so a missing picture shows up as a mismatch rather than an exception.
Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the next line of a test looks at it.
void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Lists the entries themselves, so folders and dangling links count too. A folder that does not
// exist gives an empty set, which lets a test ask about one that a refused save never made.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Byte i is (seed * 31 + i) modulo 256: seed 1 starts 31, 32, 33 and wraps to 0 at index 225. As
// 31 is odd, two seeds less than 256 apart differ in their first byte already, so equal contents
// mean the same seed.
Bytes picture(int seed, std::size_t size = 3000) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed * 31 + i);
  return bytes;
}

TEST(DesktopFolderSaveDialog, NumbersNewCopiesAndLeavesExistingFilesAlone) {
  velmora::testing::TempFolder temp;
  const fs::path folder = temp.path() / "Pictures" / "Velmora";  // not there yet
  const fs::path outside = temp.path() / "outside.txt";
  FolderSaveDialog dialog(folder);

  ASSERT_TRUE(dialog.save(picture(1), "Velmora.jpg"));
  EXPECT_EQ(dialog.lastSavedPath(), folder / "Velmora.jpg");
  // Someone else's file, and a link pointing out of the folder, already hold the next names.
  writeFile(folder / "Velmora (2).jpg", "theirs");
  // The link dangles, since outside.txt is never made. A check that follows links would call this
  // name free, and writing through it would create the file outside the folder.
  fs::create_symlink(outside, folder / "Velmora (3).jpg");

  // The plain name and numbers 2 and 3 are taken, so the copy gets 4.
  ASSERT_TRUE(dialog.save(picture(2), "Velmora.jpg"));
  EXPECT_EQ(dialog.lastSavedPath(), folder / "Velmora (4).jpg");
  ASSERT_TRUE(dialog.save(picture(3), "Velmora.jpg"));
  // Without an extension the number goes at the very end, and "Velmora" is free although
  // "Velmora.jpg" exists.
  ASSERT_TRUE(dialog.save(picture(4), "Velmora"));
  ASSERT_TRUE(dialog.save(picture(5), "Velmora"));

  EXPECT_EQ(readFile(folder / "Velmora.jpg"), picture(1));
  // Readable like any file saved there, not private to the game.
  writeFile(temp.path() / "ordinary.txt", "x");
  // Compared with a file written by the same process rather than a fixed mode, so the test holds
  // under whatever umask it runs with.
  EXPECT_EQ(fs::status(folder / "Velmora.jpg").permissions(),
            fs::status(temp.path() / "ordinary.txt").permissions());
  EXPECT_EQ(readFile(folder / "Velmora (2).jpg"), Bytes({'t', 'h', 'e', 'i', 'r', 's'}));
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_EQ(readFile(folder / "Velmora (4).jpg"), picture(2));
  EXPECT_EQ(readFile(folder / "Velmora (5).jpg"), picture(3));
  EXPECT_EQ(readFile(folder / "Velmora"), picture(4));
  EXPECT_EQ(readFile(folder / "Velmora (2)"), picture(5));
  // Nothing half-written or temporary is left behind.
  EXPECT_EQ(namesIn(folder), (std::set<std::string>{"Velmora.jpg", "Velmora (2).jpg",
                                                    "Velmora (3).jpg", "Velmora (4).jpg",
                                                    "Velmora (5).jpg", "Velmora", "Velmora (2)"}));
}

TEST(DesktopFolderSaveDialog, KeepsOnlyTheFileNameOfAProposedPathAndRefusesTheRest) {
  struct NameCase {
    std::string proposed;
    std::optional<std::string> savedAs;  // nullopt: refused
  };
  // Both slashes separate folders here, even where a backslash is legal in a file name. What
  // follows the last one is kept unless it is empty, "." or ".."; "..x.jpg" only begins with dots
  // and stays. The explicit length of 7 keeps the zero byte in the last name, which would
  // otherwise end at "x".
  const std::vector<NameCase> cases = {
      {"../x.jpg", "x.jpg"},
      {"../../../../etc/cron.d/x.jpg", "x.jpg"},
      {"/tmp/abs.jpg", "abs.jpg"},
      {"..\\..\\win.jpg", "win.jpg"},
      {"sub/dir\\mixed.jpg", "mixed.jpg"},
      {"..x.jpg", "..x.jpg"},
      {"", std::nullopt},
      {".", std::nullopt},
      {"..", std::nullopt},
      {"a/../", std::nullopt},
      {"a/..", std::nullopt},
      {"folder/", std::nullopt},
      {"x\\.", std::nullopt},
      {std::string("x\0y.jpg", 7), std::nullopt},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE("proposed \"" + c.proposed + "\"");
    // A new folder for each case, as several end in the same x.jpg and the second would be
    // numbered.
    velmora::testing::TempFolder temp;
    const fs::path folder = temp.path() / "saves";
    FolderSaveDialog dialog(folder);

    const bool saved = dialog.save(picture(7), c.proposed);

    EXPECT_EQ(saved, c.savedAs.has_value());
    if (c.savedAs) {
      EXPECT_EQ(dialog.lastSavedPath(), folder / *c.savedAs);
      EXPECT_EQ(namesIn(folder), std::set<std::string>{*c.savedAs});
    } else {
      EXPECT_TRUE(dialog.lastSavedPath().empty());
      EXPECT_TRUE(namesIn(folder).empty());
    }
    // A refused name is turned down before the folder is even made.
    const auto expectedOutside =
        saved ? std::set<std::string>{"saves"} : std::set<std::string>{};
    EXPECT_EQ(namesIn(temp.path()), expectedOutside) << "nothing outside the folder";
  }
}

// Each thread has its own dialog, so nothing held inside one object can keep the two apart: they
// meet only in the folder.
TEST(DesktopFolderSaveDialog, TwoSavingAtOnceNeverOverwriteEachOther) {
  velmora::testing::TempFolder temp;
  constexpr int kEach = 30;
  auto saveMany = [&](int first) {
    FolderSaveDialog dialog(temp.path());
    // ASSERT_TRUE needs a function returning void and leaves only this lambda, so the other thread
    // and the checks below still run.
    for (int i = 0; i < kEach; ++i) ASSERT_TRUE(dialog.save(picture(first + i), "Velmora.jpg"));
  };
  std::thread a(saveMany, 0);
  std::thread b(saveMany, kEach);
  a.join();
  b.join();

  std::set<Bytes> contents;
  for (const auto& entry : fs::directory_iterator(temp.path())) contents.insert(readFile(entry));
  // Sixty names show that no save took another's place; seeds 0 to 59, each found among the
  // contents, show that none was mixed or cut short.
  ASSERT_EQ(namesIn(temp.path()).size(), 2u * kEach);
  for (int i = 0; i < 2 * kEach; ++i) EXPECT_EQ(contents.count(picture(i)), 1u) << "picture " << i;
}

TEST(DesktopFolderSaveDialog, ReportsFailureWhenTheFolderCannotBeMade) {
  velmora::testing::TempFolder temp;
  writeFile(temp.path() / "blocker", "a file where the folder should be");
  // A regular file as the parent makes creating the folder fail for any user, which withdrawn
  // permissions would not do for root.
  FolderSaveDialog dialog(temp.path() / "blocker" / "saves");
  EXPECT_FALSE(dialog.save(picture(1), "Velmora.jpg"));
  EXPECT_TRUE(dialog.lastSavedPath().empty());
}

}  // namespace
}  // namespace velmora::platform
