#pragma once
// Every platform service the game uses, handed to it in one bundle. The app owns them.
#include "platform/adverts.h"
#include "platform/album_store.h"
#include "platform/file_cache.h"
#include "platform/http.h"
#include "platform/services.h"
#include "platform/sound.h"

namespace velmora::platform {

struct Platform {
  HttpClient& http;
  SoundService& sound;
  AdvertService& adverts;
  Analytics& analytics;
  RatingPrompt& rating;
  UrlOpener& urls;
  SaveDialog& save;
  PrintJob& print;
  Random& random;
  FileCache& cache;
  AlbumStore& album;  // the looks the save kept
};

}  // namespace velmora::platform
