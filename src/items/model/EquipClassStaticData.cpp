/*
 * Turns loaded class-up rows into two lookups, a material map on the row itself and a per-hero
 * list of row pointers, and answers questions about class chains from the tables. Both lookups are
 * filled as a row is added, so readers need the load to have run. A chain is linked only upward,
 * through NextItemID; going down means searching the hero's list for the row that points at the
 * current one.
 */
#include "items/model/EquipClassStaticData.h"

#include "foundation/core/BaseBitData.h"
#include "foundation/core/DataTable.h"
#include "items/model/ItemStaticData.h"

#include <array>
#include <utility>

// Keeps the address of ioRow in s_ExclusiveItemMap, so the row must already stand at its lasting
// place in the table, and the list must be dropped whenever the rows are.
void EquipClassStaticData::OnStaticDataAdded(EquipClassStaticData& ioRow) {
  const std::array<std::pair<const std::string*, int32_t>, 5> materials{{{&ioRow.material_1, ioRow.cost_1},
                                                                         {&ioRow.material_2, ioRow.cost_2},
                                                                         {&ioRow.material_3, ioRow.cost_3},
                                                                         {&ioRow.material_4, ioRow.cost_4},
                                                                         {&ioRow.material_5, ioRow.cost_5}}};
  ioRow.EquipClassMaterialMap.clear();
  for (const auto& [item, count] : materials)
    if (!item->empty() && count > 0) ioRow.EquipClassMaterialMap.Set(*item, count);
  // try_emplace hands back the list already there for a known hero, so a first row creates the
  // list and later ones append to it.
  if (!ioRow.ExclusiveRole.empty()) s_ExclusiveItemMap.try_emplace(ioRow.ExclusiveRole, {}).first->push_back(&ioRow);
}

bool EquipClassStaticData::IsMaxClass(std::string_view inVersionString) const {
  if (NextItemID.empty()) return true;
  const EquipClassStaticData* next = GetStaticData(NextItemID);
  if (!next) return true;
  if (next->VersionControl.empty()) return false;
  int32_t feature = 0;
  // A switch that is no number can never be on.
  if (!DataTable::TryParseInt32(next->VersionControl, feature)) return true;
  // The switch is a bit index into the decoded string: with VersionControl "12" the next class is
  // open only if bit 12 is contained.
  BaseBitData bits;
  bits.SetBitString(inVersionString);
  return !bits.IsContainIndex(feature);
}

std::set<std::string> EquipClassStaticData::GetAllMaterialItemIDs() {
  std::set<std::string> ids;
  for (const auto& [id, row] : s_StaticDataMap)
    if (!row.material_2.empty()) ids.insert(row.material_2);
  return ids;
}

namespace {

bool HasColor(const std::string& inItemID, int32_t inColor) {
  const ItemStaticData* item = ItemStaticData::GetStaticData(inItemID);
  return item && item->Color == inColor;
}

// The first of the hero's rows whose next step is that item, or null.
const EquipClassStaticData* StepBelow(const std::vector<const EquipClassStaticData*>& inRows,
                                      const std::string& inItemID) {
  for (const EquipClassStaticData* row : inRows)
    if (row->NextItemID == inItemID) return row;
  return nullptr;
}

}  // namespace

std::vector<std::string> EquipClassStaticData::GetExclusiveItems(std::string_view inRoleID, bool isSimple,
                                                                 int32_t inColor) {
  std::vector<std::string> ids;
  const std::vector<const EquipClassStaticData*>* rows = s_ExclusiveItemMap.get(inRoleID);
  if (!rows) return ids;
  if (!isSimple) {
    for (const EquipClassStaticData* row : *rows) ids.push_back(row->ID);
    return ids;
  }
  for (const EquipClassStaticData* top : *rows) {
    if (!top->NextItemID.empty()) continue;
    // A negative colour is tested first, so the top is taken without needing an item row.
    if (inColor < 0 || HasColor(top->ID, inColor)) {
      ids.push_back(top->ID);
      continue;
    }
    // IDs are unique and a top has no next step, so the walk down never
    // meets a step twice.
    const EquipClassStaticData* step = StepBelow(*rows, top->ID);
    // A top with nothing below it skips this loop and adds no ID. For a chain A to B to C without
    // a colour match, the walk goes from C to B to A and adds A.
    while (step) {
      if (HasColor(step->ID, inColor)) {
        ids.push_back(step->ID);
        break;
      }
      const EquipClassStaticData* lower = StepBelow(*rows, step->ID);
      if (!lower) {
        ids.push_back(step->ID);
        break;
      }
      step = lower;
    }
  }
  return ids;
}
