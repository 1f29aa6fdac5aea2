// velmora_soundgen OUT_DIR: synthesises every game sound into OUT_DIR/<name>.ogg (Vorbis).
// The output depends on nothing but this code, so the build can regenerate it any time.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "catalogue.h"
#include "ogg_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmora_soundgen OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  try {
    std::filesystem::create_directories(outDir);
    for (const auto& recipe : velmora::soundgen::catalogue()) {
      const std::string path = (outDir / (std::string(recipe.name) + ".ogg")).string();
      if (!velmora::soundgen::writeOgg(path, recipe.render())) {
        std::cerr << "velmora_soundgen: cannot write " << path << "\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "velmora_soundgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
