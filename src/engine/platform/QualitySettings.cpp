/*
 * Keeps one process-wide sample count, normalised when stored: a request for 3 or 16 is kept as 0.
 */
#include "engine/platform/QualitySettings.h"

namespace engine {

namespace {
int g_antiAliasing = 0;
}  // namespace

int QualitySettings::antiAliasing() { return g_antiAliasing; }

void QualitySettings::SetAntiAliasing(int samples) {
  g_antiAliasing = (samples == 2 || samples == 4 || samples == 8) ? samples : 0;
}

void QualitySettings::Reset() { g_antiAliasing = 0; }

}  // namespace engine
