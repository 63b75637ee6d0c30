#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "events/model/AddGoldContinueTable.h"
#include "foundation/ui/UIPanel.h"
#include "items/screens/inventory/ItemListUIControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class AddGoldContinueManager;

// One tier's toggle: its amount and a dot while a row of the tier can be
// claimed. Switching it on chooses the tier.
class AddGoldContinueToogle : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AddGoldContinueToogle";

  engine::Ref<engine::GameObject> Remind;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::GameObject> Select;
  std::function<void(AddGoldContinueToogle*)> onClick;
  // The tier key; empty until filled.
  std::string AddGold;

  void SetData(std::string inAddGold);
  void OnToogle(bool isOn);
  // Only with the manager's table and record cached; otherwise the dot
  // stays as it is.
  void RefreshRemind();

 protected:
  void Awake() override;
};
BOOST_DESCRIBE_STRUCT(AddGoldContinueToogle, (engine::Behaviour), (Remind, Name, Select))

// One row of the chosen tier: its days, rewards and state.
class AddGoldContinueItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AddGoldContinueItem";

  engine::Ref<::ItemListUIControl> ItemListUIControl;
  engine::Ref<engine::Text> Day;
  engine::Ref<engine::GameObject> Rewarded;
  engine::Ref<engine::GameObject> CanRewarded;
  AddGoldContinueData _AddGoldContinueData;

  // Without the manager's table and record only the day text is written.
  void SetData(const AddGoldContinueData& inData);
  // Claims with no check of its own: the server decides.
  void OnReceive();
};
BOOST_DESCRIBE_STRUCT(AddGoldContinueItem, (engine::Behaviour), (ItemListUIControl, Day, Rewarded, CanRewarded))

// The consecutive-day top-up window: a toggle per tier, the rows of the
// chosen tier, today's amount and the time left. Filled by SetData, which
// the event list calls once the window is shown; the record comes from the
// cache, so the window does not force it. The chosen tier survives closing
// while the window object lives.
// Main thread only.
class AddGoldContinuePanel : public UIPanel<AddGoldContinuePanel> {
 public:
  static constexpr std::string_view kTypeName = "AddGoldContinuePanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/AddGoldContinue/AddGoldContinuePanel";

  engine::Ref<engine::Text> TodayAddGold;
  engine::Ref<engine::Text> EndTime_Day;
  engine::Ref<engine::Text> EndTime_Hour;
  engine::Ref<engine::Text> EndTime_Min;
  engine::Ref<engine::Text> EndTime_Sec;
  engine::Ref<engine::RecyclingScrollList> ToogleLoopScrollRect;
  engine::Ref<engine::RecyclingScrollList> DataLoopScrollRect;
  engine::Ref<AddGoldContinueToogle> _NowFocusAddGoldContinueToogle;
  std::string _NowSelectGoldOfDay;
  std::vector<std::string> _GoldOfDays;
  std::vector<AddGoldContinueData> _AddGoldContinueDataList;

  // A table that cannot be had or is out of its time window hides the
  // window; a record that cannot be had leaves the lists as they were.
  void SetData();
  void OnToogle(AddGoldContinueToogle* inToogle);
  void DisplayItem_Toogle(engine::Transform* inCell, int inIndex);
  void DisplayItem_Data(engine::Transform* inCell, int inIndex);
  // The focused toggle tests its dot again.
  void RefreshToogle();

  // The day of the year of the device's local date: the server keys the
  // day's top-ups so.
  static int TodayKey();
  static AddGoldContinueManager* Manager();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void InstallLists();
};
BOOST_DESCRIBE_STRUCT(AddGoldContinuePanel, (UIPanel<AddGoldContinuePanel>),
                      (TodayAddGold, EndTime_Day, EndTime_Hour, EndTime_Min, EndTime_Sec, ToogleLoopScrollRect,
                       DataLoopScrollRect))
