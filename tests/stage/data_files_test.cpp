/*
 * Feeds whole, cut and faulty input to the drawing and file readers and checks the outcome. Each
 * reader returns an optional problem text, empty on success, and hands its result back through the
 * last argument. Tests that need files on disk write them into a TempFolder that lasts for one
 * test body. The star fixture is itself loaded with readBoundedFile, so the cut-file test also
 * depends on the reader that the last test covers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixture.h"
#include "stage/data_files.h"
#include "stage/drawing_file.h"
#include "stage/picture.h"

namespace velmora::stage {
namespace {
namespace fs = std::filesystem;

// The process id in the name keeps test processes that run side by side apart. Two of these alive
// in one process would share a folder, and the first to go would delete the other's files.
struct TempFolder {
  fs::path path = fs::path(::testing::TempDir()) / ("velmora-data-files-" + std::to_string(::getpid()));
  TempFolder() { fs::create_directories(path); }
  ~TempFolder() { fs::remove_all(path); }
  // The stream is a temporary, so it is flushed and closed when its statement ends, before the
  // path is handed out. Writing a name again replaces the old content, which lets a loop reuse one
  // file.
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
// place and size its viewBox gives.
TEST(DataFiles, AnSvgIsCheckedByItsOpeningTagAndItsEnd) {
  TempFolder temp;
  const std::string whole = fileBytes(testing::fixtureDir() + "/drawings/star.svg");
  // Keeps the cuts below meaningful: size() - 3 cannot wrap around, and 30 bytes is really less
  // than the whole.
  ASSERT_GT(whole.size(), 100u);
  for (std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(4), std::size_t(30), whole.size() / 2,
                          whole.size() - 3}) {
    DrawingSet::Drawing d;
    EXPECT_TRUE(readDrawingFile(temp.write("cut.svg", whole.substr(0, cut)), d)) << "cut at " << cut;
  }
  DrawingSet::Drawing d;
  // Blank lines after the closing tag must not be taken for a damaged end.
  const auto problem = readDrawingFile(temp.write("whole.svg", whole + "\n\n"), d);
  ASSERT_FALSE(problem) << *problem;
  EXPECT_EQ(d.x, -40);
  EXPECT_EQ(d.y, -40);
  EXPECT_EQ(d.w, 80);
  EXPECT_EQ(d.h, 80);
  EXPECT_EQ(d.shown, 1);
  EXPECT_FALSE(d.opaque);
}

// What an opening tag may say, and how each fault is named.
TEST(DataFiles, AnSvgsOpeningTagSaysWhereItStands) {
  const std::string body = "<rect width=\"10\" height=\"10\"/></svg>\n";
  const struct {
    std::string head;
    const char* says;  // nullptr: read
  } cases[] = {
      {"<svg viewBox=\"-5 -6 40 30\">", nullptr},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a comment -->\n<svg viewBox='0,0,40,30' data-scale=\"0.85\">", nullptr},
      {"<svg width=\"40px\" height=\"30\" viewBox=\"0 0 40 30\" data-opaque=\"true\" data-stretch=\"true\">", nullptr},
      {"<html><svg viewBox=\"0 0 40 30\">", "is not an SVG (it does not begin with <svg)"},
      {"<svgfoo viewBox=\"0 0 40 30\">", "is not an SVG"},
      {"<svg width=\"40\">", "has no viewBox"},
      {"<svg viewBox=\"0 0 40\">", "viewBox \"0 0 40\" is not four numbers"},
      {"<svg viewBox=\"0 0 40 nan\">", "is not four numbers"},
      {"<svg viewBox=\"0 0 1e30 30\">", "viewBox width 1e+30 is outside 0 to 10000"},
      {"<svg viewBox=\"0 0 0 30\">", "viewBox width 0 is outside"},
      {"<svg viewBox=\"-20000 0 40 30\">", "viewBox x -20000 is outside"},
      {"<svg width=\"80\" viewBox=\"0 0 40 30\">", "width 80 is not the viewBox's 40"},
      {"<svg viewBox=\"0 0 40 30\" data-scale=\"20\">", "data-scale 20 is outside 0 to 10"},
      {"<svg viewBox=\"0 0 40 30\" data-scale=\"big\">", "data-scale \"big\" is not a number"},
      {"<svg viewBox=\"0 0 40 30\" data-opaque=\"yes\">", "data-opaque \"yes\" is not true or false"},
      {"<svg viewBox=\"0 0 40 30\" data-stretch=\"1\">", "data-stretch \"1\" is not true or false"},
      {"<svg viewBox=\"0 0 40 30\" x=>", "its opening tag is not a list of attributes"},
      {"<svg viewBox=\"0 0 40 30", "its opening tag does not end"},
  };
  for (const auto& c : cases) {
    DrawingSet::Drawing d;
    // The body is sound in each row, so only the head can be at fault.
    const auto problem = readDrawingText(c.head, c.head + body, d);
    if (!c.says) {
      EXPECT_FALSE(problem) << c.head << ": " << *problem;
      EXPECT_EQ(d.w, 40) << c.head;
      EXPECT_EQ(d.h, 30) << c.head;
    } else {
      // A fatal check, because the next line dereferences the problem.
      ASSERT_TRUE(problem) << c.head;
      EXPECT_NE(problem->find(c.says), std::string::npos) << c.head << ": " << *problem;
    }
  }
  DrawingSet::Drawing d;
  // Rows are picked by index here, so a row inserted above them in the table would break these
  // checks. The second argument is the body alone, which shows that the attributes are read from
  // the first.
  ASSERT_FALSE(readDrawingText(cases[1].head, body, d));
  EXPECT_FLOAT_EQ(d.shown, 0.85f);
  ASSERT_FALSE(readDrawingText(cases[2].head, body, d));
  EXPECT_TRUE(d.opaque);
  EXPECT_TRUE(d.stretch);
}

TEST(DataFiles, OnlyARegularFileWithinItsCapIsRead) {
  TempFolder temp;
  const std::string fifo = (temp.path / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string ten = temp.write("ten", "0123456789");
  const struct {
    std::string path;
    // The cap is inclusive: ten bytes pass with a cap of 10 and are refused with 9.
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
    // Starts out filled, so a reader that failed, or read an empty file, without clearing it would
    // be caught.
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
