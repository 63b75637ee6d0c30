/*
 * Shows or hides a feature's lock from account level and stage progress, and explains the lock on
 * a tap. Enabling starts a coroutine that waits for game data before applying the result.
 */
#include "foundation/ui/UILockControl.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/UIServices.h"

void UILockControl::OnEnable() { StartCoroutine(CoApplyWhenReady()); }

engine::Task UILockControl::CoApplyWhenReady() {
  while (!UIServices::Current().IsGameReady()) co_yield engine::WaitForEndOfFrame{};
  ApplyLock();
}

bool UILockControl::IsLocked() const {
  const UIServices& services = UIServices::Current();
  // Either condition alone locks. The level test is strict: with Level 10, an account at 9 is
  // locked and one at 10 is not.
  return (!UnlockStage.empty() && !services.IsScenePassed(UnlockStage)) || services.GetAccountLevel() < Level;
}

void UILockControl::ApplyLock() {
  const bool locked = IsLocked();
  EngineHelper::SetActivity(LockObject.get(), locked);
  // Reads the icon's state, so it must come after SetActivity.
  if (engine::Image* remind = Remind.get()) remind->set_enabled(!(LockObject && LockObject->activeSelf()));
}

void UILockControl::OnClick() {
  const UIServices& services = UIServices::Current();
  std::string message;
  if (services.GetAccountLevel() < Level) {
    message = TextSource::GetFormat("UI_Teaching_LockLevel", Level);
  } else {
    // Level is met here; without a stage, or a name for it, there is nothing to explain and no box
    // opens.
    if (UnlockStage.empty()) return;
    const auto stageName = services.GetStageName(UnlockStage);
    if (!stageName) return;
    message = TextSource::GetFormat("UI_Teaching_LockMsg", *stageName);
  }
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), message);
}
