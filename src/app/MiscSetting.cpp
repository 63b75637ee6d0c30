/*
 * Loads the build settings on first use and answers small questions derived from them. One record
 * sits behind Stored: Instance fills it from the asset or with the defaults, and ResetForTests
 * empties it so that the next Instance loads again. The lookups work on that record's fields; the
 * page host and the default language also draw on NetworkSetting and AppServices.
 */
#include "app/MiscSetting.h"

#include "app/AppServices.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "net/NetworkSetting.h"

#include <memory>

namespace {
std::unique_ptr<MiscSetting>& Stored() {
  static std::unique_ptr<MiscSetting> setting;
  return setting;
}
}  // namespace

MiscSetting& MiscSetting::Instance() {
  auto& stored = Stored();
  if (!stored) {
    // A missing or unreadable asset has already been logged by the loader.
    std::optional<MiscSetting> loaded = engine::Resources::LoadSettings<MiscSetting>("MiscSetting");
    stored = std::make_unique<MiscSetting>(loaded ? std::move(*loaded) : MiscSetting{});
  }
  return *stored;
}

// Destroys the record, so a reference taken from Instance earlier must not be used afterwards.
void MiscSetting::ResetForTests() { Stored().reset(); }

std::string MiscSetting::PageHost(const std::string& inSetting) {
  return inSetting.empty() ? NetworkSetting::Instance().WebHost() : inSetting;
}

float MiscSetting::GetSqrAutoAimDistance() {
  // Zero means not computed yet. A distance of 10 gives 100 once; later changes to AutoAimDistance
  // are not picked up.
  if (SqrAutoAimDistance == 0) SqrAutoAimDistance = AutoAimDistance * AutoAimDistance;
  return SqrAutoAimDistance;
}

Languages MiscSetting::GetDefaultLanguage() const {
  if (!AutoLanguage) return DefaultLanguage;
  auto& text = AppServices::Current().LocalizationText;
  const std::string system = text.SystemLanguageName ? text.SystemLanguageName() : std::string("Unknown");
  engine::Log::Info("System Language: " + system);
  // An unset hook and an unmapped name both end in ENG, not in DefaultLanguage.
  if (text.FromSystemLanguage)
    if (std::optional<Languages> mapped = text.FromSystemLanguage(system)) return *mapped;
  return Languages::ENG;
}

// "Head01-Body01" gives two names. An index out of range gives an empty list, but an empty entry
// gives one empty name.
std::vector<std::string> MiscSetting::GetDefaultPartNameListByRole(int inRoleIndex) const {
  std::vector<std::string> names;
  if (inRoleIndex < 0 || inRoleIndex >= static_cast<int>(DefaultPartNamesByRole.size())) return names;
  const std::string& joined = DefaultPartNamesByRole[static_cast<std::size_t>(inRoleIndex)];
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = joined.find('-', start);
    names.push_back(joined.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  return names;
}

std::string MiscSetting::GetElementIcon(int inElementType) const {
  // Buffs 2..7 and debuffs 9..14 run light, dark, fire, water, thunder, wind,
  // the order of the sprite list; physical and none have no icon.
  int index = -1;
  // Buff 4 and debuff 11 both reach index 2, the fire icon.
  if (inElementType >= 2 && inElementType <= 7) index = inElementType - 2;
  else if (inElementType >= 9 && inElementType <= 14) index = inElementType - 9;
  if (index < 0 || index >= static_cast<int>(ElementSprites.size())) return {};
  return ElementSprites[static_cast<std::size_t>(index)];
}

std::string MiscSetting::GetStarIcon(bool isOpen) const {
  const std::size_t index = isOpen ? 0 : 1;
  return index < Stars.size() ? Stars[index] : std::string();
}
