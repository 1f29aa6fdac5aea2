/*
 * Builds the sets of services a game runs on: makeScriptedServices mostly from doubles that record
 * or follow a script, makeDesktopServices from those a player's window uses. Each service goes
 * into the ServiceSet as an owning pointer, and for several of them a plain pointer of the
 * concrete type is kept beside it for callers who need more than the interface. Order counts in
 * both: saveInto fills in saveDir, and keepAlbumIn reads it afterwards. RecordingSaveDialog passes
 * saves on to a real folder dialog and notes each attempt with its outcome.
 */
#include "app/service_set.h"

#include "app/game/velmora_game.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>

#include "platform/desktop/desktop_print_job.h"
#include "platform/desktop/desktop_url_opener.h"
#include "platform/desktop/folder_album_store.h"
#include "platform/desktop/doubles/recording_analytics.h"
#include "platform/desktop/doubles/recording_print_job.h"
#include "platform/desktop/doubles/recording_rating_prompt.h"
#include "platform/desktop/doubles/recording_url_opener.h"
#include "platform/desktop/doubles/scripted_adverts.h"
#include "platform/desktop/folder_cache.h"
#include "platform/desktop/folder_save_dialog.h"
#include "platform/desktop/house_adverts.h"
#include "platform/desktop/rating_dialog.h"
#include "platform/desktop/log_analytics.h"
#include "platform/http/curl_global.h"
#include "platform/http/curl_http_client.h"
#include "platform/http/scripted_http.h"
#include "platform/sound/doubles/recording_sound.h"
#include "platform/sound/mixer_sound.h"
#include "shell/tuning.h"
#include "stage/picture.h"

namespace velmora::app {
namespace fs = std::filesystem;

// `inner` must not be null: saving, polling, settling and folder() all go straight through it.
RecordingSaveDialog::RecordingSaveDialog(std::unique_ptr<platform::FolderSaveDialog> inner)
    : inner_(std::move(inner)) {}
RecordingSaveDialog::~RecordingSaveDialog() = default;

// Notes the attempt first and fills in its outcome when the inner dialog answers. The record is
// shared between the list and the callback, so the late write reaches the entry in the list.
void RecordingSaveDialog::save(std::vector<std::uint8_t> bytes, const std::string& name, Done done) {
  auto attempt = std::make_shared<Attempt>();
  attempt->proposedName = name;
  // Read here because the bytes are moved away to the inner dialog below. The length test comes
  // first, so short or empty data is never indexed.
  attempt->jpeg = bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
  attempt->size = bytes.size();
  // Pushed before the inner save starts, so the attempt is listed even if the answer comes at once
  // or not at all.
  attempts_.push(attempt);
  inner_->save(std::move(bytes), name, [attempt, done = std::move(done)](const platform::SaveOutcome& outcome) {
    attempt->outcome = outcome;
    // An empty callback is allowed; the outcome is recorded either way.
    if (done) done(outcome);
  });
}

void RecordingSaveDialog::poll() { inner_->poll(); }

// Waiting comes before polling, so that the poll finds the work finished; the other way round, an
// answer could be left over until the next poll.
void RecordingSaveDialog::settle() {
  inner_->waitIdle();
  inner_->poll();
}

const fs::path& RecordingSaveDialog::folder() const { return inner_->folder(); }

// Returns copies, so an outcome that arrives later does not show in a list already taken. Ask
// again after settle().
std::vector<RecordingSaveDialog::Attempt> RecordingSaveDialog::attempts() const {
  std::vector<Attempt> out;
  for (const auto& a : attempts_) out.push_back(*a);
  return out;
}

std::vector<std::string> RecordingSaveDialog::jpegNames() const {
  std::vector<std::string> names;
  for (const auto& a : attempts_)
    if (a->jpeg) names.push_back(a->proposedName);
  return names;
}

ServiceSet::ServiceSet() = default;
ServiceSet::~ServiceSet() = default;
// Moving a set hands over ownership but leaves the services where they are on the heap, so the
// plain pointers to them still hold.
ServiceSet::ServiceSet(ServiceSet&&) noexcept = default;

// Dereferences all eleven services, so each must be set. Both make functions below see to that,
// and a new way to build a set must do so too.
platform::Platform ServiceSet::bundle() {
  return {*http, *sound, *adverts, *analytics, *rating, *urls, *save, *print, *random, *cache, *album};
}

namespace {
// A seed from the command line makes a run repeatable. Otherwise two random draws fill the upper
// and lower 32 bits; the cast comes before the shift, since shifting a 32-bit value by 32 is
// undefined.
std::uint64_t seedOf(const CommandLine& cl) {
  if (cl.seed) return *cl.seed;
  return (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
}

// A folder of its own for this run's saved pictures; made only when something is saved.
// None when there is no temp folder to make it in.
std::optional<fs::path> freshTempFolder() {
  // The error_code forms are used so that a missing temp folder comes back as a value and not as
  // an exception.
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return std::nullopt;
  // Takes the first random name not in use, and after 100 taken ones falls back to a fixed name
  // that runs may share.
  for (int i = 0; i < 100; ++i) {
    fs::path p = base / ("velmora-saves-" + std::to_string(std::random_device{}()));
    if (!fs::exists(p, ec)) return p;
  }
  return base / "velmora-saves";
}

// The player's pictures folder, or a temp one without a home; none without either.
std::optional<fs::path> defaultPictureFolder() {
  // A HOME that is set but empty counts as none, or the path would become a relative one. With
  // HOME=/home/u the folder is /home/u/Pictures/Velmora.
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "Pictures" / "Velmora";
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  if (ec) return std::nullopt;
  return temp / "Velmora";
}

// The save of this run: into `folder`, or, when there is none, off (every save refused with
// that reason), which the log says once.
std::unique_ptr<platform::FolderSaveDialog> saveInto(const std::optional<fs::path>& folder, fs::path& saveDir) {
  // The chosen folder is also handed back through saveDir; an empty path there means that saving
  // is off.
  saveDir = folder ? *folder : fs::path();
  if (!folder) std::clog << "save: no HOME and no temp folder (TMPDIR) to save pictures in: saving is off\n";
  return std::make_unique<platform::FolderSaveDialog>(saveDir, &std::clog);
}

// The user's cache folder, or nothing kept without one.
std::unique_ptr<platform::FileCache> userCache(std::ostream* log) {
  const auto folder = platform::FolderCache::userFolder();
  // Without a folder the caller still gets an object, as bundle() dereferences the cache without
  // asking.
  if (!folder) return std::make_unique<platform::NoFileCache>();
  return std::make_unique<platform::FolderCache>(*folder, platform::FolderCache::kDefaultLimitBytes, log);
}

// The album kept where the save writes.
void keepAlbumIn(ServiceSet& s) {
  // Call it only after saveInto has filled in s.saveDir; earlier, the store would be given an
  // empty path.
  auto album = std::make_unique<platform::FolderAlbumStore>(s.saveDir, shell::tuning::kLookName, gameLookHead());
  s.folderAlbum = album.get();
  s.album = std::move(album);
}

}  // namespace

// Returns a test on the first bytes of a file: they must start as a JPEG does and their header
// must give exactly the look's width and height. A header whose size can't be read fails the test.
platform::LookHead gameLookHead() {
  return [](const std::string& head) {
    // Viewed as unsigned bytes because char may be signed, and a signed char never equals 0xFF.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(head.data()), head.size());
    const bool jpeg = bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    const auto size = stage::headerSize(bytes);
    return jpeg && size && size->first == shell::tuning::kLookWidth && size->second == shell::tuning::kLookHeight;
  };
}

ServiceSet makeScriptedServices(const CommandLine& cl) {
  ServiceSet s;
  if (!cl.publisher.empty()) {
    // libcurl's global set-up has to come before the first client is made.
    s.curl = std::make_unique<platform::CurlGlobal>();
    s.http = std::make_unique<platform::CurlHttpClient>();
  } else {
    auto http = std::make_unique<platform::ScriptedHttp>();
    // Taken before the move, which leaves the local pointer null. The same order is kept for the
    // other services below. With a publisher server this branch is skipped, and scriptedHttp is
    // not set here.
    s.scriptedHttp = http.get();
    s.http = std::move(http);
  }
  auto sound = std::make_unique<platform::RecordingSound>();
  s.recordingSound = sound.get();
  s.sound = std::move(sound);
  auto ads = std::make_unique<platform::ScriptedAdverts>();
  s.scriptedAds = ads.get();
  s.adverts = std::move(ads);
  auto analytics = std::make_unique<platform::RecordingAnalytics>();
  s.recordingAnalytics = analytics.get();
  s.analytics = std::move(analytics);
  auto rating = std::make_unique<platform::RecordingRatingPrompt>();
  s.recordingRating = rating.get();
  s.rating = std::move(rating);
  auto urls = std::make_unique<platform::RecordingUrlOpener>();
  s.recordingUrls = urls.get();
  s.urls = std::move(urls);
  // Without a folder on the command line each run gets a temp one of its own, so pictures from an
  // earlier run are not in the way.
  auto save = std::make_unique<RecordingSaveDialog>(
      saveInto(cl.saveDir.empty() ? freshTempFolder() : std::optional<fs::path>(cl.saveDir), s.saveDir));
  s.recordingSave = save.get();
  s.save = std::move(save);
  auto print = std::make_unique<platform::RecordingPrintJob>();
  s.recordingPrint = print.get();
  s.print = std::move(print);
  s.random = std::make_unique<platform::SeededRandom>(seedOf(cl));
  // Scripted runs keep rasters too (the tests point XDG_CACHE_HOME at a folder of their own).
  s.cache = userCache(nullptr);
  keepAlbumIn(s);
  return s;
}

ServiceSet makeDesktopServices(const CommandLine& cl, const std::string& dataDir, const std::string& fontPath,
                               bool audio) {
  ServiceSet s;
  s.curl = std::make_unique<platform::CurlGlobal>();
  s.http = std::make_unique<platform::CurlHttpClient>();
  s.sound = std::make_unique<platform::MixerSound>(dataDir + "/sounds", audio);
  platform::HouseAdverts::Options ads;
  // Any setting other than Fill or None ends up as Fail.
  ads.fill = cl.ads == CommandLine::Ads::Fill   ? platform::HouseAdverts::Options::Fill::Fill
             : cl.ads == CommandLine::Ads::None ? platform::HouseAdverts::Options::Fill::None
                                                : platform::HouseAdverts::Options::Fill::Fail;
  ads.latencyMs = cl.adLatencyMs;
  ads.deviceWidth = cl.screenWidth, ads.deviceHeight = cl.screenHeight;
  // Despite the names of these two options, the files given are SVG drawings.
  ads.bannerPng = dataDir + "/drawings/overlay/ad_banner.svg";
  ads.interstitialPng = dataDir + "/drawings/overlay/ad_interstitial.svg";
  ads.log = &std::clog;
  auto house = std::make_unique<platform::HouseAdverts>(ads);
  s.houseAdverts = house.get();
  s.adverts = std::move(house);
  s.analytics = std::make_unique<platform::LogAnalytics>(std::clog);
  const shell::BuildSettings build = buildSettings(cl.screenWidth, cl.screenHeight, cl.publisher);
  const std::string web = build.publisherHost;
  s.urls = std::make_unique<platform::DesktopUrlOpener>(web, std::clog);
  // The rating dialog's callback below keeps this plain pointer and not a reference to `s`, which
  // is a local that is returned. The opener must live as long as the dialog can still open a link.
  platform::UrlOpener* urls = s.urls.get();
  auto dialog = std::make_unique<platform::RatingDialog>(platform::RatingDialog::Options{
      fontPath, std::string("market://details?id=") + build.storeId,
      [urls](const std::string& link) { urls->open(link); }, &std::clog});
  s.ratingDialog = dialog.get();
  s.rating = std::move(dialog);
  // Unlike a scripted run, the default is a lasting folder with a fixed name, so that the player
  // finds the pictures and the album again.
  s.save = saveInto(cl.saveDir.empty() ? defaultPictureFolder() : std::optional<fs::path>(cl.saveDir), s.saveDir);
  auto print = std::make_unique<platform::DesktopPrintJob>(platform::spawnRunner(), fs::path(), &std::clog);
  s.desktopPrint = print.get();
  s.print = std::move(print);
  s.random = std::make_unique<platform::SeededRandom>(seedOf(cl));
  s.cache = userCache(&std::clog);
  keepAlbumIn(s);
  return s;
}

}  // namespace velmora::app
