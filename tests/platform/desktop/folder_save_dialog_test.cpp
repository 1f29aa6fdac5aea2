// Saved pictures land in the folder under a new name, whole, and never replace a file; a save
// that cannot be done says why in one line of the log and tells the game, which goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/folder_save_dialog.h"
#include "temp_folder.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Takes the bytes as they stand, spaces and line ends included. A file that cannot be opened reads
// as empty, so a missing picture shows up as a failed comparison with picture().
Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is written before the test goes on. The parent folder must exist, since a failed
// open goes unreported.
void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  // Listing a missing folder would throw; the refused names below need it to count as empty.
  if (!fs::exists(folder)) return names;
  // Entries come in no fixed order, hence the set. Hidden files and links are listed too, so a
  // leftover temporary file would break a comparison.
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

Bytes picture(int seed, std::size_t size = 3000) {
  Bytes bytes(size);
  // Byte i is (seed * 31 + i) modulo 256: seed 1 starts at 31, seed 2 at 62. As 31 is odd, seeds 0
  // to 255 start with different bytes, so a picture is known by its content.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed * 31 + i);
  return bytes;
}

// Saves as the game does, then lets the worker finish and takes the answer in a poll.
SaveOutcome saveAndWait(FolderSaveDialog& dialog, const Bytes& bytes, const std::string& name) {
  std::optional<SaveOutcome> told;
  dialog.save(bytes, name, [&](const SaveOutcome& outcome) {
    EXPECT_FALSE(told) << "told twice";
    told = outcome;
  });
  EXPECT_FALSE(told) << "told inside the call that saved";
  // Waiting must finish the work without handing out the answer; the check after it fails if the
  // callback ran on the worker.
  dialog.waitIdle();
  EXPECT_FALSE(told) << "told before a poll";
  dialog.poll();
  EXPECT_TRUE(told) << "never told";
  return told.value_or(SaveOutcome{false, {}, "never told"});
}

TEST(DesktopFolderSaveDialog, NumbersNewCopiesAndLeavesExistingFilesAlone) {
  velmora::testing::TempFolder temp;
  const fs::path folder = temp.path() / "Pictures" / "Velmora";  // not there yet
  const fs::path outside = temp.path() / "outside.txt";
  FolderSaveDialog dialog(folder);

  EXPECT_EQ(saveAndWait(dialog, picture(1), "Velmora.jpg").savedAs, "Velmora.jpg");
  // Someone else's file, and a link pointing out of the folder, already hold the next names.
  writeFile(folder / "Velmora (2).jpg", "theirs");
  // The link dangles, as outside.txt does not exist. A check that follows links would call
  // "Velmora (3).jpg" free, and writing there would create outside.txt.
  fs::create_symlink(outside, folder / "Velmora (3).jpg");

  // The plain name, (2) and (3) are taken, so (4) is the first free one; the next .jpg save gets
  // (5).
  EXPECT_EQ(saveAndWait(dialog, picture(2), "Velmora.jpg").savedAs, "Velmora (4).jpg");
  EXPECT_TRUE(saveAndWait(dialog, picture(3), "Velmora.jpg").saved);
  // Without an extension the number goes at the end, in a series of its own: "Velmora" is still
  // free here, and the save after it gets "Velmora (2)".
  EXPECT_TRUE(saveAndWait(dialog, picture(4), "Velmora").saved);
  EXPECT_TRUE(saveAndWait(dialog, picture(5), "Velmora").saved);

  EXPECT_EQ(readFile(folder / "Velmora.jpg"), picture(1));
  // Readable like any file saved there, not private to the game.
  writeFile(temp.path() / "ordinary.txt", "x");
  // Comparing with a file written the ordinary way keeps this right under whatever umask the tests
  // run with.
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
  // Both kinds of slash separate folders, and what follows the last one is the name: "folder/"
  // leaves an empty name, which is refused like "." and "..", while "..x.jpg" is an ordinary name.
  // The last case passes its length, 7, because a string built from the literal alone would end at
  // the zero character.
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
    velmora::testing::TempFolder temp;
    // One level below the temporary folder, so that a ".." taken at its word would show:
    // "../x.jpg" would appear beside "saves".
    const fs::path folder = temp.path() / "saves";
    FolderSaveDialog dialog(folder);

    const SaveOutcome outcome = saveAndWait(dialog, picture(7), c.proposed);

    EXPECT_EQ(outcome.saved, c.savedAs.has_value());
    if (c.savedAs) {
      EXPECT_EQ(outcome.savedAs, *c.savedAs);
      EXPECT_EQ(namesIn(folder), std::set<std::string>{*c.savedAs});
    } else {
      EXPECT_TRUE(outcome.savedAs.empty());
      EXPECT_FALSE(outcome.failure.empty());
      EXPECT_TRUE(namesIn(folder).empty());
    }
    // A refused name is turned down before the folder is even made.
    const auto expectedOutside =
        outcome.saved ? std::set<std::string>{"saves"} : std::set<std::string>{};
    EXPECT_EQ(namesIn(temp.path()), expectedOutside) << "nothing outside the folder";
  }
}

TEST(DesktopFolderSaveDialog, TwoSavingAtOnceNeverOverwriteEachOther) {
  velmora::testing::TempFolder temp;
  constexpr int kEach = 30;
  // Each thread has its own dialog, so nothing held inside one dialog can keep the two apart on
  // the shared folder. The seeds run from 0 to 29 and from 30 to 59, so no two pictures are alike.
  auto saveMany = [&](int first) {
    FolderSaveDialog dialog(temp.path());
    for (int i = 0; i < kEach; ++i) ASSERT_TRUE(saveAndWait(dialog, picture(first + i), "Velmora.jpg").saved);
  };
  std::thread a(saveMany, 0);
  std::thread b(saveMany, kEach);
  a.join();
  b.join();

  std::set<Bytes> contents;
  for (const auto& entry : fs::directory_iterator(temp.path())) contents.insert(readFile(entry));
  ASSERT_EQ(namesIn(temp.path()).size(), 2u * kEach);
  // Equal contents would collapse in the set. Sixty names and sixty different whole pictures mean
  // that none was overwritten, mixed or cut short.
  for (int i = 0; i < 2 * kEach; ++i) EXPECT_EQ(contents.count(picture(i)), 1u) << "picture " << i;
}

// Folders a save cannot go into, each made by `make` below a fresh temporary folder; the
// save's folder is `saveIn` below it. What is there before the save is there after it.
TEST(DesktopFolderSaveDialog, AFailedSaveSaysWhereAndWhyInOneLineAndTellsTheGame) {
  struct Case {
    const char* what;
    const char* saveIn;
    std::function<void(const fs::path&)> make;
    const char* why;  // words the reason holds
    bool stopsRoot = true;
  };
  const std::vector<Case> cases = {
      {"a file where the folder should be", "saves", [](const fs::path& t) { writeFile(t / "saves", "a file"); },
       "cannot make the folder: Not a directory"},
      {"a folder that cannot be made, a file in its way", "blocker/saves",
       [](const fs::path& t) { writeFile(t / "blocker", "a file"); }, "cannot make the folder: Not a directory"},
      {"ten thousand names taken", "saves",
       [](const fs::path& t) {
         fs::create_directory(t / "saves");
         writeFile(t / "saves" / "Velmora.jpg", "taken");
         // With the plain name counted as the first, numbers 2 to 10000 make exactly ten thousand
         // taken names.
         for (int n = 2; n <= 10000; ++n) writeFile(t / "saves" / ("Velmora (" + std::to_string(n) + ").jpg"), "");
       },
       "to Velmora (10000).jpg is taken"},
      // Permissions do not stop root; the read-only disk of save_failures.sh does.
      {"a folder the game may not write in", "saves",
       [](const fs::path& t) {
         fs::create_directory(t / "saves");
         // The folder can still be listed, which the comparison after the save needs, but nothing
         // can be created in it.
         fs::permissions(t / "saves", fs::perms::owner_read | fs::perms::owner_exec);
       },
       "Permission denied", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.stopsRoot && ::geteuid() == 0) {
      std::cout << "[ note ] skipped as root, where permissions do not stop a write: " << c.what << "\n";
      continue;
    }
    velmora::testing::TempFolder temp;
    c.make(temp.path());
    const fs::path folder = temp.path() / c.saveIn;
    // In the first case the path is a plain file, which exists but cannot be listed, so the test
    // asks for a directory.
    const std::set<std::string> before = fs::is_directory(folder) ? namesIn(folder) : std::set<std::string>{};
    std::ostringstream log;
    FolderSaveDialog dialog(folder, &log);

    const SaveOutcome outcome = saveAndWait(dialog, picture(3), "Velmora.jpg");

    EXPECT_FALSE(outcome.saved);
    EXPECT_TRUE(outcome.savedAs.empty());
    EXPECT_NE(outcome.failure.find(c.why), std::string::npos) << outcome.failure;
    const std::string line = log.str();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find(folder.string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
    if (fs::is_directory(folder)) {
      EXPECT_EQ(namesIn(folder), before) << "nothing written, nothing left behind";
    }
    // Entries cannot be removed from a folder without write permission on it, so it is given back
    // before the temporary folder goes.
    fs::permissions(temp.path(), fs::perms::owner_all);
    if (fs::is_directory(folder)) fs::permissions(folder, fs::perms::owner_all);
  }
}

TEST(DesktopFolderSaveDialog, HalfWrittenPicturesOfAStoppedSaveGoOnceAMinuteOld) {
  velmora::testing::TempFolder temp;
  const fs::path folder = temp.path() / "saves";
  fs::create_directory(folder);
  const auto now = fs::file_time_type::clock::now();
  auto make = [&](const std::string& name, std::chrono::seconds age) {
    writeFile(folder / name, "half a picture");
    // The age has to be set after the write, which itself stamps the file with the current time.
    fs::last_write_time(folder / name, now - age);
  };
  make(".velmora-save-4242-1234567", std::chrono::seconds(120));  // stopped two minutes ago
  make(".velmora-save-77-1", std::chrono::hours(48));
  make(".velmora-save-4242-7654321", std::chrono::seconds(5));  // another game saving now
  make(".velmora-save-notes", std::chrono::hours(48));          // not a name a save gives
  make(".velmora-save-12-34.jpg", std::chrono::hours(48));
  make("Velmora.jpg", std::chrono::hours(48));
  // A link of that name is not followed, nor is what it points at touched.
  writeFile(temp.path() / "elsewhere", "theirs");
  fs::create_symlink(temp.path() / "elsewhere", folder / ".velmora-save-5-5");
  // The target is made two days old, so a clean-up that read the age through the link would take
  // the link for a stale file and remove it.
  fs::last_write_time(temp.path() / "elsewhere", now - std::chrono::hours(48));

  FolderSaveDialog dialog(folder);
  // By the time this save is answered the files aged 120 seconds and 48 hours must be gone, and
  // the one aged 5 seconds must not. The old "Velmora.jpg" is a finished picture, so it stays and
  // the new one becomes (2).
  EXPECT_EQ(saveAndWait(dialog, picture(1), "Velmora.jpg").savedAs, "Velmora (2).jpg");

  EXPECT_EQ(namesIn(folder), (std::set<std::string>{".velmora-save-4242-7654321", ".velmora-save-notes",
                                                    ".velmora-save-12-34.jpg", ".velmora-save-5-5",
                                                    "Velmora.jpg", "Velmora (2).jpg"}));
  EXPECT_TRUE(fs::exists(temp.path() / "elsewhere"));
}

}  // namespace
}  // namespace velmora::platform
