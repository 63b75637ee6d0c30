/*
 * Groups fate rows by owner pet, splits partner lists and adds up bonus rows. OnStaticDataLoaded
 * fills s_FateListMap from the loaded table, and the lookup by pet reads only that map.
 */
#include "pets/model/PetFateStaticData.h"

#include "foundation/core/DataTable.h"

void PetFateStaticData::OnStaticDataLoaded() {
  // The lists hold copies of the rows. try_emplace leaves a list that is already there in place,
  // so rows only append; the map has to be cleared before a reload, or they would be listed twice.
  for (const auto& [id, row] : s_StaticDataMap) s_FateListMap.try_emplace(row.PetID, {}).first->push_back(row);
}

const std::vector<PetFateStaticData>* PetFateStaticData::GetPetFateStaticDataListByPetID(std::string_view inPetID) {
  return s_FateListMap.get(inPetID);
}

std::vector<std::string> PetFateStaticData::PartnerIDs() const {
  std::vector<std::string> ids;
  // Empty pieces are kept, so "12-" gives "12" and "", and the caller has to skip the empty one.
  for (std::string_view part : DataTable::SplitCell(PartnerID, '-')) ids.emplace_back(part);
  return ids;
}

PetFateSkillStaticData operator+(const PetFateSkillStaticData& a, const PetFateSkillStaticData& b) {
  // Starts from defaults, so a column not added below would read as its default in every sum.
  PetFateSkillStaticData sum;
  sum.ResetTouch = a.ResetTouch + b.ResetTouch;
  sum.ActivityCount = a.ActivityCount + b.ActivityCount;
  sum.BuyEnergyCount = a.BuyEnergyCount + b.BuyEnergyCount;
  sum.EnergyMax = a.EnergyMax + b.EnergyMax;
  sum.StageGoldRate = a.StageGoldRate + b.StageGoldRate;
  sum.UpgradeEquipMoney = a.UpgradeEquipMoney + b.UpgradeEquipMoney;
  sum.UpgradeRuneMoney = a.UpgradeRuneMoney + b.UpgradeRuneMoney;
  sum.EveryDayQuestCount = a.EveryDayQuestCount + b.EveryDayQuestCount;
  sum.DispatchTime = a.DispatchTime + b.DispatchTime;
  // The "-" is written even when one side is empty, so "A" plus a row of defaults is "A-" and the
  // reverse is "-A".
  sum.DispatchExtraDrop = a.DispatchExtraDrop + "-" + b.DispatchExtraDrop;
  sum.DispatchReward = a.DispatchReward + b.DispatchReward;
  sum.DispatchRate = a.DispatchRate + b.DispatchRate;
  sum.DispatchRate_Dark = a.DispatchRate_Dark + b.DispatchRate_Dark;
  sum.DispatchRate_Light = a.DispatchRate_Light + b.DispatchRate_Light;
  sum.DispatchRate_Wind = a.DispatchRate_Wind + b.DispatchRate_Wind;
  sum.DispatchRate_Fire = a.DispatchRate_Fire + b.DispatchRate_Fire;
  sum.DispatchRate_Ice = a.DispatchRate_Ice + b.DispatchRate_Ice;
  sum.DispatchRate_Thunder = a.DispatchRate_Thunder + b.DispatchRate_Thunder;
  sum.DispatchRate_Physical = a.DispatchRate_Physical + b.DispatchRate_Physical;
  return sum;
}

PetFateSkillStaticData SumPetFateSkill(const PetFateSkillStaticData* a, const PetFateSkillStaticData* b) {
  static const PetFateSkillStaticData kNone;
  return (a ? *a : kNone) + (b ? *b : kNone);
}
