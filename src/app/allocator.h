#pragma once
// How the game has its memory allocated, for the game and the benches that measure it.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velmora::app {

// A screen's pictures are large and go when it is left: give their memory back to the system
// when they are freed, instead of the allocator keeping it (by default it raises this threshold
// after each large free, and keeps ever larger blocks for later).
inline void allocateAsTheGameDoes() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace velmora::app
