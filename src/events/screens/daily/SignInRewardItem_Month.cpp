/*
 * Fills one day cell from its reward row and the month's record, and answers the cell's button.
 * SetData weighs the row's day against the number of days taken and against today's date, and
 * leaves the outcome in the mask objects. OnReceive reads SelectMask back to choose between
 * claiming and showing item details, so the masks have to be current when the button is pressed.
 * After a claim the cell, the month window and the lobby reminder are refreshed in turn.
 */
#include "events/screens/daily/SignInRewardItem_Month.h"

#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "events/SignIn_MonthManager.h"
#include "events/screens/daily/SignInMonthPanel.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemInfo_FullScreen.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"

#include <string>

void SignInRewardItem_Month::SetData(const SignRewardInfo& inRow) {
  _SignRewardInfo = inRow;
  const SignIn_MonthManager* manager = SignInMonthPanel::Manager();
  const SignInRecord_Month* record = manager && manager->Record ? manager->Record.get() : nullptr;
  // Without a manager or record the cell acts as if nothing had been taken, which makes day 1 the
  // selected one.
  const int taken = record ? record->RewardTimes : 0;
  const bool claimedToday = record && record->IsRewardedToday();
  const int day = inRow.Day;
  const int today = TimeHelper::NowTime().Day();

  EngineHelper::SetTextValue(DayText.get(), std::to_string(day));
  const ::ItemStaticData* row = inRow.ItemStaticData();
  // Day 14 stops flashing once 14 days are taken, while day 28 flashes whatever the count.
  EngineHelper::SetActivity(FlashMask.get(), (taken < day && day == 14) || day == 28);

  // The row's own icon wins over the item's; with neither, the image keeps what it showed before.
  if (!inRow.IconName.empty())
    ItemIconControl::GetIconSrpite(inRow.IconFullName(), Icon.get(), nullptr);
  else if (row)
    ItemIconControl::GetItemIcon(row, Icon.get());

  const std::string name = inRow.ItemName_Lang.GetValue(LocalizationText::CurrentLanguage);
  // A localized name takes the place of the count. It is tinted only when the item's colour index
  // lies inside ItemColor, otherwise the text keeps its colour.
  if (!name.empty()) {
    EngineHelper::SetTextValue(CountText.get(), name);
    const std::vector<engine::Color>& colors = MiscSetting::Instance().ItemColor;
    if (row && row->Color >= 0 && static_cast<std::size_t>(row->Color) < colors.size())
      EngineHelper::SetTextColor(CountText.get(), colors[static_cast<std::size_t>(row->Color)]);
  } else if (row) {
    EngineHelper::SetTextValue(CountText.get(), std::to_string(inRow.Count));
  }

  // With today 5 and 3 days taken, day 3 shows both masks, days 4 and 5 show neither, and day 6
  // shows the lock alone.
  if (today < day) {
    EngineHelper::SetActivity(ComplateMask.get(), false);
    EngineHelper::SetActivity(LockMask.get(), true);
  } else {
    const bool done = taken >= day;
    EngineHelper::SetActivity(ComplateMask.get(), done);
    EngineHelper::SetActivity(LockMask.get(), done);
  }
  // Selection follows the count, not the date: after 3 days taken, day 4 is the one to claim, even
  // on the 10th, unless today's claim has been made.
  EngineHelper::SetActivity(SelectMask.get(), day == taken + 1 && !claimedToday);
}

void SignInRewardItem_Month::OnReceive() {
  if (!_SignRewardInfo) return;
  if (SelectMask && SelectMask->activeSelf()) {
    SignIn_MonthManager* manager = SignInMonthPanel::Manager();
    if (!manager) return;
    // The reply can come after the cell is gone, so the callback holds a Ref and tests it before
    // refilling.
    const engine::Ref<SignInRewardItem_Month> self(this);
    manager->ReciveReward([self](std::shared_ptr<SignInRecord_Month_ReceiveResult> inResult) {
      if (!inResult) return;
      const std::string title = LocalizationText::Get("UI_MsgBox_GetItem");
      std::vector<ItemData> drops = inResult->DropItems;
      if (!inResult->ContinueReward.empty()) {
        // The run's reward first; the day's reward follows once it closes.
        ExtraRewardUIControl::ShowPanel(
            title, inResult->ContinueReward,
            [title, drops] { ExtraRewardUIControl::ShowPanel(title, drops, nullptr, true); }, true);
      } else {
        ExtraRewardUIControl::ShowPanel(title, drops, nullptr, true);
      }
      // The argument refers to the stored row itself, so SetData's first assignment copies the row
      // onto itself.
      if (self && self->_SignRewardInfo) self->SetData(*self->_SignRewardInfo);
      const bool shown = SignInMonthPanel::IsShow();
      if (CanvasControl* canvas = SignInMonthPanel::Canvas())
        canvas->GetPanelAsync<SignInMonthPanel>(std::string(SignInMonthPanel::Name), [](SignInMonthPanel* inPanel) {
          if (inPanel) inPanel->SetData();
        });
      if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) {
        lobby->RefreshRemind_SignInReward_Month();
        if (shown) lobby->RefreshRemind_SignInReward_Month();
      }
    });
    return;
  }
  const ::AccountData* account = AddGoldRewardScreens::Root() ? AddGoldRewardScreens::Root()->AccountData.get() : nullptr;
  const std::string versionInfo = account ? account->VersionControlInfo : std::string();
  // The loop body ends in a return, so only the first drop is considered; if its id has no static
  // row, nothing opens.
  for (const auto& [itemID, count] : DropManagerStaticData::GetShowItemDrops(_SignRewardInfo->DropIDs, versionInfo)) {
    if (const ::ItemStaticData* row = ::ItemStaticData::GetStaticData(itemID)) {
      ItemData item(row);
      item.Count = count;
      ItemInfo_FullScreen::ShowItemInfo(&item, nullptr);
    }
    return;
  }
}
