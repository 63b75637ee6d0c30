/*
 * Holds the one settings object, loaded by the first Instance call and dropped by ResetForTests.
 */
#include "sdk/model/SdkKeySetting.h"

#include "engine/assets/Resources.h"

#include <memory>
#include <optional>

namespace {
std::unique_ptr<SdkKeySetting>& Stored() {
  static std::unique_ptr<SdkKeySetting> setting;
  return setting;
}
}  // namespace

const SdkKeySetting& SdkKeySetting::Instance() {
  auto& stored = Stored();
  if (!stored) {
    std::optional<SdkKeySetting> loaded = engine::Resources::LoadSettings<SdkKeySetting>("SdkKeySetting");
    // A failed load stores a default object, so later calls do not try the asset again.
    stored = std::make_unique<SdkKeySetting>(loaded ? std::move(*loaded) : SdkKeySetting{});
  }
  return *stored;
}

void SdkKeySetting::ResetForTests() { Stored().reset(); }
