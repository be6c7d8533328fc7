// SDL tests run without a display or a sound card: the dummy drivers are chosen before any test starts.
#include <cstdlib>

namespace {

struct DummyDrivers {
  DummyDrivers() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
} const kDummyDrivers;

}  // namespace
