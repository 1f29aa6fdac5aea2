// Writes every name the game answers to (functions, cues, channels, fields a pose may show,
// behaviours) as the JSON list the clip checker reads. The names come from the game itself,
// so the artwork and the code cannot disagree about them.
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/game/velmora_game.h"
#include "platform/desktop/doubles/memory_album_store.h"
#include "platform/desktop/doubles/memory_save_dialog.h"
#include "platform/desktop/doubles/recording_analytics.h"
#include "platform/desktop/doubles/recording_print_job.h"
#include "platform/desktop/doubles/recording_rating_prompt.h"
#include "platform/desktop/doubles/recording_url_opener.h"
#include "platform/desktop/doubles/scripted_adverts.h"
#include "platform/http/scripted_http.h"
#include "platform/sound/doubles/recording_sound.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmora_names OUT.json\n";
    return 2;
  }
  using namespace velmora;
  platform::ScriptedHttp http;
  platform::RecordingSound sound;
  platform::ScriptedAdverts adverts;
  platform::RecordingAnalytics analytics;
  platform::RecordingRatingPrompt rating;
  platform::RecordingUrlOpener urls;
  platform::MemorySaveDialog save;
  platform::RecordingPrintJob print;
  platform::SeededRandom random(1);
  platform::NoFileCache cache;
  platform::MemoryAlbumStore album;
  platform::Platform services{http, sound, adverts, analytics, rating, urls, save, print, random, cache, album};
  // No artwork: only the names are wanted.
  app::VelmoraGame game(services, app::buildSettings(800, 600, ""), "", "", /*checkAssets=*/false);
  const stage::NameSet names = game.gameRoot().registry().names();
  nlohmann::json out = {{"functions", names.functions}, {"cues", names.cues}, {"channels", names.channels},
                        {"fields", names.fields},       {"behaviours", names.behaviours}};
  std::ofstream file(argv[1]);
  file << out.dump(2) << "\n";
  return file ? 0 : 1;
}
