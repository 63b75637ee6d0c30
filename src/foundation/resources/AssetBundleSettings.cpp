/*
 * Builds the settings once, on first use, from the asset or from defaults, and hands out that same
 * object afterwards.
 */
#include "foundation/resources/AssetBundleSettings.h"

#include "engine/assets/Resources.h"

#include <array>
#include <memory>

AssetBundleSettings& AssetBundleSettings::Instance() {
  static std::unique_ptr<AssetBundleSettings> instance;
  if (!instance) {
    static constexpr std::array<std::string_view, 1> kExtension = {".asset"};
    std::optional<AssetBundleSettings> loaded;
    // When nothing is located, loaded stays empty and value_or supplies the defaults.
    if (engine::Resources::Locate("AssetBundleSettings", kExtension))
      loaded = engine::Resources::LoadSettings<AssetBundleSettings>("AssetBundleSettings");
    instance = std::make_unique<AssetBundleSettings>(loaded.value_or(AssetBundleSettings{}));
  }
  return *instance;
}
