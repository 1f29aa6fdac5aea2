#include "shell/game_root.h"

#include <sstream>

namespace velmora::shell {
namespace {
std::string text(bool b) { return b ? "true" : "false"; }
std::string text(int v) { return std::to_string(v); }
std::string text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

GameRoot::GameRoot(platform::Platform services, BuildSettings settings, const std::string& dataDir,
                   const std::string& fontPath)
    : p_(services), build_(std::move(settings)) {
  library_.loadFolder(dataDir + "/clips");
  drawings_.loadFolder(dataDir + "/drawings");
  registerNames();
  text_ = std::make_unique<stage::TtfTextRasterizer>(fontPath, 2.0f);
  stage_ = std::make_unique<stage::Stage>(library_, registry_, drawings_, text_.get());
  root_ = &stage_->root().addChild(std::make_unique<stage::Node>(*stage_, "GameRoot"));
  screenLayer_ = &root_->addChild(std::make_unique<stage::Node>(*stage_, "screens"));
  // The shell's clips, present on every screen, above the screen itself.
  addShared("moregames_btn", "moregames", 60, 58);
  addShared("snd_toggle", "snd_mc", 742, 58);
  addShared("maskanim1_fx", "maskanim1", 0, 0);
  addShared("mask_cover", "maskAnim", 0, 0);
  addShared("progress_bar", "progressBar", 0, 0);
  addShared("exit_sheet", "loadedholder", 0, 0);
  addShared("alert_box", "alertMC", 0, 0);
  addShared("promo_popup", "xmlImageHolder", 0, 0);
  addShared("dragclipmc_55", "dragMc", -100, -100);
  p_.adverts.setListener({[this](int w, int h) { onReceiveAd(w, h); }, [this] { onFailedReceiveAd(); },
                          [this](bool interstitial) { onScreenDismissed(interstitial); }});
}

GameRoot::~GameRoot() { stage_.reset(); }

void GameRoot::addShared(const std::string& cls, const std::string& name, float x, float y) {
  std::unique_ptr<stage::Node> clip = stage_->makeClip(cls, name);
  if (!clip) clip = std::make_unique<stage::Node>(*stage_, name);  // artwork missing: an empty place
  clip->x = x, clip->y = y;
  root_->addChild(std::move(clip));
}

void GameRoot::launch() { gotoLabel("startPage"); }

stage::Node* GameRoot::find(const std::string& path) const { return stage_->root().findPath(path); }

stage::Clip* GameRoot::findClip(const std::string& path) const {
  stage::Node* n = find(path);
  return n ? n->asClip() : nullptr;
}

void GameRoot::setVisible(const std::string& path, bool v) {
  if (stage::Node* n = find(path)) n->visible = v;
}

bool GameRoot::callByName(const std::string& name) {
  auto it = functions_.find(name);
  if (it == functions_.end()) return false;
  it->second();
  return true;
}

std::optional<std::string> GameRoot::fieldByName(const std::string& name) const {
  if (auto it = fields_.find(name); it != fields_.end()) return it->second();
  if (auto n = record.number(name)) return text(*n);
  if (auto f = record.flag(name)) return text(*f);
  return std::nullopt;
}

void GameRoot::addField(const std::string& name, std::function<std::string()> read) { fields_[name] = std::move(read); }

void GameRoot::registerNames() {
  // Cues and channels that pose actions may use; record fields for child poses.
  for (const char* cue : {"rollsound1", "rollsound", "txtsound", "iconsound", "dreeupsound", "spraysound", "clapsound",
                          "heatersound", "showersound2", "timersound", "effectsound2"})
    registry_.cues[cue] = [this, cue] { playCue(cue); };
  for (const char* ch : {"btnsoundChannel", "cryChannel"}) registry_.channels[ch] = [this, ch] { stopChannel(ch); };
  for (const char* prefix : {"colorMk", "colorMs", "colorMn", "colorMj"})
    for (int k = 1; k <= 4; ++k) {
      const std::string name = prefix + std::to_string(k);
      registry_.fields[name] = [this, name] { return *record.numberRef(name); };
    }
  registry_.behaviours["hintPage"] = [this](stage::Clip& c) { hintPage(c); };
  registry_.behaviours["hideAfter4s"] = [this](stage::Clip& c) {
    stage::NodeRef ref(&c);
    stage_->animator().after(4000, [ref] {
      if (stage::Node* n = ref.get()) n->visible = false;
    });
  };

  // Fields by their names, for scenarios.
  auto str = [this](const std::string* v) { return [v] { return *v; }; };
  for (auto& [name, ptr] : std::vector<std::pair<const char*, const std::string*>>{
           {"banerAdd", &banerAdd}, {"intAdd", &intAdd}, {"devSearchString", &devSearchString},
           {"thisIDapp", &thisIDapp}, {"more_games_u_r_l", &more_games_u_r_l}, {"termsPrivacyUrl", &termsPrivacyUrl},
           {"moreGamesUrl", &moreGamesUrl}, {"privacyTxt", &privacyTxt}, {"privacyTxt2", &privacyTxt2},
           {"GOOGLE_ANALYTICS_TRACKING_ID", &GOOGLE_ANALYTICS_TRACKING_ID}, {"start_remote_id", &start_remote_id},
           {"start_remote_img", &start_remote_img}, {"end_remote_id", &end_remote_id},
           {"end_remote_img", &end_remote_img}, {"priacyStringData", &priacyStringData},
           {"priacyStringData2", &priacyStringData2}, {"privacyParents", &privacyParents},
           {"privacyPrivacy", &privacyPrivacy}, {"xmlClickLink", &xmlClickLink}, {"xmlClickLink2", &xmlClickLink2},
           {"more_url1", &more_url1}, {"xmlImageUrl", &xmlImageUrl}, {"xmlImageUrl2", &xmlImageUrl2}, {"more_url2", &more_url2}, {"loading_time", &loading_time},
           {"show_interstitial_at_second", &show_interstitial_at_second}, {"showCases", &showCases}})
    addField(name, str(ptr));
  for (auto& [name, ptr] : std::vector<std::pair<const char*, const bool*>>{
           {"end_img_loaded", &end_img_loaded}, {"wasInterShowed", &wasInterShowed},
           {"xmlImageLoaded", &xmlImageLoaded}, {"xmlImageLoaded2", &xmlImageLoaded2},
           {"wasAppMinimized", &wasAppMinimized}, {"sprite_img_loaded", &sprite_img_loaded},
           {"addNotShow", &addNotShow}, {"banerRec", &banerRec}, {"applyScale", &applyScale},
           {"adIsVisible", &adIsVisible}, {"shoulItShowRate", &shoulItShowRate},
           {"wasCalledHereVariable", &wasCalledHereVariable}, {"showOnce", &showOnce}})
    addField(name, [ptr] { return text(*ptr); });
  for (auto& [name, ptr] : std::vector<std::pair<const char*, const int*>>{
           {"startFrame", &startFrame}, {"howMuchAlreadyShowed", &howMuchAlreadyShowed}, {"initAdd", &initAdd},
           {"gameHeight", &gameHeight}, {"gameWidth", &gameWidth}, {"ratePromptNr", &ratePromptNr}})
    addField(name, [ptr] { return text(*ptr); });
  addField("dimensionSofAdd", [this] { return text(dimensionSofAdd); });
  addField("volumeAdjust", [this] { return text(double(volumeAdjust)); });
  addField("overMc", [this] { stage::Node* n = overMc.get(); return n ? n->name() : std::string(); });

  // Which cursor handlers listen on the stage now (exactly one while a screen is shown).
  addField("cursorHandlers", [this] {
    std::string out;
    for (const std::string& k : stage_->root().listenerKeys(stage::PointerType::Move))
      if (k.rfind("moveFunn", 0) == 0) out += (out.empty() ? "" : ",") + k;
    return out;
  });
  addField("systemPointer", [this] { return text(stage_->systemPointerVisible()); });

  functions_["cursorDrag"] = [this] { cursorDrag(); };
  functions_["bgsoundChannel"] = [this] { bgsoundChannel(); };
  functions_["toggleAdVisibility"] = [this] { toggleAdVisibility(); };
  functions_["showAddFunc"] = [this] { showAddFunc(); };
  functions_["callRatePrompt"] = [this] { callRatePrompt(); };
}

}  // namespace velmora::shell
