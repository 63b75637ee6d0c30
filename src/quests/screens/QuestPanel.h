#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "foundation/ui/UIPanel.h"
#include "quests/model/QuestData.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
class QuestManager;

// The lobby's quest screen: the held quests in three tabs (daily quests,
// achievements, story quests), a reminder dot per tab with something to
// claim, the receive-all button, the achievement count and the time to the
// daily reset. Rows are QuestItem cells of the recycling list.
//
// One per lobby scene, cached by the panel registry: the tab, the query
// limit and the shown list last between openings and go with the scene.
// Main thread only.
class QuestPanel : public UIPanel<QuestPanel> {
 public:
  static constexpr std::string_view kTypeName = "QuestPanel";
  static constexpr std::string_view Name = "UI/Quest/Quest";
  // Seconds of game running time between two quest queries.
  static constexpr float kRefreshSeconds = 40;

  enum class QuestType : int32_t { None = 0, EveryDay = 1, Normal = 2, MainDrama = 3 };

  // The panel from its first start; null before.
  static QuestPanel* Instance();
  // Opens the screen on the tool bar's history and hands it over; null when
  // it cannot be had.
  static void ShowPanel(std::function<void(QuestPanel*)> inCallback);

  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> ResetTime;
  engine::Ref<engine::Text> AchievementCount;
  engine::Ref<engine::GameObject> Remind_Drama;
  engine::Ref<engine::GameObject> Remind_Quest;
  engine::Ref<engine::GameObject> Remind_Achievement;
  engine::Ref<engine::GameObject> ReceiveAllButtonMask;
  engine::Ref<engine::RecyclingScrollList> QuestList;
  engine::Ref<engine::GameObject> QuestListPanel;
  engine::Ref<engine::Toggle> DramaButton;
  engine::Ref<engine::Toggle> QuestButton;
  engine::Ref<engine::Toggle> AchievementButton;
  engine::Ref<engine::Toggle> RankingButton;

  QuestType NowType = QuestType::MainDrama;
  std::vector<QuestData> ShowQuestDatas;
  float RefreshTime = 0;
  bool IsWaitting = false;

  // The tab a held quest shows in; none for a rewarded quest, a quest
  // without a table row or one of no tab.
  static std::optional<QuestType> TabOf(const QuestData& inQuest);
  // The time from the clock to its next midnight, "hh:mm:ss" with the days
  // dropped.
  static std::string GetResetTimeCountdown(DateTime inNow);
  static std::string GetResetTimeCountdown();

  void SetData();
  void Refresh();
  void RefreshRemind();
  void OnEveryDayQuest();
  void OnNormalQuest();
  void OnDramaQuest();
  // Opens a tab from code, whatever its toggle shows.
  void SelectTab(QuestType inType);
  void ReceiveAll();
  void OnAchievementReward();
  void DisplayItem(engine::Transform* inCell, int inIndex);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static ::AccountManager* Root();
  static ::QuestManager* Manager();
  void SwitchTab(QuestType inType, engine::Toggle* inToggle);
  void SetToggles(const engine::Toggle* inChosen);
  void InstallDisplay();
  engine::Task CoResetTime();

  std::weak_ptr<engine::TaskState> m_ResetTask;
};
BOOST_DESCRIBE_STRUCT(QuestPanel, (UIPanel<QuestPanel>),
                      (Title, ResetTime, AchievementCount, Remind_Drama, Remind_Quest, Remind_Achievement,
                       ReceiveAllButtonMask, QuestList, QuestListPanel, DramaButton, QuestButton, AchievementButton,
                       RankingButton))
