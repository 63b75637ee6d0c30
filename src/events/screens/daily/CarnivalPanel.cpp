/*
 * Draws the carnival window for both variants and passes its buttons on to the login's
 * CarnivalManager. After ShowPanel delivers the window, SetData must pick the variant and fetch
 * the table and then the record, since RefreshUI draws nothing without a table. RefreshUI rebuilds
 * the quest page from the chosen day and tab, then updates the locks, reward tiers and remind
 * marks. Day and tab clicks redraw from data already held, while claims go through the manager
 * first. Callbacks hold the window through a Ref and test it, because a reply can arrive after the
 * window is gone.
 */
#include "events/screens/daily/CarnivalPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEvent.h"
#include "events/CarnivalManager.h"
#include "events/model/CarnivalData.h"
#include "events/model/EventTimeLeft.h"
#include "events/screens/rewards/AddGoldRewardScreens.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "quests/model/QuestStaticData.h"
#include "quests/screens/QuestItem.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"

#include <optional>
#include <string>

namespace {

// Gives an empty string while there is no login or account data, so the drop preview can be asked
// for at any time.
std::string VersionInfo() {
  const ::AccountManager* root = AddGoldRewardScreens::Root();
  return root && root->AccountData ? root->AccountData->VersionControlInfo : std::string();
}

// Without a top canvas the callback still runs, with null, so a caller waiting for the window gets
// an answer. The close handler is attached before the callback runs, so a callback that closes the
// window at once still triggers it.
template <class T>
void Show(std::function<void(CarnivalPanel*)> inCallback, std::function<void()> inClose) {
  CanvasControl* canvas = CanvasControl::TopCanva();
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->ShowPanelAsync<T>(std::string(T::Name), [inCallback, inClose](T* inPanel) {
    if (inPanel && inClose) inPanel->onClose = inClose;
    if (inCallback) inCallback(inPanel);
  });
}

// The strings are the handler names looked up for the buttons, so renaming a method must leave its
// string alone. Both variants register the same set, each under its own type.
template <class T>
void RegisterHandlers() {
  using engine::UIHandlers;
  engine::ComponentRegistry::Register<T>();
  UIHandlers::Register<T>("OnDay_1", &T::OnDay_1);
  UIHandlers::Register<T>("OnDay_2", &T::OnDay_2);
  UIHandlers::Register<T>("OnDay_3", &T::OnDay_3);
  UIHandlers::Register<T>("OnDay_4", &T::OnDay_4);
  UIHandlers::Register<T>("OnDay_5", &T::OnDay_5);
  UIHandlers::Register<T>("OnTab_1", &T::OnTab_1);
  UIHandlers::Register<T>("OnTab_2", &T::OnTab_2);
  UIHandlers::Register<T>("OnTab_3", &T::OnTab_3);
  UIHandlers::Register<T>("OnTab_4", &T::OnTab_4);
  UIHandlers::Register<T>("OnRecieveFianlReward", &T::OnRecieveFianlReward);
  UIHandlers::Register<T>("OnClose", &T::OnClose);
}

}  // namespace

CarnivalManager* CarnivalPanel::Manager() {
  ::AccountManager* root = AddGoldRewardScreens::Root();
  return root ? root->CarnivalManager.get() : nullptr;
}

// Deactivating the object leads to OnDisable, which refreshes the lobby marks and runs onClose.
void CarnivalPanel::OnClose() { gameObject()->SetActive(false); }

void CarnivalPanel::RegisterTypes() {
  RegisterHandlers<CarnivalPanel_NewAccount>();
  RegisterHandlers<CarnivalPanel_Activity>();
}

void CarnivalPanel::ShowPanel(bool IsNewAccount, std::function<void(CarnivalPanel*)> inCallback,
                              std::function<void()> inClose) {
  if (IsNewAccount)
    Show<CarnivalPanel_NewAccount>(std::move(inCallback), std::move(inClose));
  else
    Show<CarnivalPanel_Activity>(std::move(inCallback), std::move(inClose));
}

// The pointer is borrowed from the manager, so fetch it again for each use instead of storing it.
// Null means there is nothing to draw yet.
CarnivalTable* CarnivalPanel::Table() const {
  CarnivalManager* manager = Manager();
  return manager ? manager->Table(_IsNewAccount).get() : nullptr;
}

// The variant is stored first because Table, RefreshUI and the claims all read it. The queries run
// in sequence: the record is asked for only once a table has arrived, and a missing table leaves
// the window as it was.
void CarnivalPanel::SetData(bool IsNewAccount) {
  _IsNewAccount = IsNewAccount;
  CarnivalManager* manager = Manager();
  if (!manager) return;
  const engine::Ref<CarnivalPanel> self(this);
  manager->QueryTable(IsNewAccount, [self, manager, IsNewAccount](std::shared_ptr<CarnivalTable> inTable) {
    if (!self || !inTable) return;
    // A failed record query leaves the last real record in place: the
    // window is drawn either way.
    manager->QueryRecord(IsNewAccount, [self](std::shared_ptr<CarnivalRecord>) {
      if (self) self->RefreshUI();
    });
  });
}

void CarnivalPanel::RefreshUI() {
  CarnivalManager* manager = Manager();
  const CarnivalTable* table = Table();
  if (!manager || !table) return;
  const int days = CarnivalManager::DaysSinceStart(*table);
  // A lock shows while fewer days have passed than the slot's index. On the start day days is 0,
  // so slot 0 is open and slots 1 to 4 are locked; at 4 all five are open.
  for (std::size_t i = 0; i < DayLockObjects.size(); ++i)
    EngineHelper::SetActivity(DayLockObjects[i].get(), days < static_cast<int>(i));

  // Set once per window. The closure reads the quest list when a cell is filled, so later
  // refreshes need no new one.
  if (LoopScrollRect && !LoopScrollRect->fillCell) {
    const engine::Ref<CarnivalPanel> self(this);
    LoopScrollRect->fillCell = [self](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayItem(inCell, inIndex);
    };
  }

  std::vector<QuestData> claimable, open, claimed;
  for (const QuestData& quest : manager->Quests(_IsNewAccount)) {
    const CarnivalQuestStaticData* row = CarnivalManager::CarnivalRow(quest);
    if (!row || row->Day != static_cast<int>(_NowCarnivalDay)) continue;
    // Labels are set before the tab filter below, so the day's other tabs get their names too. Tab
    // numbers start at 1 and the list at 0, and a number outside the list is skipped.
    if (row->Tab >= 1 && static_cast<std::size_t>(row->Tab) <= TabTextList.size())
      EngineHelper::SetTextValue(TabTextList[static_cast<std::size_t>(row->Tab - 1)].get(),
                                 LocalizationText::Get(row->ToogleName));
    if (row->Tab != static_cast<int>(_NowCarnivalTab)) continue;
    // Rewarded is tested first because a claimed quest can also count as complete; the other order
    // would put it back among the claimable ones.
    if (quest.Rewarded)
      claimed.push_back(quest);
    else if (quest.IsComplated())
      claimable.push_back(quest);
    else
      open.push_back(quest);
  }
  // Claimable quests lead, open ones follow and claimed ones come last, each group keeping the
  // manager's order.
  _ShowQuestDataList = std::move(claimable);
  _ShowQuestDataList.insert(_ShowQuestDataList.end(), open.begin(), open.end());
  _ShowQuestDataList.insert(_ShowQuestDataList.end(), claimed.begin(), claimed.end());

  const std::shared_ptr<CarnivalRecord>& record = manager->Record(_IsNewAccount);
  EngineHelper::SetActivity(RewardedObject.get(), record && record->IsRewarded);
  ProcessRewardShow(*table);
  RefreshRemind();
}

void CarnivalPanel::ProcessRewardShow(const CarnivalTable& inTable) {
  if (LoopScrollRect) {
    // The count has to be set before the refill, which starts again from the first row.
    LoopScrollRect->totalCount = static_cast<int>(_ShowQuestDataList.size());
    LoopScrollRect->RefillCells(0);
  }
  const std::string& version = inTable.QuestVersionID;
  // Progress is counted from the account's finished-quest bits, not from the quest list on the
  // page, so it covers all days and tabs of this table's quest version.
  BaseBitData finished;
  if (::AccountManager* root = AddGoldRewardScreens::Root(); root && root->AccountData)
    finished.SetBitString(root->AccountData->QuestProgress.Progress);
  const auto quests = CarnivalQuestStaticData::GetAllQuestStaticData(version);
  int n = 0;
  for (const ::QuestStaticData* quest : quests)
    if (finished.IsContainIndex(quest->ID)) ++n;
  const int m = static_cast<int>(quests.size());

  EngineHelper::SetTextValue(MainPanelComplateText.get(), "x100");
  EngineHelper::SetTextValue(ComplateText.get(), std::to_string(n) + "%");
  if (ComplateBar) ComplateBar->fillAmount = m == 0 ? 0.0f : static_cast<float>(n) / static_cast<float>(m);

  // Below the first tier there is no reward yet, so the tier for 100 is previewed with count 0.
  // With tiers at 1, 3 and 5, zero finished quests show the tier 5 item as x0, while four show the
  // tier 3 item.
  std::string drop = CarnivalRewardStaticData::GetReward(version, n);
  bool empty = false;
  if (drop.empty()) {
    drop = CarnivalRewardStaticData::GetReward(version, 100);
    empty = true;
  }
  // Null when the version has no tiers, which displays as 0. At the top tier the last one is still
  // returned, so five of five shows 5 again.
  const CarnivalRewardStaticData* next = CarnivalRewardStaticData::GetNextReward(version, n);
  EngineHelper::SetTextValue(ComplateText_Now.get(), LocalizationText::GetFormat("UI_Carnival_ProgressNow", n));
  EngineHelper::SetTextValue(ComplateText_Next.get(),
                             LocalizationText::GetFormat("UI_Carnival_ProgressNext", next ? next->ComplateCount : 0));
  for (ItemIconControl* icon : {MainPanelRewardIcon.get(), MainRewardIcon.get(), NowRewardIcon.get()}) {
    ProcessRewardIcon(icon, drop, empty);
    // Must follow ProcessRewardIcon, which switches the count back on. Only the next-tier icon
    // keeps it visible.
    if (icon) icon->ShowHideItemCount(false);
  }
  ProcessRewardIcon(NextRewardIcon.get(), next ? next->Drop : std::string(), false);
}

// The loop ends after its first entry, whether or not that item has a static row. An unknown item
// therefore clears the icon instead of falling through to the next drop.
void CarnivalPanel::ProcessRewardIcon(ItemIconControl* inIcon, const std::string& inDropID, bool isEmpty) {
  std::optional<ItemData> item;
  for (const auto& [itemID, count] : DropManagerStaticData::GetShowItemDrops(inDropID, VersionInfo())) {
    if (const ::ItemStaticData* row = ::ItemStaticData::GetStaticData(itemID)) {
      item.emplace(row);
      item->Count = isEmpty ? 0 : count;
      EngineHelper::SetTextValue(RewardName.get(), item->Name());
    }
    break;
  }
  if (!inIcon) return;
  inIcon->SetItemData(item ? &*item : nullptr);
  inIcon->ShowHideItemCount(true);
}

// All marks are switched off first, so a quest that was claimed since the last pass loses its
// mark, and they stay off when no table is held.
void CarnivalPanel::RefreshRemind() {
  for (const auto& objects : {&DayRemindObjects, &TabRemindObjects})
    for (const engine::Ref<engine::GameObject>& object : *objects) EngineHelper::SetActivity(object.get(), false);
  CarnivalManager* manager = Manager();
  const CarnivalTable* table = Table();
  if (!manager || !table) return;
  const int days = CarnivalManager::DaysSinceStart(*table);
  for (const QuestData& quest : manager->Quests(_IsNewAccount)) {
    // The day count is passed in so that quests of days still locked light nothing.
    if (!CarnivalManager::IsRemindQuest(quest, days)) continue;
    const CarnivalQuestStaticData* row = CarnivalManager::CarnivalRow(quest);
    if (row->Day >= 1 && static_cast<std::size_t>(row->Day) <= DayRemindObjects.size())
      EngineHelper::SetActivity(DayRemindObjects[static_cast<std::size_t>(row->Day - 1)].get(), true);
    // Day marks cover the whole event, but tab marks describe the selected day only. A claimable
    // quest on day 3 lights its tab once day 3 is chosen.
    if (row->Day == static_cast<int>(_NowCarnivalDay) && row->Tab >= 1 &&
        static_cast<std::size_t>(row->Tab) <= TabRemindObjects.size())
      EngineHelper::SetActivity(TabRemindObjects[static_cast<std::size_t>(row->Tab - 1)].get(), true);
  }
}

void CarnivalPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || static_cast<std::size_t>(inIndex) >= _ShowQuestDataList.size()) return;
  QuestItem* row = inCell->gameObject()->GetComponent<QuestItem>();
  if (!row) return;
  row->SetQuest(_ShowQuestDataList[static_cast<std::size_t>(inIndex)], nullptr);
  const engine::Ref<CarnivalPanel> self(this);
  row->OnReceiveAction = [self](const QuestData& inQuest) {
    if (self) self->OnReceiveSingle(inQuest);
  };
}

// The claimed quest itself is not needed: the page is rebuilt from the manager's quests once the
// table is at hand, which moves the quest to the end.
void CarnivalPanel::OnReceiveSingle(const QuestData&) {
  CarnivalManager* manager = Manager();
  if (!manager) return;
  const engine::Ref<CarnivalPanel> self(this);
  manager->QueryTable(_IsNewAccount, [self](std::shared_ptr<CarnivalTable> inTable) {
    if (self && inTable) self->RefreshUI();
  });
}

// Redraws without a server query and keeps the selected tab.
void CarnivalPanel::SelectDay(CarnivalDay inDay) {
  _NowCarnivalDay = inDay;
  RefreshUI();
}

void CarnivalPanel::SelectTab(CarnivalTab inTab) {
  _NowCarnivalTab = inTab;
  RefreshUI();
}

// Nothing is sent unless the player answers Yes. The manager is fetched again at that point, since
// the login may have changed while the box was open.
void CarnivalPanel::OnRecieveFianlReward() {
  const engine::Ref<CarnivalPanel> self(this);
  // Copied now, so the claim goes to the variant the player was asked about.
  const bool newAccount = _IsNewAccount;
  MessageBoxControl::CheckMessage(
      LocalizationText::Get("UI_MsgBox_Confirm"), LocalizationText::Get("UI_Carnival_FinalRewardCheck"),
      [self, newAccount](MessageBoxControl::eMessageBoxResult inResult) {
        CarnivalManager* manager = Manager();
        if (inResult != MessageBoxControl::eMessageBoxResult::Yes || !manager) return;
        manager->Receive(newAccount, [self](const std::vector<ItemData>* inItems) {
          if (!inItems) return;
          // The rewards are shown even if the window has gone in the meantime; only the redraw
          // needs it.
          AddGoldRewardScreens::ShowRewards(*inItems);
          if (self) self->RefreshUI();
        });
      });
}

// Recomputes the countdown from the table's end time on each frame, so it needs no state of its
// own. Until a table is held the texts stay untouched.
void CarnivalPanel::Update() {
  const CarnivalTable* table = Table();
  if (!table) return;
  AddGoldRewardScreens::ShowTimeLeft(EventTimeLeft::Until(table->EndTime, TimeHelper::NowTime()), DayText.get(),
                                     HourText.get(), MinText.get(), SecText.get());
}

// Runs however the window is hidden, not just through its close button. Both variants' lobby marks
// are refreshed, whichever one was open.
void CarnivalPanel::OnDisable() {
  if (LobbyMainUIControl* lobby = AddGoldRewardScreens::Lobby()) {
    lobby->RefreshRemind_CarnivalNewAccount();
    lobby->RefreshRemind_Carnival();
  }
  if (onClose) onClose();
}
