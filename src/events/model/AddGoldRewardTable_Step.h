#pragma once

#include "events/model/BaseBusinessActivityRecord.h"
#include "events/model/BaseBusinessActivityTable.h"
#include "items/model/RewardItem.h"
#include "tables/LanguageStringList.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One step of the stepped top-up event: the diamonds topped up it needs and
// the rewards the player picks one of once it is reached.
struct AddGoldRewardItem_Step {
  float TargetValue = 0;
  // The server's single-language names; the window shows the _Lang forms.
  std::string TitleName;
  std::string StepName;
  LanguageStringList TitleName_Lang;
  LanguageStringList StepName_Lang;
  // A PNG or JPEG picture in Base64 shown behind the step, or empty. It
  // comes from the server, so it is only ever decoded under the remote
  // picture limits.
  std::string BackgroundImage;
  std::vector<RewardItem> RewardItems;

  // The name of a step everywhere: its tab, the record's claimed map and the
  // claim itself. The server writes the target in the float's default text
  // (3000 as "3000", 12.5 as "12.5"), and so must every reader here, or a
  // claimed step would look open.
  static std::string StepKey(float inTargetValue);
  std::string StepKey() const { return StepKey(TargetValue); }
};
BOOST_DESCRIBE_STRUCT(AddGoldRewardItem_Step, (),
                      (TargetValue, TitleName, StepName, TitleName_Lang, StepName_Lang, BackgroundImage, RewardItems))

struct AddGoldRewardTable_Step : BaseBusinessActivityTable {
  std::vector<AddGoldRewardItem_Step> StepDatas;

  // Lowest target first, as the window lists the steps.
  void SortSteps();
  // The first step (in the sorted order) whose key is inKey; null when none.
  // Two targets that write the same key cannot be told apart: the first wins.
  const AddGoldRewardItem_Step* FindStep(std::string_view inKey) const;
};
BOOST_DESCRIBE_STRUCT(AddGoldRewardTable_Step, (BaseBusinessActivityTable), (StepDatas))

// A player's progress in one run of the stepped event.
struct AddGoldRewardRecord_Step : BaseBusinessActivityRecord {
  float AccumulateAddGold = 0;
  // Step key -> the IndexID of the reward chosen at that step.
  std::map<std::string, int32_t, std::less<>> RewardedIndexID;

  bool IsRewarded(std::string_view inStepKey) const { return RewardedIndexID.find(inStepKey) != RewardedIndexID.end(); }
  // Reached and not yet claimed.
  bool CanReceive(const AddGoldRewardItem_Step& inStep) const {
    return !IsRewarded(inStep.StepKey()) && AccumulateAddGold >= inStep.TargetValue;
  }
};
BOOST_DESCRIBE_STRUCT(AddGoldRewardRecord_Step, (BaseBusinessActivityRecord), (AccumulateAddGold, RewardedIndexID))
