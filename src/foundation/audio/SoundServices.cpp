/*
 * Keeps one process-wide set of hooks, built on first use; a reset overwrites it in place, so
 * references stay valid.
 */
#include "foundation/audio/SoundServices.h"

SoundServices& SoundServices::Current() {
  static SoundServices services;
  return services;
}

void SoundServices::Reset() { Current() = SoundServices{}; }
