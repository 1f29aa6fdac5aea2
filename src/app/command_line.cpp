/*
 * Turns the program's arguments into a CommandLine, and holds the texts that answer --help and
 * --version. The parser walks the arguments once from left to right, starting from the struct's
 * defaults, and a flag that takes a value consumes the argument after it. The first bad argument
 * ends the walk with nullopt and one line in `error`. Nothing is opened or started here;
 * checkFlagFiles later tests the development files named.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdio>

#include "app/shown_word.h"

namespace velmora::app {

// Written by hand: a flag or default changed in the parser or in CommandLine has to be changed
// here too.
std::string usage() {
  return "usage: velmora [FLAG]...\n"
         "A makeover game for young children. The flags are for development and testing.\n"
         "  --headless              no window and no sound, on the virtual clock (needs --script)\n"
         "  --script FILE           play a scenario script: exit 0 when every expectation held,\n"
         "                          1 when one failed, 2 when the script is wrong\n"
         "  --screen WxH            the device size in pixels (default 800x600)\n"
         "  --publisher URL         the publisher's web server (default: the build's)\n"
         "  --save-dir DIR          where saved pictures go (default ~/Pictures/Velmora)\n"
         "  --ads fill|none|fail    what the house advert network does (default fill)\n"
         "  --ad-latency MS         how long it takes to answer, 0 to 600000 (default 400)\n"
         "  --seed N                seed of the random source\n"
         "  --frame-counter FILE    the window rewrites FILE with its frame counts\n"
         "  --input-trace FILE      a script run writes every pointer event it makes to FILE\n"
         "  --clock-gate FILE       the window's clock goes no further than the milliseconds in FILE\n"
         "  --parental-gate         a grown-up's gate in front of every address the game opens\n"
         "  -h, --help              this text\n"
         "  --version               the game's version\n";
}

std::string versionText() { return std::string("velmora ") + VELMORA_VERSION + "\n"; }

// Starts at 1, as argv[0] is the program's name. A flag given twice keeps its last value.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves `i` on, so the loop doesn't read the value as a flag. The next argument is taken
    // whatever it looks like: "--script --headless" names a script "--headless" and leaves
    // headless off.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        error = shownWord(a) + " needs a value";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (a == "--help" || a == "-h" || a == "--version") {
      // Whatever else stands on the line: the answer, and nothing started.
      (a == "--version" ? cl.version : cl.help) = true;
      // Arguments after this one are not looked at, but a bad one before it has already ended the
      // parse.
      return cl;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--script") {
      auto v = value();
      if (!v) return std::nullopt;
      cl.script = *v;
    } else if (a == "--screen") {
      auto v = value();
      if (!v) return std::nullopt;
      int w = 0, h = 0;
      char tail = 0;
      // `tail` catches anything after the height: "1280x800" fills two fields and passes,
      // "1280x800px" fills three and is refused.
      if (std::sscanf(v->c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 16384 || h > 16384) {
        error = "--screen takes WxH, e.g. 1280x800";
        return std::nullopt;
      }
      cl.screenWidth = w, cl.screenHeight = h;
    } else if (a == "--publisher") {
      auto v = value();
      if (!v) return std::nullopt;
      // Slashes at the end are dropped, so "host//" is kept as "host", and "/" alone becomes
      // empty, the same as no flag.
      cl.publisher = *v;
      while (!cl.publisher.empty() && cl.publisher.back() == '/') cl.publisher.pop_back();
    } else if (a == "--save-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      cl.saveDir = *v;
    } else if (a == "--ads") {
      auto v = value();
      if (!v) return std::nullopt;
      if (*v == "fill") cl.ads = CommandLine::Ads::Fill;
      else if (*v == "none") cl.ads = CommandLine::Ads::None;
      else if (*v == "fail") cl.ads = CommandLine::Ads::Fail;
      else {
        error = "--ads takes fill, none or fail";
        return std::nullopt;
      }
    } else if (a == "--ad-latency") {
      auto v = value();
      if (!v) return std::nullopt;
      int ms = -1;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), ms);
      // The end check refuses "400ms", where the number stops early; a number too large for an int
      // is refused through `ec`.
      if (ec != std::errc{} || end != v->data() + v->size() || ms < 0 || ms > 600000) {
        error = "--ad-latency takes milliseconds, 0 to 600000";
        return std::nullopt;
      }
      cl.adLatencyMs = ms;
    } else if (a == "--seed") {
      auto v = value();
      if (!v) return std::nullopt;
      // Unsigned, so from_chars refuses a minus sign.
      std::uint64_t n = 0;
      auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      if (ec != std::errc{} || end != v->data() + v->size()) {
        error = "--seed takes a whole number";
        return std::nullopt;
      }
      // An optional keeps a seed of 0 apart from no seed given.
      cl.seed = n;
    } else if (std::string* file = a == "--frame-counter" ? &cl.frameCounter
                                   : a == "--input-trace" ? &cl.inputTrace
                                   : a == "--clock-gate"  ? &cl.clockGate
                                                          : nullptr) {
      // The development flags that name a file the game writes or reads.
      auto v = value();
      if (!v) return std::nullopt;
      // An empty name would read as the flag not being given, and checkFlagFiles would pass over
      // it.
      if (v->empty()) {
        error = shownWord(a) + " takes a file name";
        return std::nullopt;
      }
      *file = *v;
    } else if (a == "--parental-gate") {
      cl.parentalGate = true;
    } else {
      error = "unknown argument " + shownWord(a);
      return std::nullopt;
    }
  }
  // Flags are judged one by one: --headless without --script still parses.
  return cl;
}

}  // namespace velmora::app
