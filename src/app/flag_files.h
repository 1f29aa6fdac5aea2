#pragma once
// The files the development flags name, checked before the game starts: a frame counter or
// an input trace that cannot be written, or a clock gate that cannot be read, would
// otherwise fail without a word while the run goes on as if they worked.
#include <optional>
#include <string>

#include "app/command_line.h"

namespace velmora::app {

// "--flag FILE: what is wrong" for the first file that will not do, or nullopt.
std::optional<std::string> checkFlagFiles(const CommandLine& cl);

}  // namespace velmora::app
