/*
 * Keeps one settings object that Instance loads on first use and shares by mutable reference until
 * ResetForTests drops it.
 */
#include "sdk/model/SocialSettings.h"

#include "engine/assets/Resources.h"

#include <memory>

namespace {
std::unique_ptr<SocialSettings>& Stored() {
  static std::unique_ptr<SocialSettings> settings;
  return settings;
}
}  // namespace

SocialSettings& SocialSettings::Instance() {
  auto& stored = Stored();
  if (!stored) {
    std::optional<SocialSettings> loaded = engine::Resources::LoadSettings<SocialSettings>("SocialSettings");
    // Defaults are stored too, so a missing asset is not looked for again.
    stored = std::make_unique<SocialSettings>(loaded ? std::move(*loaded) : SocialSettings{});
  }
  return *stored;
}

void SocialSettings::ResetForTests() { Stored().reset(); }
