#pragma once
// Draws the display tree with an SDL renderer. Pictures are uploaded once per look: the
// colour matrices of a node and its holders are applied to a copy of the pixels, cached
// until the picture changes or the look goes unused for a while.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "stage/geometry.h"
#include "stage/picture.h"

struct SDL_Renderer;

namespace velmora::stage {

class Node;

// What the last draw() cost the renderer: copies and fills issued, how often the texture
// changed between two copies, textures made, and the pixels all cached textures hold.
struct RenderStats {
  int drawCalls = 0;
  int textureChanges = 0;
  int uploads = 0;
  std::size_t textureBytes = 0;
};

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* sdl);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws `root` and everything below it; `base` maps stage units to target pixels.
  // With ownTransform false the root is drawn in its own coordinates.
  void draw(const Node& root, const Transform& base, bool ownTransform = true);
  void clear(Rgba colour);
  void present();
  // Drops cached looks unused for this many frames.
  void endFrame(int keepFrames = 90);
  std::size_t cachedLooks() const;
  const RenderStats& stats() const;

  struct Cache;  // the textures of the looks drawn lately

 private:
  SDL_Renderer* sdl_;
  std::unique_ptr<Cache> cache_;
};

// Draws a node in its own coordinates into a picture of the given size in units, scaled by
// `pixelsPerUnit`, on a background (an opaque colour, or transparent).
Picture drawToPicture(const Node& node, int widthPx, int heightPx, float pixelsPerUnit, Rgba background);

// The current target of an SDL renderer as a picture (a screenshot).
Picture readTarget(SDL_Renderer* sdl);

}  // namespace velmora::stage
