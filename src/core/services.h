// The platform services and the random generator every part of the game reaches through one record.
#pragma once

#include "core/random.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/haptics.h"
#include "platform/log.h"

namespace core {

struct Services {
  platform::Files* files = nullptr;
  platform::Clock* clock = nullptr;
  platform::Audio* audio = nullptr;
  platform::Haptics* haptics = nullptr;
  platform::Device* device = nullptr;
  platform::DebugLog* log = nullptr;
  Random* rng = nullptr;
  // Pitch variation draws from its own stream, so switching sound effects off cannot change the game's draws.
  Random* audio_rng = nullptr;
};

}  // namespace core
