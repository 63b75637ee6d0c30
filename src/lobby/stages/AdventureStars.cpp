/*
 * Computes star sums and reward steps from the account's records and the tables, keeping no state
 * of its own. A caller takes the sum from Earned and passes it to HasClaimableStep, which weighs
 * it against each step's need and the steps already claimed.
 */
#include "lobby/stages/AdventureStars.h"

#include "startup/model/AccountData.h"

#include <algorithm>

namespace {

// A stage's ClassID cell "0" and a chapter's empty id name the same chapter.
std::string_view Chapter(std::string_view inClassID) { return inClassID == "0" ? std::string_view() : inClassID; }

}  // namespace

int AdventureStars::Earned(const AccountData& inAccount, std::string_view inClassID, SceneStaticData::eType inType) {
  int sum = 0;
  for (const SceneData& record : inAccount.Scenes) {
    const SceneStaticData* row = record.StaticData();
    // A record whose stage has no table row adds nothing. Both ids go through Chapter, so "0" and
    // the empty id match whichever side they stand on.
    if (row && Chapter(row->ClassID) == Chapter(inClassID) && row->Type() == inType) sum += record.Star();
  }
  return sum;
}

SceneStaticData::eType AdventureStars::RewardType(SceneStaticData::eType inStageType) {
  using eType = SceneStaticData::eType;
  switch (inStageType) {
    case eType::Elite:
    case eType::SideStoryNormal:
    case eType::SideStoryElite:
      return inStageType;
    default:
      return eType::Normal;
  }
}

bool AdventureStars::IsClaimed(AccountData& inAccount, const SceneClassStarRewardStaticData& inRow, int inStep) {
  const SceneClassStarData* record = inAccount.GetClassStarRecord(inRow.ClassID, inRow.Type);
  return record && std::find(record->GetRewards.begin(), record->GetRewards.end(), inStep) != record->GetRewards.end();
}

int AdventureStars::StepStar(const SceneClassStarRewardStaticData& inRow, int inStep) {
  switch (inStep) {
    case 1:
      return inRow.Step1_Star;
    case 2:
      return inRow.Step2_Star;
    case 3:
      return inRow.Step3_Star;
    default:
      // HasClaimableStep would take a need of 0 as reached, so its loop keeps to steps 1 to 3.
      return 0;
  }
}

bool AdventureStars::HasClaimableStep(AccountData& inAccount, const SceneClassStarRewardStaticData& inRow,
                                      int inEarned) {
  for (int step = 1; step <= 3; ++step)
    if (!IsClaimed(inAccount, inRow, step) && inEarned >= StepStar(inRow, step)) return true;
  return false;
}
