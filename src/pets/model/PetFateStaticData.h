#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A row of the pet fate table "StaticData/PetFate": a combination of owned
// pets that is active while the owner pet and every partner meeting the
// terms are owned. So far it holds what working out the active fates reads.
//
// Rows are kept per owner pet in file order; InitStaticData runs on the
// table-parse thread, lookups on the main thread after loading.
struct PetFateStaticData {
  std::string FateID;
  // The owner pet.
  std::string PetID;
  // Partner pet ids joined by "-".
  std::string PartnerID;
  // The least class of each partner, and whether each must be awakened.
  int32_t Class = 0;
  bool Awakening = false;
  // The STATUS the fate adds when the pet casts its skill; empty: none.
  std::string SkillStatus;

  static inline StaticDataMap<std::string, std::vector<PetFateStaticData>> s_FateListMap;

  // With IsFouce false and rows already stored, nothing happens. Otherwise
  // the table is refilled. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_FateListMap.clear(); }

  // The owner pet's rows, or null when it owns no fate.
  static const std::vector<PetFateStaticData>* GetPetFateStaticDataListByPetID(std::string_view inPetID);

  // PartnerID split on "-", empty pieces kept.
  std::vector<std::string> PartnerIDs() const;
};
BOOST_DESCRIBE_STRUCT(PetFateStaticData, (), (FateID, PetID, PartnerID, Class, Awakening, SkillStatus))
