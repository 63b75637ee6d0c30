// The reset stands on the application object's settings (the build's
// language, the performance level), so it lives with the game layer while
// the switches themselves are a plain record.
#include "app/DetectPerformanceControl.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gm/model/DebugInfoSetting.h"

#include <exception>

void DebugInfoSetting::ResetAccount() {
  using engine::PlayerPrefs;
  try {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("ContractConfirm", 0);
    PlayerPrefs::SetInt("AnnonuceDays", -1);
    PlayerPrefs::SetInt("BonusGiftDays", -1);
    PlayerPrefs::SetInt("NewAccountBonusGiftDays", -1);
    PlayerPrefs::SetInt("CustomStoreOpenMsgDate", -1);
    PlayerPrefs::SetInt(GameControl::LanguageKey, static_cast<int>(MiscSetting::Instance().GetDefaultLanguage()));
    DetectPerformanceControl::SetLevel(DetectPerformanceControl::PerformanceLevel_None);
  } catch (const std::exception& e) {
    // A developer reset: whatever it could not do is retried by hand.
    engine::Log::Warningf("[DebugInfoSetting] ResetAccount: {}", e.what());
  } catch (...) {
    engine::Log::Warning("[DebugInfoSetting] ResetAccount failed");
  }
}
