#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixture.h"
#include "stage/data_files.h"
#include "stage/picture.h"

namespace velmora::stage {
namespace {
namespace fs = std::filesystem;

struct TempFolder {
  fs::path path = fs::path(::testing::TempDir()) / ("velmora-data-files-" + std::to_string(::getpid()));
  TempFolder() { fs::create_directories(path); }
  ~TempFolder() { fs::remove_all(path); }
  std::string write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path / name, std::ios::binary) << bytes;
    return (path / name).string();
  }
};

std::string fileBytes(const std::string& path) {
  std::string bytes;
  EXPECT_FALSE(readBoundedFile(path, 1u << 20, bytes));
  return bytes;
}

// Wherever a drawing's file was cut short, the check says so; the whole file passes with the
// size the decoder finds in it.
TEST(DataFiles, APngIsCheckedByItsHeadAndItsEnd) {
  TempFolder temp;
  const std::string whole = fileBytes(testing::fixtureDir() + "/drawings/star.png");
  ASSERT_GT(whole.size(), 100u);
  const std::size_t cuts[] = {0, 1, 7, 8, 20, 32, 33, 44, 45, whole.size() / 2, whole.size() - 1};
  for (std::size_t cut : cuts) {
    PngFacts facts;
    const auto problem = checkPngFile(temp.write("cut.png", whole.substr(0, cut)), kMaxPictureSide, kMaxPicturePixels, facts);
    EXPECT_TRUE(problem) << "cut at " << cut;
  }
  PngFacts facts;
  ASSERT_FALSE(checkPngFile(temp.write("whole.png", whole), kMaxPictureSide, kMaxPicturePixels, facts));
  const auto decoded = loadPictureFile((temp.path / "whole.png").string());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(facts.width, decoded->width());
  EXPECT_EQ(facts.height, decoded->height());
  // Larger than a picture may be: refused before anything is decoded.
  EXPECT_NE(checkPngFile(temp.write("whole.png", whole), facts.width - 1, kMaxPicturePixels, facts)->find("more than a picture may have"),
            std::string::npos);
}

TEST(DataFiles, OnlyARegularFileWithinItsCapIsRead) {
  TempFolder temp;
  const std::string fifo = (temp.path / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string ten = temp.write("ten", "0123456789");
  const struct {
    std::string path;
    std::size_t cap;
    const char* says;  // nullptr: read whole, as `ten` or empty
  } cases[] = {
      {ten, 10, nullptr},
      {ten, 9, "is larger than 9 bytes"},
      {temp.write("empty", ""), 10, nullptr},
      {(temp.path / "nowhere").string(), 10, "is missing"},
      {temp.path.string(), 10, "is a folder, not a file"},
      {"/dev/zero", 1u << 20, "is not a regular file"},
      {fifo, 10, "is not a regular file"},  // refused at once, never waited on
  };
  for (const auto& c : cases) {
    std::string out = "left over";
    const auto problem = readBoundedFile(c.path, c.cap, out);
    if (!c.says) {
      EXPECT_FALSE(problem) << c.path << ": " << *problem;
      EXPECT_EQ(out, c.path == ten ? "0123456789" : "");
    } else {
      ASSERT_TRUE(problem) << c.path;
      EXPECT_EQ(*problem, c.says) << c.path;
      EXPECT_TRUE(out.empty());
    }
  }
}

}  // namespace
}  // namespace velmora::stage
