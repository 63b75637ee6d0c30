/*
 * Fills and drives the quest screen from the account's quest manager. Opening it draws the quests
 * already held, then asks the server for fresh ones if the last query is old enough, and draws
 * again on the answer. Tab changes, query answers and claims all end in Refresh, which rebuilds
 * the shown list, the title, the dots and the counters from the manager's quests and NowType.
 * Callbacks that may come late hold a Ref to the panel and check it before use.
 */
#include "quests/screens/QuestPanel.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "hero/screens/HeadFramePanel.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/ConnectionUI.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestStaticData.h"
#include "quests/screens/QuestItem.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace {

// Holds the panel that Awake stores and OnDestroy clears; Instance reads it.
engine::Ref<QuestPanel>& Stored() {
  static engine::Ref<QuestPanel> instance;
  return instance;
}

void SetActive(const engine::Ref<engine::GameObject>& inObject, bool inActive) {
  if (engine::GameObject* go = inObject.get()) go->SetActive(inActive);
}

void SetActive(const engine::Ref<engine::Text>& inText, bool inActive) {
  if (engine::Text* text = inText.get()) text->gameObject()->SetActive(inActive);
}

std::string VersionInfo(const ::AccountManager* inRoot) {
  return inRoot && inRoot->VersionControlManager ? inRoot->VersionControlManager->VersionInfo() : std::string();
}

}  // namespace

QuestPanel* QuestPanel::Instance() { return Stored().get(); }

::AccountManager* QuestPanel::Root() {
  GameControl* game = GameControl::Existing();
  return game ? game->AccountManager.get() : nullptr;
}

::QuestManager* QuestPanel::Manager() {
  ::AccountManager* root = Root();
  return root ? root->QuestManager.get() : nullptr;
}

void QuestPanel::ShowPanel(std::function<void(QuestPanel*)> inCallback) {
  // The panel is filled before it goes to the tool bar and the caller, so the callback finds its
  // list already built. The callback also runs when there is no panel, and then gets null.
  UIPanel<QuestPanel>::ShowPanel([inCallback = std::move(inCallback)](QuestPanel* panel) {
    if (panel) {
      panel->SetData();
      if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject());
    }
    if (inCallback) inCallback(panel);
  });
}

// The order of the tests matters: a story row is placed before Days is looked at, so its Days
// value has no effect. For normal rows, Days of 1 means daily, 0 an achievement and -1 no tab.
std::optional<QuestPanel::QuestType> QuestPanel::TabOf(const QuestData& inQuest) {
  if (inQuest.Rewarded) return std::nullopt;
  const QuestStaticData* row = inQuest.QuestStaticData();
  if (!row) return std::nullopt;
  if (row->MainType == static_cast<int32_t>(QuestStaticData::MainQuestType::Drama)) return QuestType::MainDrama;
  if (row->MainType != static_cast<int32_t>(QuestStaticData::MainQuestType::Normal)) return std::nullopt;
  if (row->Days > 0) return QuestType::EveryDay;
  if (row->Days == 0) return QuestType::Normal;
  return std::nullopt;
}

// Part seconds are cut off. At 12:30:15 there are 41385 seconds left, which reads 11:29:45.
std::string QuestPanel::GetResetTimeCountdown(DateTime inNow) {
  const DateTime midnight = inNow.Date() + DateTime::Ticks(DateTime::kTicksPerDay);
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(midnight - inNow).count();
  // A whole day left reads as no time at all: the days part is not shown.
  return fmt::format("{:02}:{:02}:{:02}", left / 3600 % 24, left / 60 % 60, left % 60);
}

// The shift moves the clock before midnight is sought, so the reset falls at midnight of the
// shifted clock. With a shift of 2 hours the count would run out at 22:00 of NowTime.
std::string QuestPanel::GetResetTimeCountdown() {
  return GetResetTimeCountdown(TimeHelper::NowTime() + std::chrono::duration_cast<DateTime::Ticks>(
                                                           std::chrono::hours(QuestManager::TimeShift())));
}

void QuestPanel::Awake() { Stored() = this; }

void QuestPanel::OnDestroy() {
  // Clears the reference only if it is still this panel's, so that a panel stored later is not
  // lost.
  if (Stored().get() == this) Stored().reset();
}

void QuestPanel::Start() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance())
    bar->PanelTitleMap.emplace_back(engine::Ref<engine::GameObject>(gameObject()), LocalizationText::Get("UI_Quest_Title"));
  InstallDisplay();
  // Brings the toggles and the list in line with the starting tab. If another tab was chosen
  // before the first start, it is left alone.
  if (NowType == QuestType::MainDrama) SwitchTab(QuestType::MainDrama, DramaButton.get());
}

void QuestPanel::OnEnable() { InstallDisplay(); }

// Can be called repeatedly: once the list has a fill callback, nothing changes. Refresh calls it
// as well as Start and OnEnable, so the callback is in place before cells are refilled.
void QuestPanel::InstallDisplay() {
  engine::RecyclingScrollList* list = QuestList.get();
  if (!list || list->fillCell) return;
  const engine::Ref<QuestPanel> self(this);
  list->fillCell = [self](engine::Transform* inCell, int inIndex) {
    if (QuestPanel* panel = self.get()) panel->DisplayItem(inCell, inIndex);
  };
}

// Draws what is held at once and limits only the query. An opening at 100 seconds sets RefreshTime
// to 140; one at 139 just redraws, one at 140 queries again.
void QuestPanel::SetData() {
  Refresh();
  const float now = engine::Time::time();
  if (RefreshTime > now) return;
  RefreshTime = now + kRefreshSeconds;
  if (::QuestManager* manager = Manager()) {
    const engine::Ref<QuestPanel> self(this);
    manager->QueryAllQuest([self] {
      if (QuestPanel* panel = self.get()) panel->Refresh();
    });
  }
}

void QuestPanel::Refresh() {
  ::QuestManager* manager = Manager();
  // Cleared before the manager is looked at, so without a manager the list is empty instead of
  // stale. The entries are copies: a change to the manager's quests shows only after another
  // Refresh.
  ShowQuestDatas.clear();
  if (manager) {
    manager->SortQuests();
    for (const QuestData& quest : manager->Quests)
      if (TabOf(quest) == NowType) ShowQuestDatas.push_back(quest);
  }
  // Completed quests come first, then the higher SortValue. Rewarded quests were already dropped
  // by TabOf, so a completed one here is still unclaimed. The stable sort leaves ties in the order
  // the manager's list had.
  std::stable_sort(ShowQuestDatas.begin(), ShowQuestDatas.end(), [](const QuestData& a, const QuestData& b) {
    const bool ca = a.IsComplated(), cb = b.IsComplated();
    if (ca != cb) return ca;
    const QuestStaticData* ra = a.QuestStaticData();
    const QuestStaticData* rb = b.QuestStaticData();
    return (ra ? ra->SortValue : 0) > (rb ? rb->SortValue : 0);
  });
  if (engine::RecyclingScrollList* list = QuestList.get()) {
    InstallDisplay();
    // The count must be set before the refill, since DisplayItem is asked for cells by index into
    // the new list.
    list->totalCount = static_cast<int>(ShowQuestDatas.size());
    list->RefillCells(0);
  }
  if (engine::Text* title = Title.get()) {
    switch (NowType) {
      case QuestType::EveryDay: title->text = LocalizationText::Get("UI_Quest_Title"); break;
      case QuestType::Normal: title->text = LocalizationText::Get("UI_Achievements_Title"); break;
      case QuestType::MainDrama: title->text = LocalizationText::Get("UI_Quest_Drama"); break;
      default: title->text.clear(); break;
    }
  }
  // Only a quest of a tab can be claimed from here.
  const bool anyClaimable = manager && std::any_of(manager->Quests.begin(), manager->Quests.end(), [](const QuestData& q) {
                              return q.IsCanReceieve() && TabOf(q).has_value();
                            });
  // The mask covers the button, so it is shown when there is nothing to claim. Every tab counts
  // here, not just the open one.
  SetActive(ReceiveAllButtonMask, !anyClaimable);
  RefreshRemind();
  SetActive(ResetTime, NowType == QuestType::EveryDay);
  // The countdown loops without end, so a new one starts only when the earlier task is gone.
  // Returning to the daily tab while it still runs does not add a second.
  if (NowType == QuestType::EveryDay && m_ResetTask.expired() && isActiveAndEnabled())
    m_ResetTask = StartCoroutine(CoResetTime());
  SetActive(AchievementCount, NowType == QuestType::Normal);
  if (NowType == QuestType::Normal)
    if (engine::Text* count = AchievementCount.get()) {
      ::AccountManager* root = Root();
      const std::string version = VersionInfo(root);
      const int done = root && root->AccountData
                           ? QuestManager::ComplateAchievementCount(root->AccountData->QuestProgress, version)
                           : 0;
      count->text = LocalizationText::GetFormat("UI_Quest_AchievemntComplateCount", done,
                                                QuestStaticData::GetAllAchievementCount(version));
    }
  AssetBundleControl::ResetFont(gameObject());
}

void QuestPanel::RefreshRemind() {
  // All dots go off first and are only switched on below, so a claimed quest leaves none behind,
  // and neither does a missing manager.
  SetActive(Remind_Drama, false);
  SetActive(Remind_Quest, false);
  SetActive(Remind_Achievement, false);
  ::QuestManager* manager = Manager();
  if (!manager) return;
  for (const QuestData& quest : manager->Quests) {
    if (!quest.IsCanReceieve()) continue;
    const std::optional<QuestType> tab = TabOf(quest);
    if (tab == QuestType::EveryDay) SetActive(Remind_Quest, true);
    if (tab == QuestType::Normal) SetActive(Remind_Achievement, true);
    if (tab == QuestType::MainDrama) SetActive(Remind_Drama, true);
  }
}

engine::Task QuestPanel::CoResetTime() {
  while (true) {
    if (engine::Text* text = ResetTime.get())
      text->text = LocalizationText::Get("UI_Quest_ResetTime") + GetResetTimeCountdown();
    co_yield engine::WaitForSeconds{1};
  }
}

// Setting a toggle can call its tab handler, which would switch tabs again from inside SwitchTab.
// While the toggles are not interactable, Chooses turns those calls away, so all of them are
// locked before the first is set and released after the last.
void QuestPanel::SetToggles(const engine::Toggle* inChosen) {
  engine::Toggle* toggles[] = {DramaButton.get(), QuestButton.get(), AchievementButton.get(), RankingButton.get()};
  for (engine::Toggle* toggle : toggles)
    if (toggle) toggle->interactable = false;
  for (engine::Toggle* toggle : toggles)
    if (toggle) toggle->SetIsOn(toggle == inChosen);
  for (engine::Toggle* toggle : toggles)
    if (toggle) toggle->interactable = true;
}

void QuestPanel::SwitchTab(QuestType inType, engine::Toggle* inToggle) {
  SetActive(QuestListPanel, true);
  // Must be set before Refresh, which picks the quests, title and counters by it.
  NowType = inType;
  SetToggles(inToggle);
  Refresh();
}

namespace {

// A tab handler acts for its toggle when the toggle takes part; the group
// switching the previous toggle off calls that toggle's handler too, which
// then does nothing.
bool Chooses(const engine::Toggle* inToggle) { return !inToggle || (inToggle->interactable && inToggle->isOn()); }

}  // namespace

// Skips the Chooses test the handlers make, so the tab opens even if its toggle is off. None does
// nothing.
void QuestPanel::SelectTab(QuestType inType) {
  switch (inType) {
    case QuestType::EveryDay: SwitchTab(inType, QuestButton.get()); break;
    case QuestType::Normal: SwitchTab(inType, AchievementButton.get()); break;
    case QuestType::MainDrama: SwitchTab(inType, DramaButton.get()); break;
    default: break;
  }
}

void QuestPanel::OnEveryDayQuest() {
  // A missing toggle does not block the switch; one that is present must be on and interactable.
  if (Chooses(QuestButton.get())) SwitchTab(QuestType::EveryDay, QuestButton.get());
}
void QuestPanel::OnNormalQuest() {
  if (Chooses(AchievementButton.get())) SwitchTab(QuestType::Normal, AchievementButton.get());
}
void QuestPanel::OnDramaQuest() {
  if (Chooses(DramaButton.get())) SwitchTab(QuestType::MainDrama, DramaButton.get());
}

void QuestPanel::ReceiveAll() {
  if (IsWaitting) return;
  ::QuestManager* manager = Manager();
  if (!manager) return;
  // Blocks further claims until the answer clears it, even if the connection display does not stop
  // a second tap.
  IsWaitting = true;
  ConnectionUI::Show("");
  const engine::Ref<QuestPanel> self(this);
  manager->ComplateAllQuest([self](const std::vector<ItemData>* inItems) {
    // Hidden before the panel is checked, so the display goes away even if the screen was
    // destroyed meanwhile.
    ConnectionUI::Hide("");
    QuestPanel* panel = self.get();
    // Cleared before the failure return below, so a refused claim can be tried again.
    if (panel) panel->IsWaitting = false;
    if (!inItems) return;
    ExtraRewardUIControl::ShowPanel(LocalizationText::Get("UI_MsgBox_GetItem"), *inItems, {}, true);
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->RefreshPicFrame();
    // Asks for the quests again directly, outside the 40 second limit of SetData, so the list
    // follows the claim.
    if (::QuestManager* again = Manager())
      again->QueryAllQuest([self] {
        if (QuestPanel* shown = self.get()) shown->Refresh();
      });
  });
}

void QuestPanel::OnAchievementReward() { HeadFramePanel::ShowPanel(); }

void QuestPanel::DisplayItem(engine::Transform* inCell, int inIndex) {
  // The vector access below does not check its index, so one outside the current list is dropped
  // here.
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(ShowQuestDatas.size())) return;
  if (QuestItem* item = inCell->gameObject()->GetComponent<QuestItem>()) item->SetQuest(ShowQuestDatas[inIndex], this);
}
