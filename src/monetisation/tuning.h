#pragma once
// The publisher's addresses, texts and timings.
#include <cstddef>
#include <string_view>

namespace velmora::monetisation::tuning {

// Paths on the publisher's web server (the host is a build setting).
inline constexpr std::string_view kStartTextPath = "/dev/settings_start_800x600.txt";
inline constexpr std::string_view kEndTextPath = "/dev/settings_end_800x600.txt";
inline constexpr std::string_view kMoreGamesPath = "/dev/r/qelt-Velmora";
inline constexpr std::string_view kPrivacyPath = "/privacy/";
// Store links.
inline constexpr std::string_view kStoreDetailsLink = "market://details?id=";

// The more-games sprite sheet: four square tiles in a square picture.
inline constexpr int kSheetSide = 400, kTileSide = 200;
inline constexpr std::size_t kSheetTiles = 4;

// The exit question: its words and the alert's text sizes and places, for one line or more.
inline constexpr std::string_view kExitQuestion = "Do you really want to exit ?";
inline constexpr float kAlertMessageSize = 32, kAlertMessageSizeLines = 30;
inline constexpr float kAlertMessageY = 184.65f, kAlertMessageYLines = 164.1f;
inline constexpr float kAlertTitleSize = 30, kAlertTitleSizeLines = 26;
// The title sits above a message, or in the middle of the short panel without one.
inline constexpr float kAlertTitleY = 112, kAlertTitleYAlone = 170;

// The largest picture accepted from the publisher's server, per side; the decoders would take
// far larger ones, and a picture is checked against this from its header before decoding.
inline constexpr int kRemotePictureSide = 2048;

// Every fetch gives up after this long.
inline constexpr int kFetchTimeoutMs = 4000;
// The more-games list and its sprite sheet carry a random number against caches.
inline constexpr int kRandomMin = 111, kRandomMax = 99999;

// Adverts.
inline constexpr double kAdServiceStartMs = 1000;
inline constexpr double kBlackCoverMs = 500;
inline constexpr int kSqueezeAboveHeightPx = 100;  // taller banners squeeze the game below them
inline constexpr int kNoBannerMarginPx = 100;

// The level loading screen: the defaults until a settings text says otherwise, and the range
// a loading time is held to (a tiny time would overflow the bar's step, a huge one never end).
inline constexpr double kDefaultLoadingSeconds = 5;
inline constexpr double kDefaultInterstitialSecond = 3;
inline constexpr int kDefaultLoadingMode = 2;
inline constexpr double kMinLoadingSeconds = 1, kMaxLoadingSeconds = 60;
inline constexpr double kLoadingTickMs = 1000;
// After an interstitial closes in mode 1 the banner waits out the rest of the run and this.
inline constexpr double kBannerAfterRunMs = 1;
inline constexpr double kBannerAfterNoRunMs = 100;

// Promo pictures and the rating prompt.
inline constexpr float kPromoPictureX = 5, kPromoPictureY = 25;
// The largest a promo picture and a pop-up picture are shown; larger ones are scaled down.
inline constexpr float kPromoPictureW = 200, kPromoPictureH = 160;
inline constexpr float kPopupPictureW = 400, kPopupPictureH = 300;
inline constexpr double kStoreLinkDelayMs = 50;
inline constexpr double kRatePromptDelayMs = 500;
inline constexpr std::string_view kRateServiceTitle = "Rate My App";
inline constexpr std::string_view kRateServiceMessage = "If you like this app, please rate it 5 stars!";
inline constexpr std::string_view kRatePromptTitle = "Rate This App";
inline constexpr std::string_view kRatePromptMessage = "Please rate my app if you like it!";
inline constexpr std::size_t kMinStoreIdLength = 3;  // shorter promo ids open nothing

}  // namespace velmora::monetisation::tuning
