// Does one thing a sanitizer must catch, named by its argument. The tests beside it expect each
// to end the program with the sanitizer's report: if a build lost its flags, or a run its leak
// checks, every other test would pass just the same.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
void* volatile gKept = nullptr;
int* volatile gGone = nullptr;
volatile float gHuge = 1e20f;
volatile float gNothing = 0.0f;
volatile int gIndex = 4;
int gShared = 0;

// Out of line, so that only the address sanitizer can know how far the block goes.
__attribute__((noinline)) void writeAt(int* block, int i) { block[i] = 1; }
__attribute__((noinline)) int readAt(const int* block, int i) { return block[i]; }
}  // namespace

int main(int argc, char** argv) {
  const char* what = argc > 1 ? argv[1] : "";
  if (!std::strcmp(what, "overflow")) {
    int* four = new int[4];
    writeAt(four, gIndex);
    delete[] four;
  } else if (!std::strcmp(what, "use-after-free")) {
    gGone = new int[4];
    delete[] gGone;
    std::printf("%d\n", readAt(gGone, 0));
  } else if (!std::strcmp(what, "leak")) {
    gKept = std::malloc(77);
    gKept = nullptr;
  } else if (!std::strcmp(what, "float-cast")) {
    std::printf("%d\n", int(gHuge));
  } else if (!std::strcmp(what, "float-divide")) {
    std::printf("%f\n", double(1.0f / gNothing));
  } else if (!std::strcmp(what, "race")) {
    std::thread other([] { ++gShared; });
    ++gShared;
    other.join();
  } else {
    std::fprintf(stderr, "usage: velmora_sanitizer_canary overflow|use-after-free|leak|float-cast|float-divide|race\n");
    return 2;
  }
  std::printf("nothing caught it\n");
  return 0;
}
