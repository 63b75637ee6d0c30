#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingScrollList.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

struct GrowthPlanRecord;

// The growth plan window: every row of the design table in file order, the
// list opened at the first row not claimed yet. It reads the manager's
// cached record, which its openers fetch first. Main thread only.
class GrowthPlanUIPanel : public UIPanel<GrowthPlanUIPanel> {
 public:
  static constexpr std::string_view kTypeName = "GrowthPlanUIPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/GrowthPlan/GrowthPlan";

  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;

  // The manager's cached record, or null.
  static const ::GrowthPlanRecord* GrowthPlanRecord();

  // Marks the plan seen on this device and, with a record cached, lists the
  // rows.
  void SetData();
  // Refills the list from the first unclaimed row (the top once all are).
  void OnToTarget();
  void DisplayItem(engine::Transform* inCell, int inIndex);
  void OnClose() { ClosePanel(); }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void SetFillCell();
};
BOOST_DESCRIBE_STRUCT(GrowthPlanUIPanel, (UIPanel<GrowthPlanUIPanel>), (LoopScrollRect))
