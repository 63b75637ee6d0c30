#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

class CostGoldRewardEvent;
struct CostGoldRewardTable;

// The diamond-spend reward window, shared by the normal and the new-account
// event: each fill picks the event afresh (the new-account one while the
// account is inside its window and that event is on, else the normal one
// while it is on, else none and the window stays as it is). It reads the
// chosen event's cached table and record; a table or record not cached yet
// is fetched first, so the window also fills when opened before the lobby
// has loaded them. While shown it counts down to the event's end every
// frame. Main thread only.
class CostGoldRewardPanel : public UIPanel<CostGoldRewardPanel> {
 public:
  static constexpr std::string_view kTypeName = "CostGoldRewardPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/CostGoldReward/CostGoldRewardPanel";

  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  engine::Ref<engine::Text> CostCount;
  engine::Ref<engine::Text> Bonus;
  engine::Ref<engine::Text> Day;
  engine::Ref<engine::Text> Hour;
  engine::Ref<engine::Text> Min;
  engine::Ref<engine::Text> Sec;

  // The account's age alone, within the new-account window or not.
  static bool IsNewAccount();
  // The event the window and its rows stand for, or null for none.
  static CostGoldRewardEvent* ChosenManager();
  // The chosen event's feature id ("133" or "138"); empty for none.
  static std::string_view ChosenVersionID();
  // The chosen event's cached table; null when none applies.
  static const ::CostGoldRewardTable* CostGoldRewardTable();

  void SetData();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnClose() { ClosePanel(); }

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Fill();
  void Refill();
};
BOOST_DESCRIBE_STRUCT(CostGoldRewardPanel, (UIPanel<CostGoldRewardPanel>),
                      (LoopScrollRect, CostCount, Bonus, Day, Hour, Min, Sec))
