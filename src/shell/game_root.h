#pragma once
// GameRoot: the one owner of the stage, the eighteen screens, every screen's handlers and all
// state that crosses screens. Its handlers are implemented by subsystem: the shell here
// (start-up, navigation, interaction kit, sound), the publisher shell in monetisation/.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/screen_table.h"
#include "shell/shopping_record.h"
#include "stage/clip_library.h"
#include "stage/drawings.h"
#include "stage/registry.h"
#include "stage/stage.h"
#include "stage/text.h"

namespace velmora::shell {

// Settings of the build (not secrets: ids that identify this app to the publisher's services).
struct BuildSettings {
  std::string bannerUnitId, interstitialUnitId, trackingId, storeId, publisherHost;
  int deviceWidth = 800, deviceHeight = 600;  // the device screen in pixels
};

class GameRoot {
 public:
  GameRoot(platform::Platform services, BuildSettings settings, const std::string& dataDir,
           const std::string& fontPath);
  ~GameRoot();
  GameRoot(const GameRoot&) = delete;
  GameRoot& operator=(const GameRoot&) = delete;

  stage::Stage& stage() { return *stage_; }
  stage::Node& root() { return *root_; }  // GameRoot's own node: scaled by the banner squeeze
  void launch();
  const std::string& currentLabel() const { return label_; }
  int currentScreen() const { return screen_ ? screen_->number : 0; }
  bool leftApp() const { return leftApp_; }

  // Ways in for tests and tools.
  bool callByName(const std::string& name);
  std::optional<std::string> fieldByName(const std::string& name) const;
  const stage::ColorMatrix& tint() const { return greyTint_; }
  std::optional<std::string> cueAsset(const std::string& cue) const;
  // Every outside name the clip library may use: for checking assets/names.json.
  stage::NameSet registeredNames() const { return registry_.names(); }
  const stage::ClipLibrary& library() const { return library_; }

  // Hover growth for a clickable clip (every screen wires its buttons with it).
  void wireHover(stage::Node& n);

  // App lifecycle.
  void handleDeactivate();
  void handleActivate();

  ShoppingRecord record;

 private:
  // Navigation and entry (shell/navigation.cpp).
  void gotoLabel(const std::string& label);
  void enterScreen(const ScreenInfo& s);
  void startup();
  void instructionsEntry();
  void commonEntry(const ScreenInfo& s);
  void finalEntry(const ScreenInfo& s);
  void leaveScreen(const ScreenInfo& s);
  void armLeaveControl(const ScreenInfo& s);
  void disarm(const ScreenInfo& s);
  void slideInMoreGames();
  void placeholderContent(const ScreenInfo& s);
  void E1hideOverlays();
  void E3view(const ScreenInfo& s);
  void E4fade();
  void E5entryAnimation();
  void E7moreGames();
  void E8cursor(const ScreenInfo& s);

  // Interaction kit (shell/interaction_kit.cpp).
  void cursorDrag();
  void cursorMove(const ScreenInfo& s);
  void itemOverFun(stage::PointerEvent& e);
  void outFun(stage::PointerEvent& e);
  void tintClip(stage::Node& n) { n.filters = {greyTint_}; }
  void untintClip(stage::Node& n) { n.filters.clear(); }
  void showHint(int pose);
  void closeHint(double closingMs);
  void logod(stage::PointerEvent& e);
  void hintPage(stage::Clip& card);

  // Sound (shell/sound.cpp).
  void soundStartup();
  void playCue(const std::string& cue);
  void bgsoundChannel();
  void music(stage::PointerEvent& e);
  bool soundOn() const;
  void stopChannel(const std::string& channel);

  // Publisher shell (monetisation/*.cpp).
  void loadPrivacy();
  void loadPrivacy2();
  void priacyLoadingComplete();
  void priacyLoadingComplete2();
  void setupPrivacy();
  void startAdService();
  void preloadInterstitialAd();
  void showSmartBanner();
  void onReceiveAd(int widthPx, int heightPx);
  void onFailedReceiveAd();
  void onScreenDismissed(bool interstitial);
  int monetisationMode() const;
  double loadingSeconds() const;
  void toggleAdVisibility();
  void showAddFunc();
  void resetAndStartAtLevel(int level);
  void loadingTick(int mode);
  void doStuff1() { loadingTick(1); }
  void doStuff2() { loadingTick(2); }
  void doStuff3() { loadingTick(3); }
  void advanceBar(int mode);
  void finishLoading();
  void stopTicking();
  void endRunAtOnce();
  void interstitialAtOnce();
  void showBlackCover();
  void squeeze();
  void unsqueeze(float y);
  void fetchMoreGames();
  void onKeyDown(stage::KeyEvent& e);
  void showPopUp();
  void downloadPicture(const std::string& url, std::vector<std::uint8_t>& buffer,
                       std::function<void(stage::PicturePtr)> decoded, std::function<void()> failed);
  void laodImage_START(const std::string& url);
  void laodImage_END(const std::string& url);
  void placePromo(stage::Node& frame, const stage::PicturePtr& pic);
  void loaderCompleteIndex();
  void error_image_index();
  void imageReady(const std::string& id, const std::string& url);
  void imageReady2(const std::string& id, const std::string& url);
  void showPopupPicture(const stage::PicturePtr& pic, bool endPopup);
  void showImageXml();
  void showImageXml2();
  void closeHolder();
  void showEndPromo();
  void showPromoFrame(const std::string& frame, const stage::PicturePtr& pic, const char* handler,
                      const std::string& storeId);
  void callRatePrompt();
  void callRatePrompt2();

  // Clip lookup: the clips of the current screen and the shared ones, by name or path.
  stage::Node* find(const std::string& path) const;
  stage::Clip* findClip(const std::string& path) const;
  void setVisible(const std::string& path, bool v);
  void registerNames();
  void addField(const std::string& name, std::function<std::string()> read);
  void addShared(const std::string& cls, const std::string& name, float x, float y);

  platform::Platform p_;
  BuildSettings build_;
  stage::ClipLibrary library_;
  stage::DrawingSet drawings_;
  stage::Registry registry_;
  std::unique_ptr<stage::TtfTextRasterizer> text_;
  std::unique_ptr<stage::Stage> stage_;
  stage::Node* root_ = nullptr;         // GameRoot's node on the stage
  stage::Node* screenLayer_ = nullptr;  // holds the current screen's clip
  const ScreenInfo* screen_ = nullptr;
  std::string label_;
  bool leftApp_ = false;
  bool listeningForDismissals_ = false;
  std::uint64_t visit_ = 0;  // which visit of the title screen downloads belong to
  std::map<std::string, std::function<std::string()>> fields_;
  std::map<std::string, std::function<void()>> functions_;
  stage::ColorMatrix greyTint_;
  stage::NodeRef overMc;

 public:
  // Shell and publisher fields, by the names the rest of the game and its tests use.
  std::string banerAdd, intAdd, devSearchString, thisIDapp, more_games_u_r_l, termsPrivacyUrl, moreGamesUrl,
      privacyTxt, privacyTxt2, GOOGLE_ANALYTICS_TRACKING_ID;
  int startFrame = 1;
  std::string start_remote_id, start_remote_img, end_remote_id, end_remote_img;
  bool end_img_loaded = false;
  std::vector<std::uint8_t> startPromoBuffer, endPromoBuffer, startPopupBuffer, endPopupBuffer;
  stage::PicturePtr imageLoader, imageLoader_END, xmlImageLoader, xmlImageLoader2;
  bool wasInterShowed = false;
  int howMuchAlreadyShowed = 0;
  std::string priacyStringData, priacyStringData2;
  std::string privacyParents = "parents=on", privacyPrivacy = "privacy=off";
  bool xmlImageLoaded = false, xmlImageLoaded2 = false;
  std::string xmlClickLink, xmlClickLink2;
  std::string xmlImageUrl, xmlImageUrl2;  // the pop-up pictures' addresses, as the texts gave them
  bool wasAppMinimized = false;
  bool sprite_img_loaded = false;
  std::unique_ptr<stage::Picture> sheetWorkPicture;
  std::string more_url1, more_url2;
  // Advert timing, from the settings text once one arrives.
  std::string loading_time = "5", show_interstitial_at_second = "3", showCases = "2";
  bool addNotShow = true;
  int initAdd = 0;  // 0 = unset
  bool banerRec = false, applyScale = false, adIsVisible = false;
  double dimensionSofAdd = 0;
  int gameHeight = 600, gameWidth = 800;
  int ratePromptNr = 0;  // 0 = unset
  bool shoulItShowRate = false;
  bool wasCalledHereVariable = false;
  bool showOnce = false;
  stage::Animator::TimerId intervalVar = 0;
  // Sound.
  platform::SoundService::Handle bgChannel = 0, btnsoundChannel = 0, cryChannel = 0;
  float volumeAdjust = 0.8f;
};

}  // namespace velmora::shell
