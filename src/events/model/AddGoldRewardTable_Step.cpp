/*
 * Names the steps of the stepped top-up event by their target's text, orders them by target and
 * finds them by name.
 */
#include "events/model/AddGoldRewardTable_Step.h"

#include "foundation/core/StringFormat.h"

#include <algorithm>

std::string AddGoldRewardItem_Step::StepKey(float inTargetValue) { return StringFormat::ToString(inTargetValue); }

void AddGoldRewardTable_Step::SortSteps() {
  std::stable_sort(StepDatas.begin(), StepDatas.end(),
                   [](const AddGoldRewardItem_Step& a, const AddGoldRewardItem_Step& b) {
                     return a.TargetValue < b.TargetValue;
                   });
}

// The result points into StepDatas, so sorting or resizing the list makes it stale.
const AddGoldRewardItem_Step* AddGoldRewardTable_Step::FindStep(std::string_view inKey) const {
  for (const AddGoldRewardItem_Step& step : StepDatas)
    if (step.StepKey() == inKey) return &step;
  return nullptr;
}
