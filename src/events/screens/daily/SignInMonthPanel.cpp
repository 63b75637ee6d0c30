/*
 * Runs the monthly grid: it loads the table and then the record, writes the labels and refills the
 * scroll list, which calls back into DisplayItem for its cells. Loading and making up a day both
 * end in RefreshInfo followed by Refill. That order matters, because RefreshInfo creates the
 * single _Effect that DisplayItem then moves onto the cell of the next day to claim.
 */
#include "events/screens/daily/SignInMonthPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "events/SignIn_MonthManager.h"
#include "events/screens/daily/SignInRewardItem_Month.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <string>

SignIn_MonthManager* SignInMonthPanel::Manager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->SignIn_MonthManager.get() : nullptr;
}

void SignInMonthPanel::OnEnable() {
  // The lobby's reminder fetches the table at start while the feature is
  // on; without one there is nothing to show yet.
  if (SignIn_MonthManager* manager = Manager(); manager && manager->Table) SetData();
}

void SignInMonthPanel::OnDisable() {
  // Claims made while the window was open may have changed the reminder, so the lobby updates it
  // on closing.
  if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_SignInReward_Month();
}

void SignInMonthPanel::SetData() {
  // The cell callback is installed once, however often SetData runs. It tests its reference to the
  // panel, since the list may call it late.
  if (LoopScrollRect && !LoopScrollRect->fillCell) {
    const engine::Ref<SignInMonthPanel> self(this);
    LoopScrollRect->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayItem(inCell, inIndex);
    };
  }
  SignIn_MonthManager* manager = Manager();
  if (!manager) return;
  const engine::Ref<SignInMonthPanel> self(this);
  manager->QueryTable([self, manager](std::shared_ptr<SignInTable_Month> inTable) {
    // An empty table ends the chain here, before the record is asked for.
    if (!self || !inTable || inTable->Rewards.empty()) return;
    manager->QueryRecord([self](std::shared_ptr<SignInRecord_Month> inRecord) {
      if (!self || !inRecord) return;
      self->RefreshInfo();
      self->Refill();
    });
  });
}

void SignInMonthPanel::Refill() {
  SignIn_MonthManager* manager = Manager();
  if (!LoopScrollRect || !manager || !manager->Table) return;
  LoopScrollRect->totalCount = static_cast<int>(manager->Table->Rewards.size());
  LoopScrollRect->RefillCells(0);
}

void SignInMonthPanel::RefreshInfo() {
  SignIn_MonthManager* manager = Manager();
  if (!manager || !manager->Table || !manager->Record) return;
  const SignInRecord_Month& record = *manager->Record;
  // Compares the days taken with the day of the month: on the tenth, 7 taken leaves the button
  // free and 10 taken covers it.
  EngineHelper::SetActivity(SignInDisable.get(), record.RewardTimes >= TimeHelper::NowTime().Day());
  EngineHelper::SetTextValue(FillSignInCostGoldText.get(),
                             LocalizationText::GetFormat("UI_SignInWeek_FillSign", record.FillSignCost()));
  EngineHelper::SetTextValue(ContinuesSignInDayText.get(), std::to_string(record.CountinueDays));
  EngineHelper::SetTextValue(ContinuesSignInGoldText.get(),
                             std::to_string(PublicVariableStaticData::ContinuesSignInGold()));
  // The effect is created on the first call with a record and reused after that. It starts under
  // the panel until a cell takes it over.
  if (!_Effect && EffectPrefab) {
    _Effect = engine::Instantiate(*EffectPrefab, transform(), false);
    if (_Effect) {
      _Effect->transform()->SetLocalPosition({0, 0, 0});
      _Effect->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
  }
  EngineHelper::SetActivity(_Effect.get(), !record.IsRewardedToday());
}

void SignInMonthPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  SignIn_MonthManager* manager = Manager();
  // The negative test comes before the cast, which would turn -1 into a huge index.
  if (!inCell || !manager || !manager->Table || inIndex < 0 ||
      static_cast<std::size_t>(inIndex) >= manager->Table->Rewards.size())
    return;
  SignInRewardItem_Month* cell = inCell->gameObject()->GetComponent<SignInRewardItem_Month>();
  if (!cell) return;
  cell->SetData(manager->Table->Rewards[static_cast<std::size_t>(inIndex)]);
  const auto& record = manager->Record;
  // RewardTimes is a count and inIndex starts at 0, so the two are equal on the next untaken day:
  // with 13 taken, index 13 is day 14.
  if (record && _Effect && !record->IsRewardedToday() && inIndex == record->RewardTimes) {
    _Effect->transform()->SetParent(inCell, false);
    _Effect->transform()->SetLocalPosition({0, 0, 0});
  }
}

void SignInMonthPanel::ReFillSignIn() {
  SignIn_MonthManager* manager = Manager();
  if (!manager) return;
  // Uses the record already held, so a player short of gold gets the message box without a query.
  // With no record yet, this test is skipped and the queries below go ahead.
  if (manager->Record && AddGoldRewardScreens::Gold() < manager->Record->FillSignCost()) {
    MessageBoxControl::CheckMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                    LocalizationText::Get("UI_MsgBox_GoldNotEnoughConfirmBuy"));
    return;
  }
  const engine::Ref<SignInMonthPanel> self(this);
  manager->QueryTable([self, manager](std::shared_ptr<SignInTable_Month> inTable) {
    if (!self || !inTable || inTable->Rewards.empty()) return;
    const int rows = static_cast<int>(inTable->Rewards.size());
    manager->QueryRecord([self, manager, rows](std::shared_ptr<SignInRecord_Month> inRecord) {
      // With every row of the table taken there is nothing to make up, and the call ends without a
      // message.
      if (!self || !inRecord || inRecord->RewardTimes >= rows) return;
      // Today's regular claim has to come first; until then the player only gets a toast.
      if (!inRecord->IsRewardedToday()) {
        FloatingUpMessage::ShowMessage(LocalizationText::Get("UI_SignIn_Fill_Today"));
        return;
      }
      // Days taken may not pass the calendar: on the tenth, 9 taken still allows a make-up and 10
      // does not.
      if (inRecord->RewardTimes >= TimeHelper::NowTime().Day()) {
        FloatingUpMessage::ShowMessage(LocalizationText::Get("UI_SignIn_Fill_Limit"));
        return;
      }
      manager->FillSignInReward([self](const std::vector<ItemData>* inItems) {
        // The rewards are shown even if the window has closed meanwhile; only the redraw needs the
        // panel.
        if (inItems) AddGoldRewardScreens::ShowRewards(*inItems);
        if (!self) return;
        self->RefreshInfo();
        self->Refill();
      });
    });
  });
}
