#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

struct AccumulateAddGoldRecord;

// The third accumulated top-up reward window, shown from the store hub (and
// the event list) once the event's table is loaded. It keeps no event data:
// each fill reads the manager's cached table and asks for the record anew.
// A fill that finds the event out of its window hides the window. While
// shown it counts down to the event's end every frame, into negative numbers
// once the end has passed. Main thread only.
class AddGoldRewardPanel_C : public UIPanel<AddGoldRewardPanel_C> {
 public:
  static constexpr std::string_view kTypeName = "AddGoldRewardPanel_C";
  static constexpr std::string_view Name = "UI/BusinessActivity/AddGoldReward/AddGoldRewardPanel_C";

  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  engine::Ref<engine::Text> EndTime_Day;
  engine::Ref<engine::Text> EndTime_Hour;
  engine::Ref<engine::Text> EndTime_Min;
  engine::Ref<engine::Text> EndTime_Sec;
  engine::Ref<engine::GameObject> GoAddGoldObject;
  engine::Ref<engine::GameObject> ComplatedObject;
  engine::Ref<engine::GameObject> ReceivedObject;
  engine::Ref<engine::Text> AddGoldMoneyCount;
  engine::Ref<engine::Text> TitleGold;

  void SetData();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  // The claim of every reward: silent below the target and after a claim.
  // The lobby recomputes the reminder once the reply is in, granted or not.
  void OnReceive();
  void OnClose() { ClosePanel(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ShowRecord(const AccumulateAddGoldRecord& inRecord);
};
BOOST_DESCRIBE_STRUCT(AddGoldRewardPanel_C, (UIPanel<AddGoldRewardPanel_C>),
                      (LoopScrollRect, GoAddGoldObject, ComplatedObject, ReceivedObject, AddGoldMoneyCount, TitleGold, EndTime_Day, EndTime_Hour, EndTime_Min, EndTime_Sec))
