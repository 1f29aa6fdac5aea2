// The desktop album is the save folder: it lists the looks the save wrote there, newest first,
// reads back exactly the one it listed, deletes only that one, and leaves everything else in
// the folder alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/folder_album_store.h"
#include "platform/desktop/save_file_name.h"
#include "temp_folder.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;

// The store's test for a look: its file starts so.
constexpr const char* kLookStart = "LOOK";
bool isLook(const std::string& head) { return head.rfind(kLookStart, 0) == 0; }

std::string lookBytes(int seed) { return std::string(kLookStart) + std::string(500 + seed, char('a' + seed % 26)); }

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Saved `secondsAgo` seconds before a fixed moment.
void writeLook(const fs::path& path, const std::string& bytes, int secondsAgo) {
  writeFile(path, bytes);
  const timespec times[2] = {{0, UTIME_OMIT}, {1'700'000'000 - secondsAgo, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct Store {
  explicit Store(const fs::path& folder) : store(folder, "Velmora.jpg", isLook) {}

  std::vector<AlbumLook> list() {
    std::optional<std::vector<AlbumLook>> got;
    store.list([&](std::vector<AlbumLook> looks) { got = std::move(looks); });
    settle();
    EXPECT_TRUE(got) << "never told";
    return got.value_or(std::vector<AlbumLook>{});
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const AlbumLook& l : list()) out.push_back(l.id);
    return out;
  }
  std::optional<std::string> read(const AlbumLook& look) {
    bool told = false;
    std::optional<std::string> got;
    store.read(look, [&](std::optional<std::string> bytes) { told = true, got = std::move(bytes); });
    EXPECT_FALSE(told) << "told inside the call";
    settle();
    EXPECT_TRUE(told) << "never told";
    return got;
  }
  bool remove(const AlbumLook& look) {
    std::optional<bool> got;
    store.remove(look, [&](bool removed) { got = removed; });
    settle();
    return got.value_or(false);
  }
  void settle() {
    store.waitIdle();
    store.poll();
  }
  FolderAlbumStore store;
};

TEST(DesktopAlbumNames, OnlyTheNamesTheSaveWritesAreLooks) {
  struct Case {
    std::string file;
    std::optional<int> number;
  };
  const std::vector<Case> cases = {
      {"Velmora.jpg", 1},          {"Velmora (2).jpg", 2},         {"Velmora (10000).jpg", 10000},
      {"Velmora (1).jpg", {}},     {"Velmora (02).jpg", {}},       {"Velmora (10001).jpg", {}},
      {"Velmora (-3).jpg", {}},    {"Velmora (+3).jpg", {}},       {"Velmora ().jpg", {}},
      {"Velmora(2).jpg", {}},      {"Velmora (2) .jpg", {}},       {"Velmora (2).jpeg", {}},
      {"Velmora (2).jpg.txt", {}}, {"velmora.jpg", {}},            {"Velmora (99999999999).jpg", {}},
      {"Velmora (2a).jpg", {}},    {".Velmora.jpg", {}},           {"x/Velmora.jpg", {}},
      {"Velmora", {}},             {"Velmora (3)", {}},            {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(numberOfFileName(c.file, "Velmora.jpg"), c.number) << c.file;
  // Every name the save tries is read back as its own number.
  for (int n = 1; n <= kMostNumberedNames; ++n)
    ASSERT_EQ(numberOfFileName(numberedFileName("Velmora.jpg", n), "Velmora.jpg"), n);
}

TEST(DesktopAlbumStore, ListsTheSavesLooksNewestFirstAndNothingElse) {
  velmora::testing::TempFolder temp;
  const fs::path folder = temp.path();
  writeLook(folder / "Velmora.jpg", lookBytes(1), 300);
  writeLook(folder / "Velmora (2).jpg", lookBytes(2), 100);
  writeLook(folder / "Velmora (3).jpg", lookBytes(3), 200);
  // Saved within the same tick of the clock: the later number is the later save.
  writeLook(folder / "Velmora (7).jpg", lookBytes(7), 50);
  writeLook(folder / "Velmora (12).jpg", lookBytes(12), 50);
  // None of these is a look of the game's.
  writeLook(folder / "holiday.jpg", lookBytes(4), 10);                  // someone else's name
  writeLook(folder / "Velmora (4).jpg", "JFIF not a look", 10);         // our name, not our picture
  writeLook(folder / "Velmora (5).jpg", "", 10);                        // empty
  fs::create_symlink(folder / "Velmora (2).jpg", folder / "Velmora (6).jpg");  // a link to a look
  fs::create_directory(folder / "Velmora (8).jpg");
  writeLook(folder / "Velmora (9).jpg", lookBytes(9), 10);
  fs::resize_file(folder / "Velmora (9).jpg", kMostLookBytes + 1);      // too large to be one
  writeLook(folder / ".velmora-save-12-34", lookBytes(5), 1);           // a save being written

  Store store(folder);
  EXPECT_EQ(store.names(), (std::vector<std::string>{"Velmora (12).jpg", "Velmora (7).jpg", "Velmora (2).jpg",
                                                     "Velmora (3).jpg", "Velmora.jpg"}));
}

TEST(DesktopAlbumStore, AFolderThatIsNotThereOrNotAFolderHasNoLooks) {
  velmora::testing::TempFolder temp;
  writeFile(temp.path() / "file", "x");
  for (const fs::path& folder : {temp.path() / "missing", temp.path() / "file"}) {
    Store store(folder);
    EXPECT_TRUE(store.list().empty()) << folder;
  }
}

TEST(DesktopAlbumStore, ReadsBackOnlyTheLookItListed) {
  velmora::testing::TempFolder temp;
  const fs::path folder = temp.path();
  writeLook(folder / "Velmora.jpg", lookBytes(1), 30);
  writeLook(folder / "Velmora (2).jpg", lookBytes(2), 20);
  writeLook(folder / "Velmora (3).jpg", lookBytes(3), 10);
  writeLook(folder / "Velmora (4).jpg", lookBytes(4), 5);
  writeLook(temp.path() / "secret.jpg", lookBytes(9), 5);
  Store store(folder);
  const std::vector<AlbumLook> looks = store.list();
  ASSERT_EQ(looks.size(), 4u);
  EXPECT_EQ(store.read(looks[3]), lookBytes(1));
  EXPECT_EQ(store.read(looks[0]), lookBytes(4));

  // Deleted by someone else since; another picture saved under the same name since.
  fs::remove(folder / "Velmora (3).jpg");
  writeLook(folder / "Velmora (2).jpg", lookBytes(5), 1);
  EXPECT_EQ(store.read(looks[1]), std::nullopt);
  EXPECT_EQ(store.read(looks[2]), std::nullopt);
  // Names that are not the save's are never opened, whatever they point at.
  for (const std::string id : {"secret.jpg", "../secret.jpg", "Velmora (4).jpg/..", ""})
    EXPECT_EQ(store.read(AlbumLook{id, looks[0].version}), std::nullopt) << id;
  // The look that took the name is listed as a new one, and read.
  const std::vector<AlbumLook> now = store.list();
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ(now[0].id, "Velmora (2).jpg");
  EXPECT_NE(now[0].version, looks[2].version);
  EXPECT_EQ(store.read(now[0]), lookBytes(5));
}

TEST(DesktopAlbumStore, DeletesOnlyTheLookItListed) {
  velmora::testing::TempFolder temp;
  const fs::path folder = temp.path();
  writeLook(folder / "Velmora.jpg", lookBytes(1), 30);
  writeLook(folder / "Velmora (2).jpg", lookBytes(2), 20);
  writeLook(temp.path() / "outside.jpg", lookBytes(3), 10);
  Store store(folder);
  const std::vector<AlbumLook> looks = store.list();
  ASSERT_EQ(looks.size(), 2u);

  EXPECT_TRUE(store.remove(looks[0]));
  EXPECT_FALSE(fs::exists(folder / "Velmora (2).jpg"));
  EXPECT_FALSE(store.remove(looks[0]));  // gone already
  // A new picture under the listed look's name stays; so does a link of that name, and what
  // it points at.
  writeLook(folder / "Velmora.jpg", lookBytes(4), 5);
  EXPECT_FALSE(store.remove(looks[1]));
  EXPECT_TRUE(fs::exists(folder / "Velmora.jpg"));
  fs::remove(folder / "Velmora.jpg");
  fs::create_symlink(temp.path() / "outside.jpg", folder / "Velmora.jpg");
  EXPECT_FALSE(store.remove(looks[1]));
  EXPECT_FALSE(store.remove(AlbumLook{"../outside.jpg", looks[1].version}));
  EXPECT_TRUE(fs::exists(temp.path() / "outside.jpg"));
  EXPECT_TRUE(fs::is_symlink(folder / "Velmora.jpg"));
  EXPECT_TRUE(store.list().empty());
}

TEST(DesktopAlbumStore, ReadsDroppedBeforeTheyBeginAreNeverAnswered) {
  velmora::testing::TempFolder temp;
  writeLook(temp.path() / "Velmora.jpg", lookBytes(1), 30);
  // A listing that waits inside the worker until the test lets it go, so that the reads
  // asked meanwhile have surely not begun.
  std::promise<void> letGo;
  std::shared_future<void> go = letGo.get_future().share();
  FolderAlbumStore store(temp.path(), "Velmora.jpg", [go](const std::string& head) {
    go.wait();
    return isLook(head);
  });
  std::vector<AlbumLook> looks;
  store.list([&](std::vector<AlbumLook> listed) { looks = std::move(listed); });
  int answered = 0;
  const AlbumLook look{"Velmora.jpg", 0};
  for (int i = 0; i < 50; ++i) store.read(look, [&](std::optional<std::string>) { ++answered; });
  store.dropReads();
  std::optional<std::string> after;
  store.list([&](std::vector<AlbumLook> listed) {
    // The read asked after the drop is of the look as listed now.
    ASSERT_EQ(listed.size(), 1u);
    store.read(listed[0], [&](std::optional<std::string> bytes) { ++answered, after = std::move(bytes); });
  });
  letGo.set_value();
  for (int round = 0; round < 2; ++round) store.waitIdle(), store.poll();
  EXPECT_EQ(looks.size(), 1u);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(after, lookBytes(1));
}

}  // namespace
}  // namespace velmora::platform
