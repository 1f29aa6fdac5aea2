// Draws one clip of a clip library at a pose into a PNG, for checking artwork by eye:
//   velmora_preview --assets DIR --clip CLASS [--pose N] [--size WxH] [--at X,Y] [--scale S] --out FILE
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "stage/renderer.h"
#include "stage/stage.h"
#include "stage/text.h"

using namespace velmora::stage;

int main(int argc, char** argv) {
  std::string assets, cls, out, font = VELMORA_FONT;
  int pose = 1, w = 800, h = 600;
  float x = -1, y = -1, scale = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--assets") assets = v;
    else if (a == "--clip") cls = v;
    else if (a == "--pose") pose = std::stoi(v);
    else if (a == "--out") out = v;
    else if (a == "--size") std::sscanf(v.c_str(), "%dx%d", &w, &h);
    else if (a == "--at") std::sscanf(v.c_str(), "%f,%f", &x, &y);
    else if (a == "--scale") scale = std::stof(v);
  }
  if (assets.empty() || cls.empty() || out.empty()) {
    std::cerr << "usage: velmora_preview --assets DIR --clip CLASS [--pose N] [--size WxH] [--at X,Y] [--scale S] --out FILE\n";
    return 2;
  }
  SDL_Init(0);
  ClipLibrary lib;
  lib.loadColours(assets + "/colours.json");  // the names text colours use
  lib.loadFolder(assets + "/clips");
  for (auto& e : lib.errors()) std::cerr << e << "\n";
  DrawingSet drawings;
  drawings.loadFolder(assets + "/drawings");
  Registry reg;  // pose actions that call out do nothing here
  TtfTextRasterizer text(font, 2.0f);
  Stage stage(lib, reg, drawings, &text);
  auto clip = stage.makeClip(cls, "preview");
  if (!clip) {
    std::cerr << "no clip class " << cls << "\n";
    return 1;
  }
  clip->x = x < 0 ? w / 2.0f : x;
  clip->y = y < 0 ? h / 2.0f : y;
  clip->scaleX = clip->scaleY = scale;
  Clip& c = static_cast<Clip&>(stage.root().addChild(std::move(clip)));
  c.show(pose);
  const Picture pic = drawToPicture(stage.root(), w, h, 1.0f, Rgba::hex(0xDDDDDD));
  if (!savePng(pic, out)) return 1;
  std::cout << out << "\n";
  return 0;
}
