/*
 * Shows one quest as waiting, dispatched or finished and keeps the countdown of a dispatched one
 * running. SetData stores the quest, fills the fixed parts and derives the step from the dispatch
 * data; RefeshState then shows that step and sets _EndTime. Update works only in the Dispatching
 * step, redrawing the time from _EndTime each frame. When the time is about to run out it raises
 * _NeedUpdate, and the next Update calls SetData to derive the step again.
 */
#include "pets/screens/PetQuestItemUI.h"

#include "pets/screens/PetScreenAccount.h"

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "events/SubscriptionManager.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TimeHelper.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "pets/model/PetQuest.h"
#include "pets/model/PetQuestStaticData.h"

#include <chrono>
#include <fmt/format.h>

int32_t PetQuestItemUI::ShownCostMins(const PetQuestStaticData& inRow) {
  GameControl* game = pet_screens::Running();
  const SubscriptionManager* subscription = game ? game->AccountManager->SubscriptionManager.get() : nullptr;
  // Integer division: 45 minutes are shown as 22. Without a running game or a subscription manager
  // the full time is used.
  return subscription && subscription->HaveSubscription_1() ? inRow.CostMins / 2 : inRow.CostMins;
}

std::string PetQuestItemUI::CountdownText(DateTime::Ticks inRemaining) {
  // Fractions of a second are dropped. 3907 s give 3907 / 3600 = 1, 65 % 60 = 5 and 3907 % 60 = 7,
  // so "1:05:07".
  const std::int64_t seconds = inRemaining.count() / DateTime::kTicksPerSecond;
  return fmt::format("{}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

bool PetQuestItemUI::ShowCountdown(engine::Text* inText, engine::Image* inBar, const PetQuestStaticData* inRow,
                                   DateTime::Ticks inRemaining) {
  EngineHelper::SetTextValue(inText, CountdownText(inRemaining));
  const double seconds = std::chrono::duration<double>(inRemaining).count();
  const float total = MathHelper::NotZero(static_cast<float>(inRow ? inRow->CostMins : 0) * 60.0f);
  // With a 60-minute row and 900 s left the bar stands at 1 - 900 / 3600 = 0.75. A countdown
  // halved to 30 minutes therefore starts at 0.5, not at 0.
  if (inBar) inBar->fillAmount = 1.0f - static_cast<float>(seconds) / total;
  // With 0.01 s left and a frame of 0.016 s this is true, so the caller learns of the end before
  // the remaining time turns negative.
  return seconds - engine::Time::deltaTime() < 0;
}

// The member PetQuestData hides the type of the same name, hence the leading :: for the type. A
// null quest is stored and the cell keeps its look; a quest without a table row is logged and
// leaves the step as it was.
void PetQuestItemUI::SetData(std::shared_ptr<::PetQuestData> inPetQuestData) {
  PetQuestData = std::move(inPetQuestData);
  if (!PetQuestData) return;
  const PetQuestStaticData* row = PetQuestData->PetQuestStaticData();
  if (!row) {
    engine::Log::Error("沒有任務資料 ID : " + PetQuestData->QuestID);
    return;
  }
  ItemIconControl::GetIconSrpite(row->IconFullName(), QuestIcon.get(), nullptr);
  EngineHelper::SetTextValue(QuestNameText.get(), row->QuestName());
  // Level 3 lights the stars at index 0 to 2 and turns the others off.
  for (std::size_t i = 0; i < StarList.size(); ++i)
    EngineHelper::SetActivity(StarList[i].get(), static_cast<int32_t>(i) < row->Level);
  if (!PetQuestData->PetDispatchData)
    _QuestStep = eQuestStep::Normal;
  else
    _QuestStep = PetQuestData->IsComplate() ? eQuestStep::Rewarding : eQuestStep::Dispatching;
  RefeshState();
}

void PetQuestItemUI::RefeshState() {
  EngineHelper::SetActivity(NormalObject.get(), _QuestStep == eQuestStep::Normal);
  EngineHelper::SetActivity(DispatchObject.get(), _QuestStep == eQuestStep::Dispatching);
  EngineHelper::SetActivity(RewardingObject.get(), _QuestStep == eQuestStep::Rewarding);
  const PetQuestStaticData* row = PetQuestData ? PetQuestData->PetQuestStaticData() : nullptr;
  switch (_QuestStep) {
    case eQuestStep::Rewarding:
      EngineHelper::SetTextValue(TimeText.get(), "00:00:00");
      if (TimeBar) TimeBar->fillAmount = 1;
      _EndTime = DateTime::MinValue();
      break;
    case eQuestStep::Dispatching: {
      ::PetDispatchData* dispatch = PetQuestData ? PetQuestData->PetDispatchData.get() : nullptr;
      if (!dispatch) break;
      if (dispatch->JustStart) {
        // The countdown runs from the moment the pets were sent.
        _EndTime = TimeHelper::NowTime() + std::chrono::minutes(row ? ShownCostMins(*row) : 0);
        // The flag sits in the quest's shared dispatch record and is cleared on first use, so a
        // later refresh takes FinishTime instead of starting the countdown anew.
        dispatch->JustStart = false;
      } else {
        _EndTime = dispatch->FinishTime;
      }
      break;
    }
    case eQuestStep::Normal:
      // The minutes are widened to 64 bits before they become seconds: 90 minutes are passed as
      // 5400.
      EngineHelper::SetTextValue(TimeText.get(), StringFormat::TimeSpan(int64_t{row ? ShownCostMins(*row) : 0} * 60));
      if (TimeBar) TimeBar->fillAmount = 0;
      _EndTime = DateTime::MinValue();
      break;
  }
}

void PetQuestItemUI::OnClick() {
  if (onClick) onClick(this);
}

void PetQuestItemUI::Update() {
  if (!PetQuestData || _QuestStep != eQuestStep::Dispatching) return;
  // The flag is cleared before SetData, so the step is derived once per request; IsComplate
  // decides whether it becomes Rewarding.
  if (_NeedUpdate) {
    _NeedUpdate = false;
    SetData(PetQuestData);
    return;
  }
  if (PetQuestData->IsComplate()) {
    EngineHelper::SetTextValue(TimeText.get(), "00:00:00");
    if (TimeBar) TimeBar->fillAmount = 1;
  }
  const DateTime now = TimeHelper::NowTime();
  // Past the end time nothing is drawn, which keeps negative values out of the text and the bar.
  if (_EndTime < now) return;
  if (ShowCountdown(TimeText.get(), TimeBar.get(), PetQuestData->PetQuestStaticData(), _EndTime - now))
    _NeedUpdate = true;
}
