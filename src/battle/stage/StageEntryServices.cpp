/*
 * Keeps one process-wide hook set; Reset replaces its contents, so references from Current stay
 * valid.
 */
#include "battle/stage/StageEntryServices.h"

namespace {
StageEntryServices& Instance() {
  static StageEntryServices services;
  return services;
}
}  // namespace

StageEntryServices& StageEntryServices::Current() { return Instance(); }

void StageEntryServices::Reset() { Instance() = StageEntryServices{}; }
