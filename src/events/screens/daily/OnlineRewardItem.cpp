/*
 * Fills one step row of the online-time reward window and keeps it current while it is shown.
 * SetData writes the texts, finds the row's place in the manager's cached table and picks a state
 * by comparing that place with the number of claims in the record. Update then watches the
 * countdown and turns the row claimable when the unlock time comes. OnReceive sends the claim, and
 * its reply refreshes the window, this row and the lobby's dot. Table and record are looked up
 * afresh each time, so the row follows whatever the manager holds.
 */
#include "events/screens/daily/OnlineRewardItem.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "events/screens/daily/OnlineRewardUI.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"

#include <string>

namespace {

// Null while there is no account root, so callers check it before use.
OnlineRewardManager* Manager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->OnlineRewardManager.get() : nullptr;
}

}  // namespace

std::shared_ptr<::OnlineRewardTable> OnlineRewardItem::OnlineRewardTable() const {
  OnlineRewardManager* manager = Manager();
  return manager ? manager->TableOf(eType) : nullptr;
}

// The record is looked up by the table's id, so without a cached table there is no record either.
std::shared_ptr<::OnlineRewardRecord> OnlineRewardItem::OnlineRewardRecord() const {
  const OnlineRewardManager* manager = Manager();
  const auto table = OnlineRewardTable();
  return manager && table ? manager->RecordOf(table->_id) : nullptr;
}

// The place is found by address, so a row's first fill must pass an element of the manager's
// cached table, not a copy. With a copy _index stays -1 and the state objects are left as they
// were.
void OnlineRewardItem::SetData(eLoginRewardType inType, const ::OnlineReward& inStep) {
  eType = inType;
  _OnlineReward = inStep;
  EngineHelper::SetTextValue(Time.get(), LocalizationText::GetFormat("UI_OnlineRewardTimeOnline", inStep.WaitTime));
  if (ItemIcon) ItemIcon->SetRewardItemIcon(inStep.RewardItem);
  EngineHelper::SetTextValue(Name.get(), inStep.RewardItem.ShowName(LocalizationText::CurrentLanguage));
  // A treasure box shows no count; other rewards read like "X100".
  const ItemStaticData* row = inStep.RewardItem.ItemStaticData();
  EngineHelper::SetTextValue(Count.get(),
                             row && row->IsTreasureBox() ? std::string() : "X" + std::to_string(inStep.RewardItem.Count));
  if (Count) EngineHelper::SetActivity(Count->gameObject(), true);

  const auto table = OnlineRewardTable();
  const auto record = OnlineRewardRecord();
  if (!table || !record) return;
  // A row refilled from its own copy of the step keeps the place it had.
  for (std::size_t i = 0; i < table->LoginRewards.size(); ++i)
    if (&table->LoginRewards[i] == &inStep) _index = static_cast<int>(i);
  if (_index < 0) return;
  // RewardTimes counts the claimed steps, so it is also the index of the current one. With 2
  // claimed, rows 0 and 1 hide, row 2 is current and row 3 waits.
  if (_index < record->RewardTimes) {
    EngineHelper::SetActivity(gameObject(), false);
    return;
  }
  EngineHelper::SetActivity(gameObject(), true);
  // Cells are reused for other steps, so the old state is cleared before one of the three below is
  // shown.
  for (const auto& state : {RewardedObject, RewardedIconObject, CanReceieveObject, CantReceieveObject, TimerObject})
    EngineHelper::SetActivity(state.get(), false);
  if (_index > record->RewardTimes) {
    EngineHelper::SetActivity(CantReceieveObject.get(), true);
    return;
  }
  if (!OnlineRewardRules::IsReady(record->StepEndTime, TimeHelper::NowTime())) {
    EngineHelper::SetActivity(TimerObject.get(), true);
    ShowCountdown(*record);
    ShowEffect(false);
    return;
  }
  EngineHelper::SetTextValue(TimeCount.get(), "0");
  if (TimeBar) TimeBar->fillAmount = 1;
  ShowEffect(true);
  EngineHelper::SetActivity(CanReceieveObject.get(), true);
}

// The bar is worked out from the same whole minutes as the text, so the two move together: 5
// minutes left of a 10 minute wait fill half of it.
void OnlineRewardItem::ShowCountdown(const ::OnlineRewardRecord& inRecord) {
  const int minutes = OnlineRewardRules::MinutesLeft(inRecord.StepEndTime, TimeHelper::NowTime());
  EngineHelper::SetTextValue(TimeCount.get(), LocalizationText::GetFormat("UI_OnlineRewardTimeCountdown", minutes));
  if (TimeBar) TimeBar->fillAmount = OnlineRewardRules::BarFill(minutes, _OnlineReward ? _OnlineReward->WaitTime : 0);
}

void OnlineRewardItem::Update() {
  // Only a row that is counting down needs polling. Becoming ready hides the timer object, so the
  // ready branch below runs once and later frames stop here.
  if (!TimerObject || !TimerObject->activeSelf()) return;
  const auto table = OnlineRewardTable();
  const auto record = OnlineRewardRecord();
  if (!table || !record) return;
  const bool ready = OnlineRewardRules::IsReady(record->StepEndTime, TimeHelper::NowTime());
  EngineHelper::SetActivity(TimerObject.get(), !ready);
  EngineHelper::SetActivity(CanReceieveObject.get(), ready);
  if (!ready) {
    ShowEffect(false);
    ShowCountdown(*record);
    return;
  }
  if (_index >= record->RewardTimes) ShowEffect(true);
  EngineHelper::SetTextValue(TimeCount.get(), "0");
  if (TimeBar) TimeBar->fillAmount = 1;
}

void OnlineRewardItem::ShowEffect(bool inShow) {
  // The effect is made the first time it has to show and is kept after that; hiding never creates
  // one.
  if (inShow && !_Effect && EffectPrefab && ItemIcon)
    _Effect = engine::Instantiate(*EffectPrefab, ItemIcon->transform(), false);
  if (_Effect) EngineHelper::SetActivity(_Effect.get(), inShow);
}

void OnlineRewardItem::OnReceive() {
  const auto table = OnlineRewardTable();
  const auto record = OnlineRewardRecord();
  OnlineRewardManager* manager = Manager();
  // Checked again at the click, since the run may have closed while the window stayed open.
  if (!table || !record || !manager || !table->CheckTime()) return;
  if (record->RewardTimes == static_cast<int>(table->LoginRewards.size())) return;
  // A claim at the unlock time itself passes; only an earlier one is dropped.
  if (record->StepEndTime > TimeHelper::NowTime()) return;
  // The row can be destroyed before the reply comes. The rewards are shown in either case, and
  // self is checked before the row is touched.
  manager->ReceiveReward(eType, table->_id, [self = engine::Ref<OnlineRewardItem>(this)](const std::vector<ItemData>* inItems) {
    if (inItems && !inItems->empty()) AddGoldRewardScreens::ShowRewards(*inItems);
    if (!self) return;
    OnlineRewardUI::ShowPanel([](OnlineRewardUI* inWindow) {
      if (inWindow) inWindow->Refresh();
    });
    // Refilling from the row's own copy keeps _index, so once the record counts this claim the row
    // falls behind RewardTimes and hides itself.
    if (self->_OnlineReward) self->SetData(self->eType, *self->_OnlineReward);
    self->ShowEffect(false);
    // Only a claim the server granted clears the lobby's dot; a refused
    // one leaves it for the next reminder refresh.
    if (inItems)
      if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) {
        if (self->eType == eLoginRewardType::OnlineReward)
          lobby->IsShowOnlineReward_Remind = false;
        else
          lobby->IsShowOnlineReward_NewAccount_Remind = false;
      }
  });
}
