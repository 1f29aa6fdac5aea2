#pragma once
// The body of a worker thread of ours that calls into SDL (decoding pictures, making looks):
// SDL keeps an error text for each thread that met an error, and frees it by itself only for
// the threads it made. So a worker lets go of it on its way out.
#include <SDL_thread.h>

#include <utility>

namespace velmora::stage {

template <class Body>
void runWorker(Body&& body) {
  std::forward<Body>(body)();
  SDL_TLSCleanup();
}

}  // namespace velmora::stage
