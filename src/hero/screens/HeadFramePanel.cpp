/*
 * Turns the account's count of finished achievements into the frame reached and the one after it,
 * drawing both icons and the text for the next. OnEnable works out the count and passes it to
 * ShowFrames, which can also be called with a count directly.
 */
#include "hero/screens/HeadFramePanel.h"

#include "foundation/core/EngineHelper.h"
#include "hero/model/HeadFrameStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "quests/QuestManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

void HeadFramePanel::OnEnable() {
  const AccountData* account = HeroScreens::Account();
  if (!account) return;
  ShowFrames(QuestManager::ComplateAchievementCount(account->QuestProgress, account->VersionControlInfo));
}

void HeadFramePanel::ShowFrames(int inComplateCount) {
  const HeadFrameStaticData* frame = HeadFrameStaticData::GetStaticDataByAchievementCount(inComplateCount);
  if (!frame) return;
  ItemIconControl::GetIconSrpite(frame->IconFullName(), NowFrame.get(), nullptr);
  const HeadFrameStaticData* next = frame->GetNextLvStaticData();
  if (!next) return;
  ItemIconControl::GetIconSrpite(next->IconFullName(), NextFrame.get(), nullptr);
  // The number shown is the next frame's full AchievementCount, not how many are still missing.
  EngineHelper::SetTextValue(GetAchievementInfo.get(),
                             LocalizationText::GetFormat("UI_HeadFrame_GetAchievement", next->AchievementCount));
}
