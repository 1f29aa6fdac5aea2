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

// What a check found of a PNG without decoding it: its size in pixels.
struct PngFacts {
  int width = 0, height = 0;
};

// A PNG checked cheaply, by its first and last bytes: the signature, a header whose size lies
// within what a picture may have (`maxSide` a side, `maxPixels` in all), and the end chunk
// at the very end, which a file cut short has lost.
std::optional<std::string> checkPngFile(const std::string& path, int maxSide, long maxPixels, PngFacts& facts);

// "12 MB", "64 kB": a cap as a person reads it.
std::string bytesText(std::size_t bytes);

}  // namespace velmora::stage
