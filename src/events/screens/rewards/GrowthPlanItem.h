#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

struct GrowthPlanStaticData;

// One level reward of the growth plan window, drawn from its design-table
// row and the manager's cached record. Main thread only.
class GrowthPlanItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GrowthPlanItem";

  engine::Ref<ItemIconControl> Icon;
  engine::Ref<engine::Text> Info;
  engine::Ref<engine::GameObject> Receive;
  engine::Ref<engine::GameObject> Received;

  std::string _ID;

  // An id without a row leaves the cell as it was. The claim button shows
  // exactly while the row can be claimed, the mark while it is claimed; an
  // inactive plan shows neither.
  void SetData(const std::string& inID);
  // Nothing without a row or with the plan's feature off; a box for a plan
  // not active; otherwise the claim.
  void OnRecieve();

 private:
  void ShowState(const GrowthPlanStaticData& inRow);
};
BOOST_DESCRIBE_STRUCT(GrowthPlanItem, (engine::Behaviour), (Icon, Info, Receive, Received))
