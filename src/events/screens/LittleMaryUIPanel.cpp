/*
 * Runs the slot-machine window: it loads the board, sends a play, moves the light to the cell the
 * server named and then shows the winnings. SetData asks for the table first and for the record
 * after it, because the costs shown need both. A play goes from ProcessStart through the manager's
 * answer to ProcessShowRandom, which ends in ShowRewardUI. Two flags keep these paths apart:
 * _IsPlaying holds back a new play, a pool reset and the close button, while _IsRefreshing holds
 * back a second load. Update runs the countdowns and reloads a board whose refresh time has
 * passed.
 */
#include "events/screens/LittleMaryUIPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEvent.h"
#include "events/LittleMaryManager.h"
#include "events/model/BusinessActivityRules.h"
#include "events/model/EventTimeLeft.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/StringFormat.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/DropListPanel.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <fmt/format.h>

#include <string>

namespace {

constexpr engine::Color kNameColor{1.0f, 0.88f, 0.34f};
constexpr engine::Color kGoldColor{0.44f, 0.92f, 1.0f};
// A board whose refresh time has passed is asked again at most this often.
constexpr float kRequeryGap = 5.0f;

// Null while the account root or its manager is missing. It is looked up afresh in each method and
// callback, so no pointer is kept across a server call.
LittleMaryManager* Manager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->LittleMaryManager.get() : nullptr;
}


// The ID and count are written after construction, so the item carries exactly what the caller
// asked for, whatever the static row supplied.
ItemData CellItem(std::string_view inItemID, int inCount) {
  ItemData item(ItemStaticData::GetStaticData(inItemID));
  item._StaticID = std::string(inItemID);
  item.Count = inCount;
  return item;
}

void ShowTooFewDiamonds() {
  const ItemStaticData* gold = ItemStaticData::GetStaticData(ItemStaticData::GoldItemID);
  MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                 LocalizationText::GetFormat("UI_MsgBox_DKPNotEnough", gold ? gold->ItemName() : ""));
}

}  // namespace

// The name goes through MarkupText::Plain before the colour tag is put around it. In the other
// order the window's own tag would go through Plain as well.
std::string LittleMaryUIPanel::RecordLine(const RewardRecordMsg& inRecord) {
  return LocalizationText::GetFormat("UI_LuckyCatRecordMsg",
                                     EngineHelper::AddColorTag(MarkupText::Plain(inRecord.Name), kNameColor),
                                     EngineHelper::AddColorTag(std::to_string(inRecord.GetGold), kGoldColor));
}

// Registers the shop panel together with the window that opens it. Handlers are registered under
// strings, so renaming a method does not rename its entry.
void LittleMaryUIPanel::RegisterTypes() {
  engine::ComponentRegistry::Register<LittleMaryUIPanel>();
  using engine::UIHandlers;
  UIHandlers::Register<LittleMaryUIPanel>("OnStart", &LittleMaryUIPanel::OnStart);
  UIHandlers::Register<LittleMaryUIPanel>("OnStart_10", &LittleMaryUIPanel::OnStart_10);
  UIHandlers::Register<LittleMaryUIPanel>("OnRefeshRewardPool", &LittleMaryUIPanel::OnRefeshRewardPool);
  UIHandlers::Register<LittleMaryUIPanel>("OnClose", &LittleMaryUIPanel::OnClose);
  UIHandlers::Register<LittleMaryUIPanel>("OnShowDropRate", &LittleMaryUIPanel::OnShowDropRate);
  UIHandlers::Register<LittleMaryUIPanel>("OnOpenShop", &LittleMaryUIPanel::OnOpenShop);
  engine::ComponentRegistry::Register<LittleMaryShopPanel>();
  UIHandlers::Register<LittleMaryShopPanel>("OnResetShop", &LittleMaryShopPanel::OnResetShop);
  UIHandlers::Register<LittleMaryShopPanel>("OnClose", &LittleMaryShopPanel::OnClose);
}

// Fills the list once, in child order, and leaves it alone afterwards. That order matters: pool
// entries and the cell numbers of a play are both used as indexes into this list. Children without
// an ItemIconControl are skipped and take no index.
void LittleMaryUIPanel::CollectCells() {
  if (!LittleMaryItems.empty() || !ItemIconListAnchor) return;
  engine::Transform* anchor = ItemIconListAnchor->transform();
  for (int i = 0; i < anchor->childCount(); ++i)
    if (ItemIconControl* icon = anchor->GetChild(i)->gameObject()->GetComponent<ItemIconControl>())
      LittleMaryItems.emplace_back(icon);
}

void LittleMaryUIPanel::ShowNowGold(int inGold) {
  EngineHelper::SetTextValue(NowGold.get(), LocalizationText::GetFormat("UI_GodOfWealth_NowDiamond", inGold));
}

// A call during a running load is dropped. The flag goes up only after the manager is found;
// raised earlier, it would stay up with no answer coming to lower it.
void LittleMaryUIPanel::SetData() {
  if (_IsRefreshing) return;
  CollectCells();
  RefreshScore();
  LittleMaryManager* manager = Manager();
  if (!manager) return;
  _IsRefreshing = true;
  ShowNowGold(AddGoldRewardScreens::Gold());
  // The answer may arrive after the window is gone, so the callback holds a Ref and tests it
  // first. The flag is lowered before the table is checked, so a failed load can be tried again.
  manager->QueryTable([self = engine::Ref<LittleMaryUIPanel>(this)](std::shared_ptr<::LittleMaryTable> inTable) {
    if (!self) return;
    self->_IsRefreshing = false;
    if (!inTable) return;
    BusinessActivityRules::SetSeen(VersionControlManager::LittleMaryVersionID_1, inTable->EndTime);
    // Without a winner the line is emptied, rather than showing a sentence with no name in it.
    EngineHelper::SetTextValue(self->LastGoldRewardText.get(), inTable->LastBestRewardPlayer.Name.empty()
                                                                   ? std::string()
                                                                   : RecordLine(inTable->LastBestRewardPlayer));
    self->ProcessMessage(inTable->GoldRewardPlayer);
    EngineHelper::SetTextValue(self->RefreshCostText.get(), std::to_string(inTable->ResetGold));
    EngineHelper::SetTextValue(self->RewardPoolGoldText.get(), std::to_string(inTable->TotalGold));
    self->RefreshBigRewardIcon();
    LittleMaryManager* current = Manager();
    if (!current) return;
    // Asked for only once the table is there, since ShowRecordTexts works out the costs from the
    // table's prices and the record's play count. If this query fails, the board and the cost
    // texts keep their previous content.
    current->QueryRecord([self](std::shared_ptr<::LittleMaryRecord> inRecord) {
      if (!self || !inRecord) return;
      self->ShowRecordTexts();
      self->RefreshRewardPool();
    });
  });
}

// Shows what the next play costs and earns. The costs come from the same PlayCost rule that
// ProcessStart checks against the balance, so the price on the button and the price required
// agree. The free mark is up only while today's play count is 0.
void LittleMaryUIPanel::ShowRecordTexts() {
  const LittleMaryManager* manager = Manager();
  if (!manager || !manager->LittleMaryTable || !manager->LittleMaryRecord) return;
  const ::LittleMaryTable& table = *manager->LittleMaryTable;
  const int today = manager->LittleMaryRecord->TodayPlayTimes;
  EngineHelper::SetActivity(FreeButton.get(), today == 0);
  EngineHelper::SetTextValue(PlayCostText.get(), std::to_string(LittleMaryRules::PlayCost(today, table.PlayGold, false)));
  EngineHelper::SetTextValue(Play10CostText.get(), std::to_string(LittleMaryRules::PlayCost(today, table.PlayGold, true)));
  EngineHelper::SetTextValue(RewardPoolGoldText.get(), std::to_string(table.TotalGold));
  EngineHelper::SetTextValue(
      NextPlayGetScoreText.get(),
      LocalizationText::GetFormat("UI_LittleMary_NextGetScore", LittleMaryRules::NextPlayScore(table.PlayScore, today)));
}

void LittleMaryUIPanel::RefreshScore() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  const int score = root && root->ItemManager ? root->ItemManager->GetItemCount(ItemStaticData::LittleMaryScoreItemID) : 0;
  EngineHelper::SetTextValue(ScoreText.get(), std::to_string(score));
}

// Pairs cells and pool entries by index up to the shorter of the two, so cells beyond the pool
// keep their old item. The jackpot cell has no fixed amount to show: it gets count 0 and its
// number is hidden.
void LittleMaryUIPanel::RefreshRewardPool() {
  const LittleMaryManager* manager = Manager();
  if (!manager || !manager->LittleMaryRecord) return;
  CollectCells();
  const auto& pool = manager->LittleMaryRecord->PoolItemDatas;
  for (std::size_t i = 0; i < LittleMaryItems.size() && i < pool.size(); ++i) {
    ItemIconControl* cell = LittleMaryItems[i].get();
    if (!cell) continue;
    const bool jackpot = pool[i].ItemID == LittleMaryManager::GoldPoolRewardID;
    cell->SetItemData(CellItem(pool[i].ItemID, jackpot ? 0 : pool[i].Count));
    cell->ShowHideItemCount(!jackpot);
  }
}

// Walks the active shop rows and keeps the dearest one whose item is known. A product from the
// account names the item, with the row's first listed item standing in when that name is empty.
// Without a product, a row that needs a drop is passed over, and any other row offers its first
// listed item.
void LittleMaryUIPanel::RefreshBigRewardIcon() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  if (!root || !root->AccountData) return;
  std::string bestItem;
  int bestPrice = 0;
  bool found = false;
  for (const NewStoreStaticData* row : LittleMaryShopPanel::ActiveRows()) {
    std::string itemID;
    if (const NewStoreProduct* product = root->AccountData->GetStoreProduct(row->ID)) {
      itemID = product->ItemID;
      if (itemID.empty() && !row->ItemIDList().empty()) itemID = row->ItemIDList().front();
    } else if (!row->NeedDrop() && !row->ItemIDList().empty()) {
      itemID = row->ItemIDList().front();
    } else {
      continue;
    }
    // The strict comparison keeps the earlier row on ties: prices 50, 80, 80 pick the second row.
    // The found flag lets the first usable row in even at price 0, which would not beat the
    // starting value.
    if (!found || row->Price > bestPrice) {
      found = true;
      bestPrice = row->Price;
      bestItem = itemID;
    }
  }
  if (found && BigRewardItemIcon) BigRewardItemIcon->SetItemData(CellItem(bestItem, 1));
}

// Rebuilds the whole text from the given records, one line each, so an empty list clears it.
void LittleMaryUIPanel::ProcessMessage(const std::vector<RewardRecordMsg>& inMessages) {
  std::string text;
  for (const RewardRecordMsg& record : inMessages) text += RecordLine(record) + "\n";
  EngineHelper::SetTextValue(GoldRewardText.get(), text);
}

// Lights one cell, darkens the others and remembers the position for the next step. An index past
// the end wraps round, so with 20 cells a step from 19 asks for 20 and lands on 0. This lets the
// spin simply add 1 each time. With no cells the stored position is left as it is.
void LittleMaryUIPanel::SetSelect(int inIndex) {
  const int count = static_cast<int>(LittleMaryItems.size());
  if (count == 0) return;
  if (inIndex >= count) inIndex %= count;
  for (int i = 0; i < count; ++i)
    if (ItemIconControl* cell = LittleMaryItems[static_cast<std::size_t>(i)].get())
      EngineHelper::SetActivity(cell->Select.get(), i == inIndex);
  _NowSelectIndex = inIndex;
  if (Sound_OnMove)
    if (SoundControl* sound = SoundControl::Existing()) sound->PlaySound(Sound_OnMove, gameObject());
}

void LittleMaryUIPanel::SetButtons(bool inInteractable) {
  if (StartButton) StartButton->interactable = inInteractable;
  if (StartButton10) StartButton10->interactable = inInteractable;
}

// Starts one play or ten after checking that the balance covers the cost; a balance equal to the
// cost is enough. The buttons and the flag are locked before the request goes out, so a second
// press cannot send another play while the first is unanswered.
void LittleMaryUIPanel::ProcessStart(bool inIsTenPlay) {
  LittleMaryManager* manager = Manager();
  if (_IsPlaying || !manager || !manager->LittleMaryTable || !manager->LittleMaryRecord) return;
  const int cost = LittleMaryRules::PlayCost(manager->LittleMaryRecord->TodayPlayTimes,
                                             manager->LittleMaryTable->PlayGold, inIsTenPlay);
  const int gold = AddGoldRewardScreens::Gold();
  if (gold < cost) {
    ShowTooFewDiamonds();
    return;
  }
  SetButtons(false);
  _IsPlaying = true;
  if (!inIsTenPlay) ShowNowGold(gold - cost);
  // What the balance would be if the play won no diamonds. ShowRewardUI later takes the difference
  // to the real balance as the win.
  const int expected = gold - cost;
  manager->LittleMary(inIsTenPlay ? 10 : 1, [self = engine::Ref<LittleMaryUIPanel>(this), expected](const std::vector<int>* inCells) {
    if (!self) return;
    if (!inCells || inCells->empty()) {
      // Nothing was played: the buttons come back and the balance shows
      // what the account still holds.
      self->_IsPlaying = false;
      self->SetButtons(true);
      self->ShowNowGold(AddGoldRewardScreens::Gold());
      return;
    }
    self->RefreshScore();
    // The cell list is passed by value, because the task goes on over many frames after this
    // callback and its pointer are done.
    self->StartCoroutine(self->ProcessShowRandom(*inCells, expected));
    if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_LittleMary();
  });
}

// Plays the light for a single play, then unlocks the window and shows the result. Ten plays have
// no single target cell, so they just wait one second, as does a window without cells. The light
// starts from where the last spin left it.
engine::Task LittleMaryUIPanel::ProcessShowRandom(std::vector<int> inCells, int inExpectedGold) {
  const int count = static_cast<int>(LittleMaryItems.size());
  if (inCells.size() > 1 || count == 0) {
    co_yield engine::WaitForSeconds{1.0f};
  } else {
    const int target = inCells.front();
    _NowSpeed = _SpeedStart;
    float runTime = 0;
    // Full speed for about two seconds: at the default 20 cells per second each step adds 0.05,
    // which makes about 40 steps.
    do {
      runTime += 1.0f / _NowSpeed;
      SetSelect(_NowSelectIndex + 1);
      co_yield engine::WaitForSeconds{1.0f / _NowSpeed};
    } while (runTime < 2.0f);
    // Braking starts six cells past the target, so the light covers nearly a whole round while
    // slowing. With 24 cells and target 3 it starts at 9 and takes 18 steps, through 23 and 0, to
    // reach 3.
    const int slowFrom = (target + 6) % count;
    while (_NowSelectIndex != slowFrom) {
      SetSelect(_NowSelectIndex + 1);
      co_yield engine::WaitForSeconds{1.0f / _NowSpeed};
    }
    while (_NowSelectIndex != target) {
      // Each step closes 30 percent of the gap to the end speed. With the defaults 20 becomes
      // 14.3, then 10.31, nearing 1 without falling below it, so the waits grow longer towards the
      // target.
      _NowSpeed = _NowSpeed + (_SpeedEnd - _NowSpeed) * 0.3f;
      engine::Log::Info("Speed : " + StringFormat::ToString(_NowSpeed));
      co_yield engine::WaitForSeconds{1.0f / _NowSpeed};
      SetSelect(_NowSelectIndex + 1);
    }
    co_yield engine::WaitForSeconds{1.0f};
  }
  // Costs, jackpot and winners are redrawn only here, after the light has stopped, although the
  // answer came before the spin began.
  SetButtons(true);
  _IsPlaying = false;
  ShowRecordTexts();
  ShowRewardUI(inCells, inExpectedGold);
  if (const LittleMaryManager* manager = Manager(); manager && manager->LittleMaryTable)
    ProcessMessage(manager->LittleMaryTable->GoldRewardPlayer);
}

// Lists the items of the cells that were hit, each cloned from its cell. A cell hit twice is
// listed twice, and an index outside the board is skipped.
void LittleMaryUIPanel::ShowRewardUI(const std::vector<int>& inCells, int inExpectedGold) {
  std::vector<ItemData> items;
  for (int index : inCells) {
    if (index < 0 || static_cast<std::size_t>(index) >= LittleMaryItems.size()) continue;
    const ItemIconControl* cell = LittleMaryItems[static_cast<std::size_t>(index)].get();
    if (cell && cell->ItemData()) items.push_back(cell->ItemData()->Clone());
  }
  const int gold = AddGoldRewardScreens::Gold();
  // Diamonds are found by comparison: with 100 before the play, a cost of 20 and 130 now, the
  // expected 80 leaves 50 to list. No row is added when the balance is not above the expected one.
  if (gold > inExpectedGold) items.push_back(CellItem(ItemStaticData::GoldItemID, gold - inExpectedGold));
  ShowNowGold(gold);
  ExtraRewardUIControl::ShowPanel(LocalizationText::Get("UI_MsgBox_GetItem"), items, {}, false);
}

// Pays for a new pool. It is ignored during a load or a spin, since it would change the cells in
// use.
void LittleMaryUIPanel::OnRefeshRewardPool() {
  LittleMaryManager* manager = Manager();
  if (_IsRefreshing || _IsPlaying || !manager || !manager->LittleMaryTable || !manager->LittleMaryRecord) return;
  if (AddGoldRewardScreens::Gold() < manager->LittleMaryTable->ResetGold) {
    ShowTooFewDiamonds();
    return;
  }
  // The callback brings no result, so the texts and cells are redrawn from whatever the manager
  // and the account hold by then.
  manager->ResetRewardPool([self = engine::Ref<LittleMaryUIPanel>(this)] {
    if (!self) return;
    self->RefreshScore();
    if (const LittleMaryManager* current = Manager(); current && current->LittleMaryTable)
      self->ProcessMessage(current->LittleMaryTable->GoldRewardPlayer);
    self->ShowNowGold(AddGoldRewardScreens::Gold());
    self->RefreshRewardPool();
  });
}

// The button does nothing during a spin; the end of the event, handled in Update, closes the
// window regardless.
void LittleMaryUIPanel::OnClose() {
  if (!_IsPlaying) ClosePanel();
}

void LittleMaryUIPanel::OnOpenShop() {
  if (!ShopPanel) return;
  ShopPanel->gameObject()->SetActive(true);
  ShopPanel->OnSetData();
}

void LittleMaryUIPanel::OnShowDropRate() {
  const std::string dropID = PublicVariableStaticData::LittleMaryDropRateID();
  DropListPanel::ShowPanel([dropID](DropListPanel* inPanel) {
    if (inPanel) inPanel->SetData(dropID);
  });
}

// A window hidden during a spin or a load may still have its flags raised. Clearing them on each
// show keeps it from coming back locked.
void LittleMaryUIPanel::OnEnable() {
  _IsPlaying = false;
  _IsRefreshing = false;
  SetButtons(true);
}

void LittleMaryUIPanel::OnDisable() {
  if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) lobby->RefreshRemind_LittleMary();
  if (onClose) onClose();
}

void LittleMaryUIPanel::Update() {
  const LittleMaryManager* manager = Manager();
  if (!manager) return;
  const DateTime now = TimeHelper::NowTime();
  if (manager->LittleMaryTable) {
    const EventTimeLeft left = EventTimeLeft::Until(manager->LittleMaryTable->EndTime, now);
    // Once the event is over the window closes itself, and the rest of the frame is skipped.
    if (left.Sec < 0) {
      ClosePanel();
      return;
    }
    AddGoldRewardScreens::ShowTimeLeft(left, EndTimeText_Day.get(), EndTimeText_Hour.get(), EndTimeText_Min.get(),
                                       EndTimeText_Sec.get());
  }
  if (manager->LittleMaryRecord) {
    const DateTime refresh = manager->LittleMaryRecord->NextRefreshDropTime;
    // The division drops fractions towards zero, so the value turns negative only when a full
    // second has passed since the refresh time. A remainder of 125 seconds is shown as 2 and 05.
    const int64_t seconds = (refresh - now).count() / DateTime::kTicksPerSecond;
    EngineHelper::SetTextValue(NextRefreshTimeText.get(),
                               LocalizationText::GetFormat("UI_Store_NextRefresh", seconds / 60 % 60,
                                                           fmt::format("{:02}", seconds % 60)));
    // A server whose board keeps a past refresh time is not asked every
    // frame: once per refresh time, and never twice within a few seconds.
    const float realNow = engine::Time::realtimeSinceStartup();
    if (seconds < 0 && !_IsRefreshing && refresh != _RequeriedFor && realNow - _LastRequery >= kRequeryGap) {
      // Noted before the load and whatever its outcome, so a failed load is not repeated here for
      // the same refresh time. A new time that is already past still has to wait out the gap.
      _RequeriedFor = refresh;
      _LastRequery = realNow;
      SetData();
    }
  }
}
