// The soak: a hundred whole rounds in one game, one after another on the virtual clock, each
// from the title through every shop, the spa, the studio and the dress-up to the final
// screen and its replay. What the game holds after the hundredth round (resident memory,
// decoded picture bytes, live timers, nodes and handlers) must be what it held after the
// fifth, within 5 %: anything that grows a little each round would add up over a day of play.
// Resident memory is the median of the five rounds around the fifth against that of the last
// five, so that one moment of the allocator's does not decide it; less is never a failure.
//
//   velmora_soak [--rounds N] [--save-dir DIR]
//
// Prints one line a round it measures and exits 1 when a round fails or a figure grew.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <iostream>
#include <string>
#include <vector>

#include "monkey/monkey_game.h"
#include "platform/desktop/doubles/recording_analytics.h"
#include "platform/http/scripted_http.h"
#include "platform/sound/doubles/recording_sound.h"

namespace velmora::monkey {
namespace {

struct Figures {
  int round = 0;
  double wallMs = 0;
  std::size_t resident = 0, heap = 0, pictureBytes = 0, pictures = 0, ahead = 0;
  stage::Stage::Census census;
  std::size_t soundLog = 0, requestLog = 0;
};

Figures measure(Game& g, int round, double wallMs) {
  Figures f;
  f.round = round;
  f.wallMs = wallMs;
  // The next screen's pictures, decoded ahead on the worker, land first (they take it a
  // moment of real time, which the virtual clock does not wait for); freed memory the allocator keeps for
  // later is not the game's, so it is handed back.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  malloc_trim(0);
  f.resident = residentBytes();
  f.heap = mallinfo2().uordblks;
  // On screen and made ready ahead for the next one.
  f.pictureBytes = g.stage().drawings().decodedBytes() + g.stage().drawings().readyAheadBytes();
  f.pictures = g.stage().drawings().decodedCount();
  f.ahead = g.stage().drawings().readyAhead();
  f.census = g.stage().census();
  f.soundLog = g.services.recordingSound->log().size();
  f.requestLog = g.services.scriptedHttp->requested().size();
  return f;
}

void print(const Figures& f) {
  std::printf("round %3d: %4.0f ms, resident %5.1f MB, heap in use %5.1f MB, pictures %zu decoded + %zu ahead "
              "%5.1f MB, %zu timers, %zu tweens, %zu nodes, %zu pointer and %zu key handlers; the doubles keep %zu "
              "plays, %zu requests\n",
              f.round, f.wallMs, double(f.resident) / 1e6, double(f.heap) / 1e6, f.pictures, f.ahead,
              double(f.pictureBytes) / 1e6, f.census.timers, f.census.tweens, f.census.nodes, f.census.listeners,
              f.census.keyListeners, f.soundLog, f.requestLog);
  std::fflush(stdout);
}

}  // namespace
}  // namespace velmora::monkey

int main(int argc, char** argv) {
  using namespace velmora::monkey;
  int rounds = 100;
  std::string saveDir;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--rounds") rounds = std::stoi(argv[i + 1]);
    else if (a == "--save-dir") saveDir = argv[i + 1];
    else {
      std::cerr << "usage: velmora_soak [--rounds N] [--save-dir DIR]\n";
      return 2;
    }
  }
  constexpr int kBase = 5;
  rounds = std::max(rounds, kBase + 7);
  // One arena for every thread: memory the decoding worker frees is given back like the rest.
  mallopt(M_ARENA_MAX, 1);
  Game game(saveDir);
  // One round, ended by the final screen's replay; the doubles forget it, as the game should.
  const std::string round =
      "include files/playthrough_round1.txt\nexpect screen final\nwait 2200\npress replayBut\n"
      "expect screen startPage\nwait 500\nclear";
  Figures base, last;
  std::vector<double> baseResident, endResident;
  double totalMs = 0;
  for (int r = 1; r <= rounds; ++r) {
    std::string why;
    int code = 0;
    const double ms = wallMs([&] { code = game.run(round, &why); });
    totalMs += ms;
    if (code != 0) {
      std::cout << "round " << r << " failed: " << why;
      return 1;
    }
    // Measured around the fifth round, every tenth and the last five (a measure waits for
    // the worker: the rest run back to back).
    const bool nearBase = r >= kBase - 2 && r <= kBase + 2, nearEnd = r > rounds - 5;
    if (!(nearBase || nearEnd || r % 10 == 0 || r == 1)) continue;
    last = measure(game, r, ms);
    if (nearBase) baseResident.push_back(double(last.resident));
    if (nearEnd) endResident.push_back(double(last.resident));
    if (r == kBase) base = last;
    print(last);
  }
  std::printf("%d rounds in %.1f s of wall time, %.0f s of virtual time\n", rounds, totalMs / 1000,
              game.stage().nowMs() / 1000);

  int grew = 0;
  auto within = [&](const char* what, double at5, double atEnd) {
    const double change = at5 > 0 ? (atEnd - at5) / at5 * 100 : (atEnd > 0 ? 100 : 0);
    // Only growth is a leak; less after a hundred rounds is the allocator giving back more.
    const bool ok = atEnd - at5 <= 0.05 * at5;
    std::printf("%-24s round %d %12.0f, round %d %12.0f: %+6.2f %% %s\n", what, kBase, at5, rounds, atEnd, change,
                ok ? "(grew less than 5 %)" : "GREW MORE THAN 5 %");
    grew += !ok;
  };
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer keeps freed memory in quarantine and has its own heap: the process's
  // figures are its, not the game's. The game's own census still counts.
  std::printf("resident and heap bytes are not compared under AddressSanitizer\n");
#else
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  within("resident bytes (median)", median(baseResident), median(endResident));
  within("heap bytes in use", double(base.heap), double(last.heap));
#endif
  within("decoded picture bytes", double(base.pictureBytes), double(last.pictureBytes));
  within("live timers", double(base.census.timers), double(last.census.timers));
  within("nodes", double(base.census.nodes), double(last.census.nodes));
  within("pointer handlers", double(base.census.listeners), double(last.census.listeners));
  return grew ? 1 : 0;
}
