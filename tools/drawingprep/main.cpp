// Ships one drawing: the SVG as it is, checked as the game checks it at start-up, drawn once
// by the game's own loader (a drawing it cannot draw fails the build, naming the file), and,
// when that drawing covers its whole box, marked so in its opening tag (data-opaque="true"):
// a window shows such a drawing as a plain fill until its raster is made, and makes the
// raster's partly covered edge whole.
//   velmora_drawingprep SOURCE.svg OUT.svg
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "stage/data_files.h"
#include "stage/drawing_file.h"
#include "stage/svg_raster.h"

using namespace velmora::stage;

namespace {

// Drawn at twice its shown size, as the art was judged by eye; a flat colour at least a few
// pixels across.
constexpr float kJudgedScale = 2, kLeastPixels = 16;

// Every pixel that lies wholly inside the box is fully covered; the last row and column may
// be cut by the box's edge.
bool coversItsBox(const Picture& p, float w, float h) {
  const float z = 1.0f / p.unitsPerPixel();
  const int inW = std::min(p.width(), int(w * z + 1e-3f)), inH = std::min(p.height(), int(h * z + 1e-3f));
  if (inW <= 0 || inH <= 0) return false;
  for (int y = 0; y < inH; ++y)
    for (int x = 0; x < inW; ++x)
      if (p.at(x, y).a != 255) return false;
  return true;
}

int fail(const std::string& file, const std::string& why) {
  std::cerr << file << ": " << why << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: velmora_drawingprep SOURCE.svg OUT.svg\n";
    return 2;
  }
  const std::string source = argv[1], out = argv[2];
  std::string svg;
  if (auto e = readBoundedFile(source, kMostSvgBytes, svg)) return fail(source, *e);
  DrawingSet::Drawing d;
  if (auto e = readDrawingFile(source, d)) return fail(source, e->substr(source.size() + 2));
  if (svg.find("data-opaque") != std::string::npos) return fail(source, "data-opaque is the build's to write");
  const float z = std::max(kJudgedScale * d.shown, kLeastPixels / std::min(d.w, d.h));
  const std::optional<Picture> drawn = rasteriseSvg(svg, d.w, d.h, rasterSize(d.w, d.h, z), false);
  if (!drawn) return fail(source, "SDL_image's loader cannot draw it");
  if (coversItsBox(*drawn, d.w, d.h)) {
    const std::size_t tag = svg.find("<svg");
    const std::size_t end = svg.find('>', tag);
    const std::size_t at = end > 0 && svg[end - 1] == '/' ? end - 1 : end;
    svg.insert(at, " data-opaque=\"true\"");
  }
  const std::string temp = out + ".part";
  {
    std::ofstream file(temp, std::ios::binary);
    file << svg;
    if (!file.flush()) return fail(out, "cannot be written");
  }
  if (std::rename(temp.c_str(), out.c_str()) != 0) return fail(out, "cannot be written");
  return 0;
}
