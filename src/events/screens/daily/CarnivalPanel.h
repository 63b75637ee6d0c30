#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "quests/model/QuestData.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CarnivalManager;
class ItemIconControl;
struct CarnivalTable;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The carnival window, both variants: five days of four tabs of quest rows,
// the days opening one per game day from the start, and the final reward
// whose tier follows the number of finished carnival quests. The server
// decides whether the final reward can be claimed.
class CarnivalPanel : public engine::Behaviour {
 public:
  enum class CarnivalDay { Day_1 = 1, Day_2, Day_3, Day_4, Day_5 };
  enum class CarnivalTab { Tab_1 = 1, Tab_2, Tab_3, Tab_4 };

  std::function<void()> onClose;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  std::vector<engine::Ref<engine::GameObject>> DayLockObjects;
  std::vector<engine::Ref<engine::GameObject>> DayRemindObjects;
  std::vector<engine::Ref<engine::Text>> TabTextList;
  std::vector<engine::Ref<engine::GameObject>> TabRemindObjects;
  engine::Ref<engine::Text> DayText;
  engine::Ref<engine::Text> HourText;
  engine::Ref<engine::Text> MinText;
  engine::Ref<engine::Text> SecText;
  engine::Ref<ItemIconControl> MainPanelRewardIcon;
  engine::Ref<engine::Text> MainPanelComplateText;
  engine::Ref<engine::GameObject> RewardedObject;
  engine::Ref<engine::GameObject> ReceiveButton;
  engine::Ref<engine::Text> ComplateText;
  engine::Ref<engine::Image> ComplateBar;
  engine::Ref<engine::Text> ComplateText_Now;
  engine::Ref<engine::Text> ComplateText_Next;
  engine::Ref<ItemIconControl> MainRewardIcon;
  engine::Ref<ItemIconControl> NowRewardIcon;
  engine::Ref<ItemIconControl> NextRewardIcon;
  engine::Ref<engine::Text> RewardName;

  CarnivalDay _NowCarnivalDay = CarnivalDay::Day_1;
  CarnivalTab _NowCarnivalTab = CarnivalTab::Tab_1;
  bool _IsNewAccount = false;
  std::vector<QuestData> _ShowQuestDataList;

  // The login's manager, or null before a login.
  static CarnivalManager* Manager();
  // Shows the variant's window on the top canvas; inClose runs when it is
  // closed.
  static void ShowPanel(bool IsNewAccount, std::function<void(CarnivalPanel*)> inCallback,
                        std::function<void()> inClose);
  static void RegisterTypes();

  void SetData(bool IsNewAccount);
  void RefreshUI();
  void RefreshRemind();
  void ProcessRewardShow(const CarnivalTable& inTable);
  // The first item of the drop's preview, with count 0 when isEmpty; none
  // for an empty preview.
  void ProcessRewardIcon(ItemIconControl* inIcon, const std::string& inDropID, bool isEmpty);
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnReceiveSingle(const QuestData& inQuest);

  void OnDay_1() { SelectDay(CarnivalDay::Day_1); }
  void OnDay_2() { SelectDay(CarnivalDay::Day_2); }
  void OnDay_3() { SelectDay(CarnivalDay::Day_3); }
  void OnDay_4() { SelectDay(CarnivalDay::Day_4); }
  void OnDay_5() { SelectDay(CarnivalDay::Day_5); }
  void OnTab_1() { SelectTab(CarnivalTab::Tab_1); }
  void OnTab_2() { SelectTab(CarnivalTab::Tab_2); }
  void OnTab_3() { SelectTab(CarnivalTab::Tab_3); }
  void OnTab_4() { SelectTab(CarnivalTab::Tab_4); }
  // Spelled as the templates' buttons name it.
  void OnRecieveFianlReward();
  // The window's own close button: it stands on the top canvas over the
  // tool bar, so without it a player could not leave it.
  void OnClose();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void SelectDay(CarnivalDay inDay);
  void SelectTab(CarnivalTab inTab);
  CarnivalTable* Table() const;
};
BOOST_DESCRIBE_STRUCT(CarnivalPanel, (engine::Behaviour),
                      (LoopScrollRect, DayLockObjects, DayRemindObjects, TabTextList, TabRemindObjects, DayText,
                       HourText, MinText, SecText, MainPanelRewardIcon, MainPanelComplateText, RewardedObject,
                       ReceiveButton, ComplateText, ComplateBar, ComplateText_Now, ComplateText_Next, MainRewardIcon,
                       NowRewardIcon, NextRewardIcon, RewardName))

// The new-account carnival.
class CarnivalPanel_NewAccount : public CarnivalPanel {
 public:
  static constexpr std::string_view kTypeName = "CarnivalPanel_NewAccount";
  static constexpr std::string_view Name = "UI/BusinessActivity/Carnival/CarnivalPanel";
};
BOOST_DESCRIBE_STRUCT(CarnivalPanel_NewAccount, (CarnivalPanel), ())

// The event carnival.
class CarnivalPanel_Activity : public CarnivalPanel {
 public:
  static constexpr std::string_view kTypeName = "CarnivalPanel_Activity";
  static constexpr std::string_view Name = "UI/BusinessActivity/Carnival/ActivityCarnivalPanel";
};
BOOST_DESCRIBE_STRUCT(CarnivalPanel_Activity, (CarnivalPanel), ())
