/*
 * Prices an early finish, tells when a dispatch is done, and applies the rules by which a board
 * loses, gains and weights quests. CreateQuest is the main path: it drops passed hold-backs,
 * gathers rows from the pets' groups and the activity list, filters them, counts the free slots,
 * draws by weight and appends the result to QuestList. It neither drops old waiting quests nor
 * raises weights, so a caller wanting that calls the other board operations first.
 */
#include "pets/model/PetQuest.h"

#include "foundation/core/MathHelper.h"
#include "items/model/ItemData.h"
#include "pets/model/PetData.h"
#include "pets/model/PetQuestStaticData.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

using QuestRow = const PetQuestStaticData*;

bool IsType(QuestRow inRow, PetQuestStaticData::ePetQuestType inType) {
  return inRow->Type == static_cast<int32_t>(inType);
}

// Empty pieces are kept: "4-5" gives "4" and "5", and an empty text gives one empty piece, which
// matches no level number.
std::vector<std::string> SplitDash(const std::string& inText) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = inText.find('-', start);
    pieces.push_back(inText.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  return pieces;
}

}  // namespace

int32_t PetDispatchData::FastComplateCostGold() const {
  const double seconds = std::chrono::duration<double>(FinishTime - TimeHelper::NowTime()).count();
  // Part minutes count as whole ones: 90 seconds give 2 minutes, which at a rate of 2 cost 4.
  const double minutes = std::ceil(seconds / 60.0);
  const double cost = std::ceil(minutes * PublicVariableStaticData::PetQuestFastComplateGoldRate());
  // A finish time in the past gives a negative cost, held at 0. The upper bound keeps the cast
  // defined, since a double beyond int32_t must not be converted.
  return cost < 0 ? 0 : static_cast<int32_t>(std::min<double>(cost, INT32_MAX));
}

const PetQuestStaticData* PetQuestData::PetQuestStaticData() const {
  return ::PetQuestStaticData::GetPetQuestStaticData(QuestID);
}

bool PetQuestData::IsComplate() const {
  return PetDispatchData && PetDispatchData->FinishTime <= TimeHelper::NowTime();
}

void PetQuest::RefreshQuestCD() {
  const DateTime now = TimeHelper::NowTime();
  // Ids are gathered first so the map is not changed while it is walked. A hold-back ending
  // exactly now stays.
  std::vector<std::string> passed;
  for (const auto& [id, until] : QuestCDTime)
    if (until < now) passed.push_back(id);
  for (const std::string& id : passed) QuestCDTime.Erase(id);
}

void PetQuest::ResetExpiredQuest() {
  const int today = TimeHelper::NowTime().DayOfYear();
  std::erase_if(QuestList, [today](const std::shared_ptr<PetQuestData>& quest) {
    return !quest->PetDispatchData && quest->GetQuestTime.DayOfYear() != today;
  });
}

void PetQuest::ClearQuest() {
  std::erase_if(QuestList, [](const std::shared_ptr<PetQuestData>& quest) { return !quest->PetDispatchData; });
}

// Each call adds on top of the last until a drawn reset level empties the map. A rank not yet
// listed starts from 0.
void PetQuest::WeightAdditionAdd() {
  WeightAddition[WeightAdditionLevel_3] += PublicVariableStaticData::PetQuestWeightAddition_3();
  WeightAddition[WeightAdditionLevel_4] += PublicVariableStaticData::PetQuestWeightAddition_4();
  WeightAddition[WeightAdditionLevel_5] += PublicVariableStaticData::PetQuestWeightAddition_5();
}

void PetQuest::CreateQuest(const std::vector<const ItemData*>& inAllPets, const AccountInfo& inAccountInfo,
                           std::string_view inVersionInfo) {
  std::vector<QuestRow> candidates;
  std::vector<QuestRow> chosen;
  RefreshQuestCD();

  for (const ItemData* item : inAllPets) {
    if (!item || !item->PetData) continue;
    const PetQuestAbilityStaticData* ability = PetQuestAbilityStaticData::GetStaticData(item->PetData->PetID);
    if (!ability || ability->QuestGroup.empty()) continue;
    // Two pets that bring the same group put its rows in twice, which doubles their weight in the
    // draw below.
    for (QuestRow row : PetQuestStaticData::GetPetQuestStaticDataList(ability->QuestGroup)) candidates.push_back(row);
  }
  for (QuestRow row : PetQuestStaticData::GetAllActivityQuest()) candidates.push_back(row);

  auto onBoard = [this](const std::string& inID) {
    return std::any_of(QuestList.begin(), QuestList.end(),
                       [&inID](const std::shared_ptr<PetQuestData>& quest) { return quest->QuestID == inID; });
  };
  // Walking from the end means an erase shifts only entries already checked, so none is skipped.
  for (std::size_t i = candidates.size(); i-- > 0;) {
    QuestRow row = candidates[i];
    // Both level limits are inclusive, and a quest already listed is refused whether it is waiting
    // or out.
    if (QuestCDTime.Contains(row->ID) || inAccountInfo.Level < row->Limit_Low ||
        inAccountInfo.Level > row->Limit_High ||
        !VersionControlManager::IsVersionActive(inVersionInfo, std::string_view(row->VersionControl)) ||
        onBoard(row->ID))
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
  }

  for (QuestRow row : candidates)
    if (IsType(row, PetQuestStaticData::ePetQuestType::Activity)) chosen.push_back(row);

  const LevelEventStaticData* level = inAccountInfo.NowLevel();
  const int64_t out = std::count_if(QuestList.begin(), QuestList.end(), [](const std::shared_ptr<PetQuestData>& quest) {
    return quest->PetDispatchData != nullptr;
  });
  // Quests with pets out take no slot: they are part of the list's size, so adding them back
  // cancels them. With a cap of 3 and four listed, two of them out, 3 + 2 - 4 leaves 1. The
  // activity quests chosen above do not lower the number.
  const int64_t free = (level ? level->PetMissionCount : 0) + PublicVariableStaticData::DefaultPetQuestCountMax() +
                       out - static_cast<int64_t>(QuestList.size());
  if (free < 1) return;

  // EveryDay rows pass the filter but go into neither list, so they are not added here.
  std::vector<QuestRow> pool;
  for (QuestRow row : candidates)
    if (IsType(row, PetQuestStaticData::ePetQuestType::Filling)) pool.push_back(row);
  const int64_t draws = std::min<int64_t>(static_cast<int64_t>(pool.size()), free);
  const std::vector<std::string> resetLevels = SplitDash(PublicVariableStaticData::PetQuestResetWeightLevels());

  auto weightOf = [this](QuestRow inRow) {
    // Additions are keyed by the rank as text; a rank without an entry adds 0.
    const int32_t* addition = WeightAddition.Find(std::to_string(inRow->Level));
    return inRow->Weight + static_cast<float>(addition ? *addition : 0);
  };
  for (int64_t draw = 0; draw < draws; ++draw) {
    // Summed anew for each draw, because the pool shrinks and the additions may have been emptied.
    float total = 0;
    for (QuestRow row : pool) total += weightOf(row);
    float r = MathHelper::RandomFloat(0, total);
    // Weights are taken off the roll from the pool's end until it reaches 0 or less. With weights
    // 1, 3, 2 and a roll of 2.5, the last leaves 0.5 and the middle one is picked. If the roll
    // outlasts the pool, this draw adds nothing.
    for (std::size_t i = pool.size(); i-- > 0;) {
      r -= weightOf(pool[i]);
      if (r > 0) continue;
      QuestRow picked = pool[i];
      if (std::find(resetLevels.begin(), resetLevels.end(), std::to_string(picked->Level)) != resetLevels.end())
        WeightAddition.clear();
      chosen.push_back(picked);
      // Removes every copy of the row, so a quest offered by two pets is listed once. The pool can
      // thus run out before the draws do.
      std::erase(pool, picked);
      break;
    }
  }

  for (QuestRow row : chosen) {
    auto quest = std::make_shared<PetQuestData>();
    quest->QuestID = row->ID;
    quest->GetQuestTime = TimeHelper::NowTime();
    QuestList.push_back(std::move(quest));
  }
}
