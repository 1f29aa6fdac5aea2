#pragma once
// The girl's anatomy table: where each part of her sits, in her own coordinates. She is 1800
// units tall at scale 1, her registration point at her centre (y grows downwards, her feet at
// +900, the top of her hair at -900, her head about a fifth of her height). Every drawing of
// her (the spa close-up, the makeup studio's full figure and every layer put on her) is drawn
// from this one table, so layers drawn apart still sit exactly on her at any scale. "Left"
// and "right" are as the viewer sees her.
namespace velmora::girl {

struct Spot {
  double x, y;    // centre
  double rx, ry;  // half the width and half the height
};

struct Pair {
  Spot left, right;
};

constexpr Spot mirror(Spot s) { return {-s.x, s.y, s.rx, s.ry}; }
constexpr Pair pairOf(Spot left) { return {left, mirror(left)}; }

// The head: the hair's outline, the face (skin), the hairline above the forehead.
inline constexpr Spot kHair = {0, -728, 168, 176};
inline constexpr Spot kFace = {0, -704, 128, 138};
inline constexpr double kHairlineY = -842;
inline constexpr double kChinY = -566;
// The forehead: between the hairline and the brows.
inline constexpr Spot kForehead = {0, -808, 92, 32};
// Eyes (the white), the iris inside it, the lid above it, the brow above that.
inline constexpr Pair kEyes = pairOf({-54, -712, 30, 33});
inline constexpr double kIrisR = 22, kPupilR = 10;
inline constexpr Pair kLids = pairOf({-54, -745, 33, 15});
inline constexpr Pair kBrows = pairOf({-56, -778, 27, 7});
inline constexpr Pair kLashes = pairOf({-54, -741, 34, 10});
// Cheeks: a soft round patch each side, a little below and outside the eyes.
inline constexpr Pair kCheeks = pairOf({-84, -656, 32, 26});
inline constexpr Spot kNose = {0, -672, 9, 8};
inline constexpr Spot kLips = {0, -618, 30, 12};
inline constexpr Pair kEars = pairOf({-131, -700, 16, 24});
inline constexpr Spot kChin = {0, -588, 40, 20};
// The body.
inline constexpr Spot kNeck = {0, -522, 30, 40};
inline constexpr Pair kShoulders = pairOf({-132, -470, 40, 26});
inline constexpr Spot kChest = {0, -380, 118, 80};
inline constexpr Spot kWaist = {0, -130, 88, 30};
inline constexpr Spot kHips = {0, -20, 122, 60};
inline constexpr Pair kElbows = pairOf({-175, -250, 22, 22});
inline constexpr Pair kWrists = pairOf({-205, -40, 18, 16});
inline constexpr Pair kHands = pairOf({-212, 10, 28, 34});
inline constexpr Pair kKnees = pairOf({-52, 420, 30, 30});
inline constexpr Pair kAnkles = pairOf({-50, 800, 18, 16});
inline constexpr Pair kFeet = pairOf({-56, 852, 42, 30});

// Her colours: warm skin, dark hair, the cheeks' natural blush.
inline constexpr unsigned kSkin = 0xF6C9A8, kSkinShade = 0xE9AE8A, kSkinLine = 0xC98B6B;
inline constexpr unsigned kHairColour = 0x4A2C2A, kHairLight = 0x6E4238, kHairLine = 0x2E1A1A;
inline constexpr unsigned kLipNatural = 0xE88C8C, kCheekNatural = 0xF6A6A0;
inline constexpr unsigned kIrisNatural = 0x6B4226;

}  // namespace velmora::girl
