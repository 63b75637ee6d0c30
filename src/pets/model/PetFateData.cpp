/*
 * Works out which fates a set of pet items activates, then reads statuses and bonuses off the
 * result. RefreshPetFate stores fate ids alone, and the queries look the rows up again by those
 * ids, so they follow the tables loaded at that time. The map is a snapshot: a later change to the
 * items counts only after another RefreshPetFate.
 */
#include "pets/model/PetFateData.h"

#include "items/model/ItemData.h"
#include "pets/model/PetFateStaticData.h"

PetFateData PetFateData::RefreshPetFate(std::span<const ItemData* const> inItems) {
  // Points into the caller's items and is used only during this call; the result keeps ids, not
  // pointers.
  InsertionOrderedMap<const PetData*> owned;
  for (const ItemData* item : inItems) {
    if (!item || !item->IsPetType() || !item->PetData) continue;
    if (!owned.Contains(item->PetData->PetID)) owned.Set(item->PetData->PetID, &*item->PetData);
  }

  PetFateData fates;
  for (const auto& [petID, pet] : owned) {
    const std::vector<PetFateStaticData>* rows = PetFateStaticData::GetPetFateStaticDataListByPetID(petID);
    if (!rows) continue;
    for (const PetFateStaticData& row : *rows) {
      // Starts true, so a fate that names no partner is active as soon as its owner pet is owned.
      bool active = true;
      for (const std::string& partnerID : row.PartnerIDs()) {
        // An empty entry names no partner.
        if (partnerID.empty()) continue;
        const PetData* const* partner = owned.Find(partnerID);
        if (!partner || (*partner)->Class < row.Class || (row.Awakening && !(*partner)->Awakened)) {
          active = false;
          break;
        }
      }
      // The entry is created only here, which keeps pets without an active fate out of the map.
      if (active) fates.PetFateMap[petID].push_back(row.FateID);
    }
  }
  return fates;
}

std::vector<std::string> PetFateData::PetSkillStatus(const std::string& inPetID) const {
  std::vector<std::string> statuses;
  const std::vector<std::string>* fateIDs = PetFateMap.Find(inPetID);
  const std::vector<PetFateStaticData>* rows = PetFateStaticData::GetPetFateStaticDataListByPetID(inPetID);
  if (!fateIDs || !rows) return statuses;
  for (const std::string& fateID : *fateIDs)
    for (const PetFateStaticData& row : *rows)
      if (row.FateID == fateID && !row.SkillStatus.empty()) {
        statuses.push_back(row.SkillStatus);
        // At most one status per fate id; the outer loop then goes on in list order.
        break;
      }
  return statuses;
}

namespace {

void AddFates(PetFateSkillStaticData& ioTotal, const std::vector<std::string>& inFateIDs) {
  for (const std::string& fateID : inFateIDs) {
    const PetFateStaticData* fate = PetFateStaticData::GetPetFateStaticData(fateID);
    const PetFateSkillStaticData* bonus = fate ? PetFateSkillStaticData::GetPetFateSkillData(fate->FateSkill) : nullptr;
    // Each addition writes a "-", so the first bonus on a row of defaults turns "A" into "-A".
    if (bonus) ioTotal = ioTotal + *bonus;
  }
}

}  // namespace

PetFateSkillStaticData PetFateData::GetFateAbility(const std::string& inPetID) const {
  PetFateSkillStaticData total;
  if (const std::vector<std::string>* fateIDs = PetFateMap.Find(inPetID)) AddFates(total, *fateIDs);
  return total;
}

PetFateSkillStaticData PetFateData::GetAllAbiltiy() const {
  PetFateSkillStaticData total;
  for (const auto& [petID, fateIDs] : PetFateMap) AddFates(total, fateIDs);
  return total;
}
