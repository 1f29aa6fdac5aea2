#pragma once
// Plain shapes drawn on an SDL renderer, shared by the overlays drawn over the game window.
// Colours are 0xRRGGBB; boxes are in whole pixels, centres and lengths may fall between them.
#include <SDL.h>

#include <vector>

namespace velmora::platform::shapes {

SDL_Color colour(unsigned rgb, Uint8 alpha = 255);
void setColour(SDL_Renderer* r, unsigned rgb, Uint8 alpha = 255);

// Texture formats in the layout of the renderer's target (a window's surface, else the
// RGBA32 of an off-screen one), so that a copy onto it converts nothing: with an alpha
// channel, and the same bytes without one (for an opaque texture).
struct TargetFormats {
  Uint32 withAlpha, opaque;
};
TargetFormats targetFormats(SDL_Renderer* r);

void fillRect(SDL_Renderer* r, const SDL_Rect& box, unsigned rgb);
void fillCircle(SDL_Renderer* r, SDL_FPoint centre, float radius, unsigned rgb);
// A straight stroke of the given thickness.
void thickLine(SDL_Renderer* r, SDL_FPoint from, SDL_FPoint to, float thickness, unsigned rgb);

// Fills a shape that every point of its rim can see from the centre (a rounded rectangle, a
// star) as a fan of triangles.
void fillFan(SDL_Renderer* r, SDL_FPoint centre, const std::vector<SDL_FPoint>& rim, unsigned rgb,
             Uint8 alpha = 255);
void fillRoundedBox(SDL_Renderer* r, const SDL_Rect& box, float radius, unsigned rgb, Uint8 alpha = 255);
// A box drawn in the outline colour with the fill inset by the outline's width.
void outlinedRoundedBox(SDL_Renderer* r, const SDL_Rect& box, float radius, int outlinePx, unsigned fill,
                        unsigned outline);
// Five points, the first upright; the notches sit at innerShare of the points' radius.
void fillStar(SDL_Renderer* r, SDL_FPoint centre, float outer, float innerShare, unsigned rgb);

}  // namespace velmora::platform::shapes
