/*
 * Runs the seven-day sign-in windows: the plain one, the activity one and the return one. They
 * share SevenDayWindow, which queries its variant's data through the sign-in manager, picks the
 * day to show and fills a list of SignInRewardItem rows. A click on a row selects its day, while a
 * click on the row's icon or the window's receive button claims. The manager holds one variant's
 * data at a time, so a window checks that the data is its own before using it. Replies arrive
 * later, so callbacks hold a Ref and test it first.
 */
#include "events/screens/daily/SevenDayRewardPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIEvent.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/resources/FileSystem.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemListUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"

#include <string>

namespace {

// Null while there is no account root; each caller decides what to do without a manager.
SignInManager* Manager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->SignInManager.get() : nullptr;
}

// Passed to the drop lookup along with the drop ids; it is empty while no account data is loaded.
std::string VersionInfo() {
  const ::AccountManager* root = AddGoldRewardScreens::Root();
  return root && root->AccountData ? root->AccountData->VersionControlInfo : std::string();
}

void ShowRewards(const std::vector<ItemData>& inItems) {
  if (!inItems.empty()) AddGoldRewardScreens::ShowRewards(inItems);
}

// Opens a panel of type T by name on the top canvas. The callback always gets an answer: null at
// once if there is no canvas, otherwise whatever the canvas delivers. onClose is set before the
// callback runs, so the caller sees a panel that is already wired.
template <class T>
void Show(std::string_view inName, std::function<void(T*)> inCallback, std::function<void()> inClose) {
  CanvasControl* canvas = CanvasControl::TopCanva();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->ShowPanelAsync<T>(std::string(inName), [inCallback, inClose](T* inPanel) {
    if (inPanel && inClose) inPanel->onClose = inClose;
    if (inCallback) inCallback(inPanel);
  });
}

bool Shown(std::string_view inName) {
  const CanvasControl* top = CanvasControl::TopCanva();
  return top && top->IsPanelShow(inName);
}

void RefreshAll(LobbyMainUIControl& inLobby) {
  inLobby.RefreshRemind_SignInReward();
  inLobby.RefreshRemind_ActivitySignInReward();
  inLobby.RefreshRemind_ReturnSignInReward();
}

}  // namespace

// Days count from 1, so day 1 is the first reward in the table. The row keeps the shared data it
// was filled from, even if the manager later switches to another variant.
void SignInRewardItem::SetData(int inDay) {
  SignInManager* manager = Manager();
  _SignInData = manager ? manager->SignInData : nullptr;
  _Days = inDay;
  Refresh();
}

void SignInRewardItem::Refresh() {
  // Without data, or with a day outside the table, the row keeps its old look.
  if (!_SignInData || _Days < 1 || static_cast<std::size_t>(_Days) > _SignInData->SignInTable.Rewards.size()) return;
  NowSignRewardInfo = _SignInData->SignInTable.Rewards[static_cast<std::size_t>(_Days - 1)];
  const SignRewardInfo& row = *NowSignRewardInfo;
  std::optional<ItemData> first;
  // Only the first drop stands for the day; the break ends the loop even when its item is unknown,
  // and first then stays empty.
  for (const auto& [itemID, count] : DropManagerStaticData::GetShowItemDrops(row.DropIDs, VersionInfo())) {
    if (const ::ItemStaticData* item = ::ItemStaticData::GetStaticData(itemID)) {
      first.emplace(item);
      first->Count = count;
    }
    break;
  }
  if (ItemIcon && first) ItemIcon->SetItemData(*first);
  if (ItemIcon) {
    const engine::Ref<SignInRewardItem> self(this);
    // Replaces the icon's click action, so pressing the item tries to claim the day.
    ItemIcon->SetOnClick([self](ItemIconControl* inIcon) {
      if (self) self->OverrideClick(inIcon);
    });
  }
  if (!row.IconName.empty()) ItemIconControl::GetIconSrpite(row.IconFullName(), Icon.get(), nullptr);
  if (Frame) ItemIconControl::GetIconBackgroundSprites(row.Color, Frame.get());
  const std::string name = row.ItemName_Lang.GetValue(LocalizationText::CurrentLanguage);
  // A name from the server wins; otherwise the first drop's item name is used. If neither exists
  // the old text stays.
  if (!name.empty())
    EngineHelper::SetTextValue(Count.get(), name);
  else if (first && first->ItemStaticData())
    EngineHelper::SetTextValue(Count.get(), first->ItemStaticData()->ItemName());
  // RewardTimes counts claimed days, so with 3 claimed the mask covers days 1 to 3.
  EngineHelper::SetActivity(Mask.get(), _SignInData->SignInRecord.RewardTimes >= _Days);
  EngineHelper::SetTextValue(DayText.get(), LocalizationText::GetFormat("UI_SignInDay", _Days));
}

// Only the next unclaimed day can be taken, and only if the last claim was not made today. With 2
// days claimed that is day 3, from the following day on.
bool SignInRewardItem::CheckCanReceive() const {
  return _SignInData && !SignInManager::IsTheSameDay(_SignInData->SignInRecord.LastRewardTime, TimeHelper::NowTime()) &&
         _Days == _SignInData->SignInRecord.RewardTimes + 1;
}

void SignInRewardItem::OnReceived() {
  // The mask is put up as soon as a claim succeeds, so it blocks a second one even if this row's
  // data still looks claimable.
  if (!CheckCanReceive() || (Mask && Mask->activeSelf())) return;
  SignInManager* manager = Manager();
  if (!manager) return;
  if (Effect) {
    engine::Destroy(Effect.get());
    Effect = {};
  }
  const engine::Ref<SignInRewardItem> self(this);
  manager->ReciveReward(SignInManager::NowSelectType(), [self](const std::vector<ItemData>* inItems) {
    // A null list means the claim failed; an empty one is a success with nothing to show.
    if (!inItems) return;
    // The row may have gone by now, but the reminders and the reward popup do not depend on it.
    if (self) EngineHelper::SetActivity(self->Mask.get(), true);
    if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) {
      if (SevenDayRewardPanel::IsShow()) lobby->RefreshRemind_SignInReward();
      if (ActivitySevenDayRewardPanel::IsActivityShow() || ActivitySevenDayRewardPanel::IsReturnShow()) {
        lobby->RefreshRemind_ActivitySignInReward();
        lobby->RefreshRemind_ReturnSignInReward();
      }
      RefreshAll(*lobby);
    }
    ShowRewards(*inItems);
  });
}

void SignInRewardItem::OnClick() {
  if (onClick) onClick(this);
}

void SignInRewardItem::OverrideClick(ItemIconControl*) { OnReceived(); }

void SignInRewardItem::OnShowItemInfo(ItemIconControl* inIcon) {
  if (inIcon && inIcon->ItemData()) ItemControl::ShowItemInfo(*inIcon->ItemData());
}

// Null when the manager holds another variant's data, so one window never shows or claims from
// another's table.
std::shared_ptr<QueryAllSignInData> SevenDayWindow::Data() const {
  SignInManager* manager = Manager();
  return manager && manager->SignInData && manager->SignInDataType == Variant() ? manager->SignInData : nullptr;
}

// Asks the manager for this variant's data and fills the window when the answer comes. ForceUpdate
// is handed on to the query; it is set after a claim, when the record has changed.
void SevenDayWindow::SetData(bool ForceUpdate) {
  // Bound once. The list calls back for each cell it fills, possibly long after this call.
  if (LoopScrollRect && !LoopScrollRect->fillCell) {
    const engine::Ref<SevenDayWindow> self(this);
    LoopScrollRect->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayItem(inCell, inIndex);
    };
  }
  SignInManager* manager = Manager();
  if (!manager) return;
  const engine::Ref<SevenDayWindow> self(this);
  manager->QuerySignInData(
      Variant(),
      [self] {
        if (!self) return;
        const auto data = self->Data();
        if (!data) {
          if (!self->ShowsSubTitle()) EngineHelper::SetActivity(self->ContinuSignIn.get(), false);
          // With no data for this variant there is nothing to offer, so the window hides itself.
          EngineHelper::SetActivity(self->gameObject(), false);
          return;
        }
        const auto& rewards = data->SignInTable.Rewards;
        if (rewards.empty()) return;
        const int taken = data->SignInRecord.RewardTimes;
        // The claim count is also the index of the next day: 2 claimed picks rewards[2], the third
        // entry. Once everything is claimed the index would run past the end, so the last entry is
        // shown instead.
        self->_SignRewardInfo =
            taken >= 0 && static_cast<std::size_t>(taken) < rewards.size() ? rewards[static_cast<std::size_t>(taken)]
                                                                         : rewards.back();
        self->Refresh();
      },
      ForceUpdate);
}

// Redraws everything for the selected day. SetData must have chosen a day first; until then this
// does nothing.
void SevenDayWindow::Refresh() {
  if (!_SignRewardInfo) return;
  const auto data = Data();
  if (!data) {
    // Another variant's set arrived meanwhile: this window asks its own.
    SetData(false);
    return;
  }
  const SignRewardInfo& day = *_SignRewardInfo;
  const SignInRecord& record = data->SignInRecord;
  // An eighth entry can sit in the table, but the window counts only seven days, so day 8 reads as
  // 7.
  EngineHelper::SetTextValue(Day.get(), std::to_string(day.Day == 8 ? 7 : day.Day));
  EngineHelper::SetTextValue(GiftName.get(), day.TitleName_Lang.GetValue(LocalizationText::CurrentLanguage));
  if (ShowsSubTitle())
    EngineHelper::SetTextValue(SubTitileText.get(), day.SubTitleName_Lang.GetValue(LocalizationText::CurrentLanguage));
  // The sprite loader keeps the server's picture name inside the content
  // root.
  if (!day.ImageName.empty() && GiftImage) ItemIconControl::GetIconSrpite(day.ImageName, GiftImage.get(), nullptr);
  if (ItemListUIControl) ItemListUIControl->SetItems(DropManagerStaticData::GetShowItemDrops(day.DropIDs, VersionInfo()));
  // Forgets the old row before the refill; DisplayItem sets it again if today's day is among the
  // cells and still open.
  _TodaySigninRewardItem = {};

  const auto& rewards = data->SignInTable.Rewards;
  // The bonus for signing in without a break is the eighth entry. It shows only when the table has
  // exactly eight, that entry has drops and the record says the run is unbroken.
  const bool bonus = rewards.size() == 8 && !rewards[7].DropIDs.empty() && record.IsContinuSignIn;
  EngineHelper::SetActivity(ContinuSignIn.get(), bonus);
  if (bonus) {
    EngineHelper::SetTextValue(Day2.get(), std::to_string(record.ContinuousTimes));
    for (const auto& [itemID, count] : DropManagerStaticData::GetShowItemDrops(rewards[7].DropIDs, VersionInfo()))
      if (const ::ItemStaticData* row = ::ItemStaticData::GetStaticData(itemID); row && ItmeIconSimple) {
        ItemData item(row);
        item.Count = count;
        ItmeIconSimple->SetItemData(item);
      }
  }

  // Made before the rows are filled, so that today's row can carry it.
  if (!_Effect && EffectPrefab) {
    _Effect = engine::Instantiate(*EffectPrefab, transform(), false);
    // Starts hidden; DisplayItem switches it on once it has a row to sit on.
    if (_Effect) EngineHelper::SetActivity(_Effect.get(), false);
  }
  if (LoopScrollRect) {
    // The list is fixed at seven rows, so the bonus entry never gets one. In a shorter table
    // DisplayItem skips the cells past the end.
    LoopScrollRect->totalCount = 7;
    LoopScrollRect->RefillCells(0);
  }

  const bool claimedToday = record.IsRewardedToday();
  const int taken = record.RewardTimes;
  // The two covers follow from the claim count. With 2 claimed and none today, day 2 shows as
  // taken, day 3 has neither cover and day 4 is locked. Had the second claim been made today, day
  // 3 would be locked as well.
  EngineHelper::SetActivity(GetedButton.get(), day.Day <= taken);
  EngineHelper::SetActivity(CantGetButton.get(), claimedToday ? day.Day > taken : day.Day > taken + 1);

  SignInManager* manager = Manager();
  // Comes after the refill, so it has the last word on the effect.
  if ((manager && manager->IsAllComplate()) || claimedToday) EngineHelper::SetActivity(_Effect.get(), false);
}

void SevenDayWindow::DisplayItem(engine::Transform* inCell, int inIndex) {
  const auto data = Data();
  if (!inCell || !data || inIndex < 0 || static_cast<std::size_t>(inIndex) >= data->SignInTable.Rewards.size()) return;
  SignInRewardItem* row = inCell->gameObject()->GetComponent<SignInRewardItem>();
  if (!row) return;
  const SignRewardInfo& entry = data->SignInTable.Rewards[static_cast<std::size_t>(inIndex)];
  row->SetData(entry.Day);
  const engine::Ref<SevenDayWindow> self(this);
  // Cells are reused, so the handler is set on every fill.
  row->onClick = [self](SignInRewardItem* inRow) {
    if (self) self->OnSelect(inRow);
  };
  // Scrolling reuses cells, so the selection mark is worked out again for the day the cell now
  // shows.
  EngineHelper::SetActivity(row->Select.get(), _SignRewardInfo && _SignRewardInfo->Day == entry.Day);
  inCell->gameObject()->set_name("Day" + std::to_string(entry.Day));
  SignInManager* manager = Manager();
  const bool done = (manager && manager->IsAllComplate()) || data->SignInRecord.IsRewardedToday();
  // Today's row is the one right after the claimed days, and only while today's claim is still
  // open.
  if (!done && entry.Day == data->SignInRecord.RewardTimes + 1) {
    _TodaySigninRewardItem = engine::Ref<SignInRewardItem>(row);
    if (_Effect) {
      EngineHelper::SetActivity(_Effect.get(), true);
      _Effect->transform()->SetPosition(inCell->position());
    }
  }
}

// The effect hangs under the window and not under the row, so it has to be moved each time the
// list scrolls. The position is written only when it differs.
void SevenDayWindow::Update() {
  if (_Effect && _TodaySigninRewardItem &&
      _Effect->transform()->position() != _TodaySigninRewardItem->transform()->position())
    _Effect->transform()->SetPosition(_TodaySigninRewardItem->transform()->position());
}

// Makes the clicked row's day the selected one and redraws the window around it.
void SevenDayWindow::OnSelect(SignInRewardItem* inRow) {
  if (!inRow || !inRow->NowSignRewardInfo) return;
  _SignRewardInfo = inRow->NowSignRewardInfo;
  Refresh();
  // The marks are cleared on all rows, inactive ones included, before the clicked row gets its
  // own, so that just one stays lit.
  if (LoopScrollRect)
    for (SignInRewardItem* row : LoopScrollRect->gameObject()->GetComponentsInChildren<SignInRewardItem>(true))
      EngineHelper::SetActivity(row->Select.get(), false);
  EngineHelper::SetActivity(inRow->Select.get(), true);
}

void SevenDayWindow::OnReceive() {
  const auto data = Data();
  SignInManager* manager = Manager();
  if (!manager || !_SignRewardInfo) return;
  // Another variant's data is in the manager, so this press only fetches the window's own;
  // claiming takes another press.
  if (!data) {
    SetData(false);
    return;
  }
  const int taken = data->SignInRecord.RewardTimes;
  // Any day may be selected for viewing, but only the next one can be claimed: with 2 claimed, day
  // 3 alone gets through.
  if (taken >= static_cast<int>(data->SignInTable.Rewards.size()) || _SignRewardInfo->Day != taken + 1) return;
  const engine::Ref<SevenDayWindow> self(this);
  manager->ReciveReward(Variant(), [self](const std::vector<ItemData>* inItems) {
    if (!inItems) return;
    // Forces a new query, so the window moves on to the next day with the updated record.
    if (self) self->SetData(true);
    ShowRewards(*inItems);
  });
}

// The reminders are brought up to date before onClose hands control back to whoever opened the
// window.
void SevenDayWindow::OnDisable() {
  RefreshReminders();
  if (AddGoldRewardScreens::IsEventListShown()) RefreshReminders();
  if (onClose) onClose();
}

void SevenDayRewardPanel::ShowPanel(std::function<void(SevenDayRewardPanel*)> inCallback,
                                    std::function<void()> inClose) {
  Show<SevenDayRewardPanel>(Name, std::move(inCallback), std::move(inClose));
}

bool SevenDayRewardPanel::IsShow() { return Shown(Name); }

void SevenDayRewardPanel::RefreshReminders() const {
  if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_SignInReward();
}

void ActivitySevenDayRewardPanel::ShowPanel(std::function<void(ActivitySevenDayRewardPanel*)> inCallback,
                                            std::function<void()> inClose) {
  // The panel is opened by its concrete class, while callers get the shared base pointer. The
  // wrapper is never empty itself, so it has to test the caller's callback; a null panel is passed
  // on as null.
  Show<SevenDayReward_Panel_Activity>(SevenDayReward_Panel_Activity::Name,
                                      [inCallback](SevenDayReward_Panel_Activity* p) {
                                        if (inCallback) inCallback(p);
                                      },
                                      std::move(inClose));
}

void ActivitySevenDayRewardPanel::ShowReturnPanel(std::function<void(ActivitySevenDayRewardPanel*)> inCallback,
                                                  std::function<void()> inClose) {
  // Works like ShowPanel above, for the return variant.
  Show<SevenDayReward_Panel_Return>(SevenDayReward_Panel_Return::Name,
                                    [inCallback](SevenDayReward_Panel_Return* p) {
                                      if (inCallback) inCallback(p);
                                    },
                                    std::move(inClose));
}

bool ActivitySevenDayRewardPanel::IsActivityShow() { return Shown(SevenDayReward_Panel_Activity::Name); }
bool ActivitySevenDayRewardPanel::IsReturnShow() { return Shown(SevenDayReward_Panel_Return::Name); }

// Both dots are refreshed whichever of the two variants is closing, since they share this class.
void ActivitySevenDayRewardPanel::RefreshReminders() const {
  if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) {
    lobby->RefreshRemind_ActivitySignInReward();
    lobby->RefreshRemind_ReturnSignInReward();
  }
}

// Makes the row and the three windows known to the component registry and binds their click
// handlers by name. The base classes are not registered, so each concrete window needs its own
// entries even where the handler is inherited; a new variant has to be added to all three groups.
void SevenDayScreens::RegisterTypes() {
  using engine::ComponentRegistry;
  using engine::UIHandlers;
  ComponentRegistry::Register<SignInRewardItem>();
  ComponentRegistry::Register<SevenDayRewardPanel>();
  ComponentRegistry::Register<SevenDayReward_Panel_Activity>();
  ComponentRegistry::Register<SevenDayReward_Panel_Return>();
  UIHandlers::Register<SignInRewardItem>("OnClick", &SignInRewardItem::OnClick);
  UIHandlers::Register<SevenDayRewardPanel>("OnReceive", &SevenDayRewardPanel::OnReceive);
  UIHandlers::Register<SevenDayReward_Panel_Activity>("OnReceive", &SevenDayReward_Panel_Activity::OnReceive);
  UIHandlers::Register<SevenDayReward_Panel_Return>("OnReceive", &SevenDayReward_Panel_Return::OnReceive);
  UIHandlers::Register<SevenDayRewardPanel>("ClosePanel", &SevenDayRewardPanel::ClosePanel);
  UIHandlers::Register<SevenDayReward_Panel_Activity>("ClosePanel", &SevenDayReward_Panel_Activity::ClosePanel);
  UIHandlers::Register<SevenDayReward_Panel_Return>("ClosePanel", &SevenDayReward_Panel_Return::ClosePanel);
}
