// Writes the makeup studio's clip definitions: the studio with its six category buttons and
// its tray of six pages, and the scene it shares with the dress-up and the final screen, the
// girl drawn whole with a layer clip for each kind of makeup and each thing she can wear.
// Its output is checked in under assets/clips/makeup/; a test keeps the two the same.
//   velmora_makeupgen OUT_FOLDER
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "girl/anatomy.h"
#include "writer.h"

namespace {
using namespace velmora::clipgen;
namespace girl = velmora::girl;



// ---------------------------------------------------------------- the girl's layers

// A layer clip: pose k shows drawing prefix + k for k in 1..count, moved by `shift` poses
// (lashes start at pose 2); the poses left over show nothing (bare, or none).
Class layer(const std::string& cls, const std::string& prefix, int count, int shift, int poses) {
  Json places = Json::array();
  for (int k = 1; k <= count; ++k) places.push_back(span(drawing(prefix + s(k)), k + shift, k + shift));
  return {cls, {{"poses", poses}, {"transparent", true}, {"place", places}}};
}

// The eyeshadow going on: an applicator in colour k sweeps over both lids, then a twinkle.
Class shadeSweep(int k) {
  using namespace girl;
  const double y = kLids.left.y - 6;
  Json sponge = drawing("makeup/girl/shade_sweep_" + s(k), "sponge");
  sponge["keys"] = Json::array({key(2, kLids.left.x - 60, y - 30, 1, 0), key(4, kLids.left.x - 30, y, 1, 1),
                                key(9, kLids.left.x + 30, y, 1, 1), key(12, kLids.right.x - 30, y, 1, 1),
                                key(17, kLids.right.x + 30, y, 1, 1), key(20, kLids.right.x + 60, y - 30, 1, 0)});
  Json twinkle = drawing("makeup/girl/twinkle", "twinkle");
  twinkle["keys"] = Json::array({key(16, 0, y - 10, 0.3, 0), key(19, 0, y - 10, 1.2, 1), key(24, 0, y - 10, 0.8, 0)});
  Json places = Json::array({span(sponge, 2, 20), span(twinkle, 16, 24)});
  return {"shade_sweep_" + s(k), {{"poses", 24}, {"stop", Json::array({1, 24})}, {"transparent", true}, {"place", places}}};
}

Class shadeAnim() {
  Json places = Json::array();
  for (int k = 1; k <= 8; ++k) places.push_back(span(clip("shade_sweep_" + s(k), "S1"), k, k));
  return {"girl_eyeshade_anim", {{"poses", 9}, {"transparent", true}, {"place", places}}};
}

// A star bursting over her eyes (a new lens colour) or a twinkle over her brows.
Class burst(const std::string& cls, const std::string& art, double y, double peak, int poses) {
  Json d = drawing(art, "fx");
  d["keys"] = Json::array({key(2, 0, y, 0.2, 0), key(6, 0, y, peak, 1), key(poses - 4, 0, y, peak * 0.9, 0.8),
                           key(poses, 0, y, peak * 1.1, 0)});
  return {cls, {{"poses", poses}, {"stop", Json::array({1, poses})}, {"transparent", true},
                {"place", Json::array({span(d, 2, poses)})}}};
}

Class model() {
  using namespace girl;
  Json places = Json::array();
  // Bottom to top: her shoes and dress under her face's makeup, her glasses on top of it.
  places.push_back(drawing("makeup/girl/body", "body"));
  const std::pair<const char*, const char*> layers[] = {
      {"girl_shoes", "shoe"},     {"girl_dress", "dress"},        {"girl_chain", "chain"},
      {"girl_earrings", "earrings"}, {"girl_handbag", "handbags"}, {"girl_eyeshade", "eyeshade"},
      {"girl_eyeshade_anim", "eyeshadeAnim"}, {"girl_lens", "lens"}, {"girl_lashes", "lashes"},
      {"girl_brows", "eyebrow"},  {"girl_blush", "blushes"},      {"girl_lips", "lipstick"},
      {"girl_sunglass", "sunglass"}};
  for (auto [cls, name] : layers) places.push_back(clip(cls, name));
  places.push_back(clip("girl_star_fx", "starMc"));
  places.push_back(clip("girl_twinkle_fx", "a1"));
  places.push_back(at(drawing("makeup/girl/bubble", "bubbleMc"), 330, kHair.y - kHair.ry - 60));
  return {"makeup_model", {{"transparent", true}, {"place", places}}};
}

Class scene() {
  // The rooms are drawn about the stage's centre; the model is placed and scaled by each screen.
  Json places = Json::array({at(drawing("makeup/studio/bg1", "bg1"), 400, 300), at(drawing("makeup/studio/bg2", "bg2"), 400, 300),
                             clip("makeup_model", "ModelMc")});
  return {"makeup_scene", {{"place", places}}};
}

// ---------------------------------------------------------------- the studio

struct Category {
  const char* button;
  const char* icon;
  int trayPose;
  const char* items;
  const char* itemClass;
  const char* close;
  const char* gate;  // the tray's gating of this page, or "" for free items
};
constexpr Category kCategories[6] = {
    {"but1", "cat_lens", 1, "les", "colours_lens", "cls1", "lensfun"},
    {"but2", "cat_brows", 2, "brow", "studio_brows", "cls2", ""},
    {"but3", "cat_lashes", 4, "lashes", "studio_lashes", "cls4", ""},
    {"but4", "cat_eyeshadow", 3, "eyeshade", "colours_eyeshadow", "cls3", "shadefun"},
    {"but5", "cat_blush", 5, "blushes", "colours_blush", "cls5", "blushfun"},
    {"but6", "cat_lipstick", 6, "lipsti", "colours_lipstick", "cls6", "lipsfun"},
};
constexpr double kButtonX[3] = {500, 580, 660}, kButtonY[2] = {110, 190};
constexpr double kTrayX = 610, kTrayY = 355;
constexpr double kItemX[4] = {-115, -50, 15, 80}, kItemY[2] = {-25, 45};

Class button(const Category& c) {
  return {std::string("studio_") + c.icon, {{"whole", true}, {"place", Json::array({drawing(std::string("makeup/studio/") + c.icon)})}}};
}

Class icons(const std::string& cls, const std::string& prefix) {
  Json places = Json::array();
  for (int k = 1; k <= 8; ++k) places.push_back(span(drawing(prefix + s(k)), k, k));
  return {cls, {{"poses", 8}, {"whole", true}, {"place", places}}};
}

Class closeButton() {
  return {"studio_close", {{"whole", true}, {"place", Json::array({drawing("makeup/studio/close")})}}};
}

Class tray() {
  Json places = Json::array({drawing("makeup/studio/tray", "tray")});
  for (const Category& c : kCategories) {
    for (int k = 1; k <= 8; ++k) {
      Json item = at(clip(c.itemClass, c.items + s(k)), kItemX[(k - 1) % 4], kItemY[(k - 1) / 4]);
      item["show"] = k;
      places.push_back(span(item, c.trayPose, c.trayPose));
    }
    places.push_back(span(at(clip("studio_close", c.close), 130, -75), c.trayPose, c.trayPose));
  }
  Json actions = Json::object();
  for (const Category& c : kCategories)
    actions[s(c.trayPose)] = *c.gate ? Json::array({"stop", act("call", c.gate)}) : Json::array({"stop"});
  return {"pannels_478", {{"poses", 6}, {"stop", false}, {"place", places}, {"actions", actions}}};
}

Class screen() {
  Json places = Json::array();
  for (int i = 0; i < 6; ++i) {
    const Category& c = kCategories[i];
    places.push_back(at(clip(std::string("studio_") + c.icon, c.button), kButtonX[i % 3], kButtonY[i / 3]));
  }
  places.push_back(at(clip("pannels_478", "panelM"), kTrayX, kTrayY));
  places.push_back(at(clip("done_button", "makebut"), 743.2, 530));
  places.push_back(clip("screen_dim", "screenMc"));
  places.push_back(at(clip("dfgfh7_9", "finalTxt"), 400, 300));
  return {"screen_page2", {{"place", places}}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmora_makeupgen OUT_FOLDER\n";
    return 2;
  }
  const std::string out = argv[1];
  std::vector<Class> her{scene(), model(),
                         layer("girl_lens", "makeup/girl/lens_", 8, 0, 8),
                         layer("girl_brows", "makeup/girl/brows_", 8, 0, 8),
                         layer("girl_lashes", "makeup/girl/lashes_", 8, 1, 9),
                         layer("girl_eyeshade", "makeup/girl/eyeshade_", 8, 0, 9),
                         layer("girl_blush", "makeup/girl/blush_", 8, 0, 9),
                         layer("girl_lips", "makeup/girl/lips_", 8, 0, 9),
                         layer("girl_dress", "makeup/wear/dress_", 3, 1, 4),
                         layer("girl_earrings", "makeup/wear/earrings_", 3, 1, 4),
                         layer("girl_chain", "makeup/wear/chain_", 3, 1, 4),
                         layer("girl_shoes", "makeup/wear/shoes_", 3, 1, 4),
                         layer("girl_sunglass", "makeup/wear/sunglass_", 8, 0, 9),
                         layer("girl_handbag", "makeup/wear/handbag_", 8, 0, 9),
                         shadeAnim(),
                         burst("girl_star_fx", "makeup/girl/star", girl::kEyes.left.y, 1.2, 20),
                         burst("girl_twinkle_fx", "makeup/girl/twinkle", girl::kBrows.left.y - 10, 1.6, 16)};
  for (int k = 1; k <= 8; ++k) her.push_back(shadeSweep(k));
  std::vector<Class> studio{screen(), tray(), closeButton(), icons("studio_brows", "makeup/studio/brow_"),
                            icons("studio_lashes", "makeup/studio/lash_")};
  for (const Category& c : kCategories) studio.push_back(button(c));
  const bool ok =
      save(out + "/girl.json", write("Generated by velmora_makeupgen: the scene and the girl with her layers.", her)) &&
      save(out + "/studio.json", write("Generated by velmora_makeupgen: the makeup studio, its buttons and tray.", studio));
  if (!ok) std::cerr << "velmora_makeupgen: cannot write into " << out << "\n";
  return ok ? 0 : 1;
}
