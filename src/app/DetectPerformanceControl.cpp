/*
 * Picks a graphics level from the device's memory and keeps it in PlayerPrefs as the record that
 * the test has run. ProcessTest leaves at once when a record exists; otherwise it chooses a level
 * and hands it to StoreAndApply, which SetLevel uses too. Install connects the test to the
 * start-up hook.
 */
#include "app/DetectPerformanceControl.h"

#include "app/AppServices.h"
#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"

int DetectPerformanceControl::NowPerformanceLevel() {
  return engine::PlayerPrefs::GetInt(NowPerformanceLevelKey, PerformanceLevel_None);
}

void DetectPerformanceControl::SetNowPerformanceLevel(int value) {
  engine::PlayerPrefs::SetInt(NowPerformanceLevelKey, value);
}

namespace {

void StoreAndApply(GameControl* game, int inLevel) {
  DetectPerformanceControl::SetNowPerformanceLevel(inLevel);
  if (game && game->CustomSetting) {
    game->CustomSetting->SetRenderSettingLevel(inLevel);
  } else {
    // Without an application object a temporary settings object does the work; the level outlives
    // it in the store.
    CustomSetting(nullptr).SetRenderSettingLevel(inLevel);
  }
}

}  // namespace

void DetectPerformanceControl::SetLevel(int inLevel) { StoreAndApply(GameControl::Existing(), inLevel); }

void DetectPerformanceControl::ProcessTest(GameControl* inGameControl) {
  const int stored = NowPerformanceLevel();
  if (stored != PerformanceLevel_None) {
    engine::Log::Infof("[DetectPerformanceControl] level {} stored by an earlier start; no test", stored);
    return;
  }
  const int memory = engine::SystemInfo::systemMemorySize();
  if (memory >= kLowMemoryMB) {
    const int level = memory >= kHighMemoryMB ? 2 : 3;
    engine::Log::Infof("[DetectPerformanceControl] {} MB of memory: level {}", memory, level);
    StoreAndApply(inGameControl, level);
    return;
  }
  engine::Log::Infof("[DetectPerformanceControl] {} MB of memory: level 4", memory);
  // Opening the box does not wait for an answer, so level 4 is stored and applied even if the
  // player leaves it open.
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Confirm"), TextSource::Get("UI_SettingQuality_TooLow"));
  StoreAndApply(inGameControl, 4);
}

void DetectPerformanceControl::Install() {
  auto& hook = AppServices::Current().GameControl.ProcessPerformanceTest;
  // The application object is looked up when the hook runs, so Install may come before it is
  // created.
  if (!hook) hook = [] { ProcessTest(GameControl::Existing()); };
}
