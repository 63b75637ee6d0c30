#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/model/AddGoldRewardTable_Step.h"
#include "foundation/ui/UIPanel.h"
#include "items/model/RewardItem.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AddGoldRewardManager_Step;

// One step's tab: its two names and the selection mark. Its toggle's
// switching on selects the step.
class AddGoldReward_StepTab : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AddGoldReward_StepTab";

  std::function<void(const std::string&)> onSelect;
  engine::Ref<engine::GameObject> Select;
  engine::Ref<engine::Text> Info1;
  engine::Ref<engine::Text> Info2;
  // The step key of the tab; empty until filled.
  std::string TargetValue;

  void SetData(std::string inTargetValue, std::string_view inInfo1, std::string_view inInfo2);
  void OnValueChange(bool isOn);
  void SetSelect(bool isSelect);

 protected:
  void Awake() override;
};
BOOST_DESCRIBE_STRUCT(AddGoldReward_StepTab, (engine::Behaviour), (Select, Info1, Info2))

// One reward of the selected step: claimable once the step is reached and
// until one of its rewards is claimed; the chosen one is marked.
class AddGoldReward_StepItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AddGoldReward_StepItem";

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> ItemInfo;
  engine::Ref<engine::GameObject> GoRewardButton;
  engine::Ref<engine::GameObject> Rewarded;
  // Copies, so a cache dropped at a day change leaves the row intact.
  AddGoldRewardItem_Step _AddGoldRewardItem_Step;
  RewardItem _RewardData;

  void SetData(const AddGoldRewardItem_Step& inStep, const RewardItem& inReward);
  // Asks for confirmation and claims; nothing for a claimed or unreached
  // step.
  void OnReceive();

  // The row's label: the reward's own name in the language (else the item's
  // name), with "x" and the count from two on.
  static std::string Label(const RewardItem& inReward);
  // The confirmation's argument: the item's name, "X" and the count, always.
  static std::string ConfirmName(const RewardItem& inReward);
};
BOOST_DESCRIBE_STRUCT(AddGoldReward_StepItem, (engine::Behaviour), (Icon, ItemInfo, GoRewardButton, Rewarded))

// The stepped top-up window: a tab per step and the rewards of the selected
// one, the amount topped up and the time left. Filled by SetData, which the
// event list and the store hub call after the table has arrived. The
// selected step survives closing while the window object lives.
// Main thread only.
class AddGoldReward_StepPanel : public UIPanel<AddGoldReward_StepPanel> {
 public:
  static constexpr std::string_view kTypeName = "AddGoldReward_StepPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/AddGoldFourToOne/AddGoldFourToOne";

  engine::Ref<engine::Text> Day;
  engine::Ref<engine::Text> Hour;
  engine::Ref<engine::Text> Min;
  engine::Ref<engine::Text> Sec;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect_Tab;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect_Items;
  engine::Ref<engine::Text> AddGoldTargetValue;
  engine::Ref<engine::Text> AddGoldNowValue;
  engine::Ref<engine::RawImage> BackgroundImage;
  engine::Ref<engine::ToggleGroup> ToggleGroup;
  std::string _NowSelectTargetValue;

  // The manager's cached table, or null.
  std::shared_ptr<::AddGoldRewardTable_Step> AddGoldRewardTable_Step() const;

  // Fills the window from the table and a fresh record. A table that cannot
  // be had leaves the window as it was; the time window is not tested here,
  // so an event that has just closed still shows.
  void SetData();
  void OnTabSelect(const std::string& inTargetValue);
  void DisplayTab(engine::Transform* inCell, int inIndex);
  void DisplayItems(engine::Transform* inCell, int inIndex);

  // The event manager of the signed-in login, or null.
  static AddGoldRewardManager_Step* Manager();

 protected:
  void Update() override;
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(AddGoldReward_StepPanel, (UIPanel<AddGoldReward_StepPanel>),
                      (Day, Hour, Min, Sec, LoopScrollRect_Tab, LoopScrollRect_Items, AddGoldTargetValue,
                       AddGoldNowValue, BackgroundImage, ToggleGroup))
