#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "events/model/AddGoldRankTable.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/UIPanel.h"
#include "items/screens/inventory/ItemListUIControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string_view>

class AddGoldRankManager;

// One rank band: its places, its minimum and its rewards. The band's place
// text takes the colour of its index, later bands the last colour.
class AddGoldRankItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AddGoldRankItem";

  engine::Ref<engine::Text> RankText;
  engine::Ref<engine::Text> TargetGoldText;
  engine::Ref<::ItemListUIControl> ItemListUIControl;
  engine::Ref<::CustomColor> CustomColor;

  // inIndex of inCount bands: the last band hides its place text.
  void SetData(const AddGoldRankInfo& inInfo, int inIndex, int inCount);
};
BOOST_DESCRIBE_STRUCT(AddGoldRankItem, (engine::Behaviour), (RankText, TargetGoldText, ItemListUIControl, CustomColor))

// The top-up ranking window: the bands, the player's amount and place, the
// time left and the leaderboard button. A forced ranking query goes out at
// most once per 10 s of unscaled time, shared with the leaderboard; the
// guard lives as long as the window object.
// Main thread only.
class AddGoldRankPanel : public UIPanel<AddGoldRankPanel> {
 public:
  static constexpr std::string_view kTypeName = "AddGoldRankPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/AddGoldRank/AddGoldRankPanel";
  static constexpr float kRankQueryInterval = 10;

  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  engine::Ref<engine::Text> EndTime_Day;
  engine::Ref<engine::Text> EndTime_Hour;
  engine::Ref<engine::Text> EndTime_Min;
  engine::Ref<engine::Text> EndTime_Sec;
  engine::Ref<engine::Text> MyRankText;
  engine::Ref<engine::Text> AddGoldText;
  // Seconds of unscaled time; until then the cached ranking serves.
  float _NextUpdateTime = 0;

  // A table that cannot be had or is out of its time window hides the
  // window.
  void SetData();
  // Opens the leaderboard on the top canvas.
  void OnRank();
  void RefreshRank();
  void DisplayItem(engine::Transform* inCell, int inIndex);

  static AddGoldRankManager* Manager();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  // Asks the ranking, forced when the guard has run out, and hands it on.
  void QueryRank(std::function<void(std::shared_ptr<AddGoldRankingData>)> inCallback);
  void ShowAmount();
};
BOOST_DESCRIBE_STRUCT(AddGoldRankPanel, (UIPanel<AddGoldRankPanel>),
                      (LoopScrollRect, EndTime_Day, EndTime_Hour, EndTime_Min, EndTime_Sec, MyRankText, AddGoldText))
