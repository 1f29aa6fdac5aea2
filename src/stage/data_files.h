#pragma once
// Reading the files the game is given, its data folder and hand-written scripts alike, so
// that a damaged one is named with what is wrong with it rather than crashing, hanging or
// quietly showing nothing. Each check returns nullopt when the file is fine, else a short
// phrase ("is missing", "is cut short ...") to follow the file's name in a message.
#include <cstddef>
#include <optional>
#include <string>

namespace velmora::stage {

// The whole of a regular file of at most `capBytes` into `out`. A folder, a device or a pipe
// is refused without waiting on it, and so is a file that is or grows larger than the cap.
std::optional<std::string> readBoundedFile(const std::string& path, std::size_t capBytes, std::string& out);

// The first `headBytes` and the last `tailBytes` of a regular file (overlapping, or the whole
// file, when it is shorter) and its size, read without the middle: a check of hundreds of
// files at start-up stays quick.
struct FileEnds {
  std::string head, tail;
  std::size_t size = 0;
};
std::optional<std::string> readFileEnds(const std::string& path, std::size_t headBytes, std::size_t tailBytes,
                                        FileEnds& out);

// "12 MB", "64 kB": a cap as a person reads it.
std::string bytesText(std::size_t bytes);

}  // namespace velmora::stage
