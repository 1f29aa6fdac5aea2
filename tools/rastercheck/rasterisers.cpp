/*
 * Turns an SVG into a straight-alpha RGBA raster in two ways: in process through SDL_image, or by
 * running an external converter and decoding the PNG it writes to a pipe. Both paths end in the
 * same surface conversion, so the results share one memory layout and can be compared byte by
 * byte. Failures come back as an empty optional with the reason in why. The pixel size is worked
 * out beforehand and handed to both alike.
 */
#include "rasterisers.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

extern char** environ;

namespace velmora::rastercheck {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// 10 stays 10, while 10.2 becomes 11.
int roundedUp(double v) {
  // As the game does: a whole number stays, anything above goes to the next one.
  const double whole = std::floor(v);
  return int(v == whole ? whole : whole + 1);
}

}  // namespace

std::optional<Raster> fromSurface(SDL_Surface* loaded, std::string& why) {
  // Ownership is taken before any check, so every return path frees the surface and callers must
  // not.
  SurfacePtr owned(loaded, SDL_FreeSurface);
  if (!loaded) {
    why = IMG_GetError();
    return std::nullopt;
  }
  // RGBA32 means the bytes lie in R, G, B, A order on either endianness, which the channel
  // indexing in the comparison relies on.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) {
    why = SDL_GetError();
    return std::nullopt;
  }
  Raster r;
  r.w = rgba->w, r.h = rgba->h;
  r.rgba.resize(std::size_t(r.w) * r.h * 4);
  // Copied row by row because a surface's pitch may be larger than w * 4, while the raster has no
  // padding.
  for (int y = 0; y < r.h; ++y)
    std::memcpy(&r.rgba[std::size_t(y) * r.w * 4], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                std::size_t(r.w) * 4);
  return r;
}

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a program and returns what it wrote to its standard output.
std::optional<std::string> output(const std::vector<std::string>& args, std::string& why) {
  int fds[2];
  if (pipe(fds) != 0) {
    why = std::string("pipe: ") + std::strerror(errno);
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe's write end; the duplication must come before
  // that descriptor is closed.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does not search PATH, so args[0] has to be a path to the program.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end before reading, or the read would never see end of
  // file.
  close(fds[1]);
  std::string out;
  if (spawned == 0) {
    char buf[1 << 16];
    // The pipe is drained before waiting: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      out.append(buf, std::size_t(n));
    }
  }
  close(fds[0]);
  if (spawned != 0) {
    why = "cannot run " + args[0] + ": " + std::strerror(spawned);
    return std::nullopt;
  }
  int status = 0;
  // Waiting again after an interrupting signal reaps the child and fills in status.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = args[0] + " failed";
    return std::nullopt;
  }
  return out;
}

}  // namespace

PixelSize pixelSize(const DrawingSize& size, double scale) {
  const double z = scale * size.shown;
  return {roundedUp(size.w * z), roundedUp(size.h * z)};
}

PixelSize comparedSize(const DrawingSize& size) {
  // For 64 x 100 units shown at 1, 256 / 64 = 4 beats 2 and gives 256 x 400 pixels; for 200 x 300,
  // 1.28 loses to 2 and gives 400 x 600.
  const double shorter = std::min(size.w, size.h) * size.shown;
  return pixelSize(size, std::max(kComparedScale, kLeastSide / shorter));
}

std::optional<Raster> rasteriseWithNanosvg(const std::string& path, PixelSize size, std::string& why) {
  const std::string svg = readFile(path);
  // The stream reads the string's memory in place, so svg must outlive the load.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, size.w, size.h);
  SDL_RWclose(rw);
  return fromSurface(s, why);
}

std::optional<Raster> rasteriseWithRsvg(const std::string& rsvgConvert, const std::string& path, PixelSize size,
                                        std::string& why) {
  const auto png = output({rsvgConvert, "-w", std::to_string(size.w), "-h", std::to_string(size.h),
                           "--keep-aspect-ratio", "-f", "png", path},
                          why);
  if (!png) return std::nullopt;
  // The final 1 makes SDL_image close the stream itself, unlike the sized loader above, whose
  // stream is closed by hand.
  return fromSurface(IMG_Load_RW(SDL_RWFromConstMem(png->data(), int(png->size())), 1), why);
}

}  // namespace velmora::rastercheck
