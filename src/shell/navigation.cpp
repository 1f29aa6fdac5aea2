// Start-up, navigation by label and the entry steps every screen shares.
#include "shell/game_root.h"

namespace velmora::shell {

using stage::PointerType;

void GameRoot::gotoLabel(const std::string& label) {
  const ScreenInfo* s = screenByLabel(label);
  if (!s) return;
  screenLayer_->removeAllChildren();
  screen_ = s;
  label_ = label;
  std::unique_ptr<stage::Node> clip = stage_->makeClip(s->clipClass(), label);
  if (!clip) clip = std::make_unique<stage::Node>(*stage_, label);
  screenLayer_->addChild(std::move(clip));
  enterScreen(*s);
}

void GameRoot::enterScreen(const ScreenInfo& s) {
  if (s.number == 1) return startup();
  if (s.number == 2) return instructionsEntry();
  if (s.number == 18) return finalEntry(s);
  commonEntry(s);
}

void GameRoot::startup() {
  ++visit_;
  // 1. Configuration of this build and the publisher's addresses.
  banerAdd = build_.bannerUnitId;
  intAdd = build_.interstitialUnitId;
  devSearchString = "Tarnwick";
  thisIDapp = build_.storeId;
  more_games_u_r_l = build_.publisherHost + "/dev/r/qelt-Velmora";
  termsPrivacyUrl = build_.publisherHost + "/privacy/";
  moreGamesUrl = "market://search?q=pub:Tarnwick";
  privacyTxt = build_.publisherHost + "/dev/settings_start_800x600.txt";
  privacyTxt2 = build_.publisherHost + "/dev/settings_end_800x600.txt";
  startFrame = 1;
  GOOGLE_ANALYTICS_TRACKING_ID = build_.trackingId;
  // 2. Overlays hidden.
  E1hideOverlays();
  // 3. The intro logo goes after 4 s.
  stage_->animator().after(4000, [this] { setVisible("intrologoMc", false); });
  // 4. Promo state.
  start_remote_id.clear(), start_remote_img.clear(), end_remote_id.clear(), end_remote_img.clear();
  end_img_loaded = false;
  startPromoBuffer.clear(), endPromoBuffer.clear(), startPopupBuffer.clear(), endPopupBuffer.clear();
  wasInterShowed = false;
  howMuchAlreadyShowed = 0;
  // 5. The exit question's buttons (their handlers come with the exit sheet).
  // 6. The privacy notice and its button start hidden.
  setVisible("termMc", false);
  setVisible("privacyBtn", false);
  if (stage::Node* b = find("privacyBtn"))
    b->listen(PointerType::Down, "showPrivacy", [this](stage::PointerEvent&) { setVisible("termMc", true); });
  if (stage::Node* b = find("termMc.closeBtn"))
    b->listen(PointerType::Down, "temrSClsoe", [this](stage::PointerEvent&) { setVisible("termMc", false); });
  if (stage::Node* b = find("termMc.yesBtn"))
    b->listen(PointerType::Down, "temrSYes", [this](stage::PointerEvent&) { setVisible("termMc", false); });
  if (stage::Node* b = find("termMc.termBtn"))
    b->listen(PointerType::Down, "temrSN", [this](stage::PointerEvent&) { p_.urls.open(termsPrivacyUrl); });
  // 7. Received texts emptied, privacy defaults, pop-up flags cleared.
  priacyStringData.clear(), priacyStringData2.clear();
  privacyParents = "parents=on", privacyPrivacy = "privacy=off";
  xmlImageLoaded = xmlImageLoaded2 = false;
  // 8. Once per run: advert timing defaults, the analytics tracker and its first view.
  if (!wasCalledHereVariable) {
    loading_time = "5", show_interstitial_at_second = "3", showCases = "2";
    addNotShow = true;
    initAdd = 0;
    banerRec = applyScale = false;
    dimensionSofAdd = 0;
    gameHeight = 600, gameWidth = 800;
    ratePromptNr = 0;
    shoulItShowRate = false;
    p_.analytics.createTracker(GOOGLE_ANALYTICS_TRACKING_ID);
    p_.analytics.sendView("frame 1");
    wasCalledHereVariable = true;
  }
  // 9. The two settings texts, in the background.
  loadPrivacy();
  loadPrivacy2();
  // 10. Pop-up links cleared, fresh picture holders.
  xmlClickLink.clear(), xmlClickLink2.clear();
  xmlImageUrl.clear(), xmlImageUrl2.clear();
  imageLoader.reset(), imageLoader_END.reset(), xmlImageLoader.reset(), xmlImageLoader2.reset();
  // 11. The loading screen rests at its first picture and an empty bar.
  if (stage::Clip* c = findClip("progressBar.picture")) c->show(1);
  if (stage::Clip* c = findClip("progressBar.loaderMc")) c->show(1);
  // 12. The exit sheet's rate button.
  if (stage::Node* b = find("loadedholder.exitEndBtn"))
    b->listen(PointerType::Down, "showrateprompt", [this](stage::PointerEvent&) { callRatePrompt(); });
  // 13. Once per run: the advert service.
  if (initAdd == 0) startAdService();
  // 14. Loading screen, exit sheet and start promo hidden.
  for (const char* o : {"progressBar", "loadedholder", "play_more_x"}) setVisible(o, false);
  // 15. Exit sheet state.
  wasAppMinimized = false;
  sprite_img_loaded = false;
  sheetWorkPicture = std::make_unique<stage::Picture>(400, 400);
  more_url1 = more_url2 = "market://search?q=pub:" + devSearchString;
  // 16. Keys at application level (the registration is made once, whatever the replays).
  stage_->listenKey("onKeyDown", [this](stage::KeyEvent& e) { onKeyDown(e); });
  // 17. The more-games list.
  fetchMoreGames();
  // 18. The custom cursor.
  cursorDrag();
  // 19. A new shopping trip.
  record.resetPicksAndColours();
  // 20. Entry animation; the tint of chosen and sold things.
  E5entryAnimation();
  greyTint_ = stage::ColorMatrix::adjust(0, -60, -80, -60);
  // 21. Play and more games.
  armLeaveControl(*screen_);
  E4fade();
  E7moreGames();
  overMc = {};
  // 22-23. Sound, then the clap.
  soundStartup();
  playCue("clapsound");
  // 24. The cursor handler of the title screen.
  E8cursor(*screen_);
}

void GameRoot::instructionsEntry() {
  const ScreenInfo& s = *screen_;
  E1hideOverlays();
  E3view(s);
  E4fade();
  if (stage::Node* inst = find("inst"))
    stage_->animator().transition(*inst, stage::TransitionKind::Fly, stage::Direction::In, 1000, stage::Ease::QuintOut, 2);
  E5entryAnimation();
  playCue("iconsound");
  armLeaveControl(s);
  E7moreGames();
  E8cursor(s);
}

void GameRoot::commonEntry(const ScreenInfo& s) {
  if (s.loadingScreen) resetAndStartAtLevel(1);
  else E1hideOverlays();
  E3view(s);
  if (s.number == 16) setVisible("play_more_x", false);
  E4fade();
  if (s.entryAnimation) E5entryAnimation();
  if (s.iconCue) playCue("iconsound");
  placeholderContent(s);
  E7moreGames();
  if (s.number == 17) slideInMoreGames();
  E8cursor(s);
}

void GameRoot::finalEntry(const ScreenInfo& s) {
  toggleAdVisibility();
  addNotShow = true;
  for (const char* o : {"progressBar", "loadedholder", "alertMC"}) setVisible(o, false);
  E3view(s);
  showEndPromo();
  showPopUp();
  E4fade();
  E5entryAnimation();
  playCue("clapsound");
  playCue("effectsound2");
  placeholderContent(s);
  E7moreGames();
  slideInMoreGames();
  E8cursor(s);
}

void GameRoot::leaveScreen(const ScreenInfo& s) {
  if (s.number == 18) setVisible("play_more_x", false);
  playCue("rollsound1");
  disarm(s);
  // The next screen is entered once this press is over: the leaving clip may still be
  // in the middle of its own dispatch.
  gotoLabel(s.next);
}

void GameRoot::disarm(const ScreenInfo& s) {
  for (const std::string& h : s.removedHandlers)
    for (PointerType t : {PointerType::Down, PointerType::Up, PointerType::Click, PointerType::Move})
      stage_->root().unlisten(t, h);
}

void GameRoot::armLeaveControl(const ScreenInfo& s) {
  stage::Node* control = s.leaveControl.empty() ? nullptr : find(s.leaveControl);
  if (!control) return;
  control->clickable = true;
  wireHover(*control);
  const ScreenInfo* info = &s;
  control->listen(PointerType::Click, s.leaveHandler, [this, info](stage::PointerEvent&) { leaveScreen(*info); });
}

void GameRoot::slideInMoreGames() {
  // On the last two screens the more-games button comes in from off the stage.
  if (stage::Node* more = find("moregames"))
    stage_->animator().tween(*more, stage::Prop::X, -100, more->x, 1000, stage::Ease::QuintOut);
}

void GameRoot::E1hideOverlays() {
  for (const char* o : {"progressBar", "loadedholder", "alertMC", "xmlImageHolder"}) setVisible(o, false);
}

void GameRoot::E3view(const ScreenInfo& s) { p_.analytics.sendView("frame " + std::to_string(s.number)); }

void GameRoot::E4fade() {
  if (stage::Node* cover = find("maskAnim")) {
    cover->visible = true;
    stage_->animator().transition(*cover, stage::TransitionKind::Fade, stage::Direction::Out, 700, stage::Ease::QuintOut);
  }
}

void GameRoot::E5entryAnimation() {
  if (stage::Clip* c = findClip("maskanim1")) c->play(2);
}

void GameRoot::E7moreGames() {
  if (stage::Node* more = find("moregames")) {
    more->x = 60, more->y = 58;
    more->clickable = true;
    wireHover(*more);
    more->listen(PointerType::Click, "logod", [this](stage::PointerEvent& e) { logod(e); });
  }
}

void GameRoot::E8cursor(const ScreenInfo& s) {
  const ScreenInfo* info = &s;
  stage_->root().listen(PointerType::Move, s.cursorHandler, [this, info](stage::PointerEvent&) { cursorMove(*info); });
}

}  // namespace velmora::shell
