#pragma once

#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/EngineHelper.h"

#include <cstdint>
#include <string>

// The days, hours, minutes and seconds of a time span, each truncated
// toward zero as a span's components are: past the end all four turn
// negative, and the event windows show them so.
struct CountdownParts {
  std::int64_t Days = 0;
  std::int64_t Hours = 0;
  std::int64_t Minutes = 0;
  std::int64_t Seconds = 0;

  static CountdownParts Of(DateTime::Ticks inSpan) {
    const std::int64_t seconds = inSpan.count() / DateTime::kTicksPerSecond;
    return {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  }

  // Each part as a plain whole number into its text.
  void Write(engine::Text* inDay, engine::Text* inHour, engine::Text* inMin, engine::Text* inSec) const {
    EngineHelper::SetTextValue(inDay, std::to_string(Days));
    EngineHelper::SetTextValue(inHour, std::to_string(Hours));
    EngineHelper::SetTextValue(inMin, std::to_string(Minutes));
    EngineHelper::SetTextValue(inSec, std::to_string(Seconds));
  }
};
