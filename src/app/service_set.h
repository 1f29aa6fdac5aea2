#pragma once
// The platform services of one run: the desktop's own for play, the doubles for scripted
// runs (so a scenario can decide what the network and the adverts do, and count calls).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/platform.h"
#include "platform/recent_log.h"

namespace velmora::platform {
class ScriptedHttp;
class ScriptedAdverts;
class RecordingSound;
class RecordingAnalytics;
class RecordingUrlOpener;
class RecordingRatingPrompt;
class RecordingPrintJob;
class CurlGlobal;
class HouseAdverts;
class RatingDialog;
class FolderSaveDialog;
class DesktopPrintJob;
class FolderAlbumStore;
}  // namespace velmora::platform

namespace velmora::app {

// Hands every save to the real dialog and remembers what became of each, so that a scenario
// counts a picture as saved only when it was written.
class RecordingSaveDialog final : public platform::SaveDialog {
 public:
  struct Attempt {
    std::string proposedName;
    bool jpeg = false;
    std::size_t size = 0;
    std::optional<platform::SaveOutcome> outcome;  // once the dialog has told
  };

  explicit RecordingSaveDialog(std::unique_ptr<platform::FolderSaveDialog> inner);
  ~RecordingSaveDialog() override;
  void save(std::vector<std::uint8_t> bytes, const std::string& proposedName, Done done) override;
  void poll() override;
  // Waits until every save handed over has been done, and tells what became of them.
  void settle();
  const std::filesystem::path& folder() const;

  // The saves handed over since the last clear, the newest kept.
  std::vector<Attempt> attempts() const;
  // Names proposed for JPEG pictures since the last clear, the newest kept.
  std::vector<std::string> jpegNames() const;
  void clear() { attempts_.clear(); }

 private:
  std::unique_ptr<platform::FolderSaveDialog> inner_;
  platform::RecentLog<std::shared_ptr<Attempt>> attempts_{256};
};

struct ServiceSet {
  ServiceSet();
  ~ServiceSet();
  ServiceSet(ServiceSet&&) noexcept;

  std::unique_ptr<platform::CurlGlobal> curl;
  std::unique_ptr<platform::HttpClient> http;
  std::unique_ptr<platform::SoundService> sound;
  std::unique_ptr<platform::AdvertService> adverts;
  std::unique_ptr<platform::Analytics> analytics;
  std::unique_ptr<platform::RatingPrompt> rating;
  std::unique_ptr<platform::UrlOpener> urls;
  std::unique_ptr<platform::SaveDialog> save;
  std::unique_ptr<platform::PrintJob> print;
  std::unique_ptr<platform::Random> random;
  std::unique_ptr<platform::FileCache> cache;
  std::unique_ptr<platform::AlbumStore> album;

  // Set when the doubles are in use.
  platform::ScriptedHttp* scriptedHttp = nullptr;
  platform::ScriptedAdverts* scriptedAds = nullptr;
  platform::RecordingSound* recordingSound = nullptr;
  platform::RecordingAnalytics* recordingAnalytics = nullptr;
  platform::RecordingUrlOpener* recordingUrls = nullptr;
  platform::RecordingRatingPrompt* recordingRating = nullptr;
  platform::RecordingPrintJob* recordingPrint = nullptr;
  RecordingSaveDialog* recordingSave = nullptr;
  platform::DesktopPrintJob* desktopPrint = nullptr;  // the real print system, when in use
  platform::FolderAlbumStore* folderAlbum = nullptr;  // the album kept in the save folder
  platform::HouseAdverts* houseAdverts = nullptr;  // the desktop's advert network, drawn by the window
  platform::RatingDialog* ratingDialog = nullptr;  // the desktop's rating prompt, drawn by the window
  std::filesystem::path saveDir;

  platform::Platform bundle();
};

// Whether the start of a file is one of the game's looks: a JPEG of the look's size.
platform::LookHead gameLookHead();

// The doubles, with the real network when `publisher` names a server.
ServiceSet makeScriptedServices(const CommandLine& cl);
// The desktop's own services for a player at a window.
ServiceSet makeDesktopServices(const CommandLine& cl, const std::string& dataDir, const std::string& fontPath,
                               bool audio);

}  // namespace velmora::app
