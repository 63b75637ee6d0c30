#pragma once

#include "tables/catalogue/SceneClassStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <string_view>

struct AccountData;

// The star counts the chapter list, the stage list and the reward panel
// share: what a chapter's list has earned, which type its reward ladder is
// kept under, and whether a reached step waits unclaimed.
class AdventureStars {
 public:
  // The sum of the stars of the account's records whose stage belongs to the
  // chapter and has exactly the type; stages without a record count 0.
  static int Earned(const AccountData& inAccount, std::string_view inClassID, SceneStaticData::eType inType);
  // The type a stage's list keeps its ladder under: elite and side-story
  // types as they are, every other type as normal.
  static SceneStaticData::eType RewardType(SceneStaticData::eType inStageType);
  // Whether the step (1 to 3) is in the account's reward record of the
  // ladder's chapter and type; no record claims nothing.
  static bool IsClaimed(AccountData& inAccount, const SceneClassStarRewardStaticData& inRow, int inStep);
  // The stars the step (1 to 3) needs; 0 for another step.
  static int StepStar(const SceneClassStarRewardStaticData& inRow, int inStep);
  // A step is reached (earned covers its need) and not yet claimed.
  static bool HasClaimableStep(AccountData& inAccount, const SceneClassStarRewardStaticData& inRow, int inEarned);
};
