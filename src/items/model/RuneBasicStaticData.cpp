/*
 * Rolls a fresh rune from its table row and finds the name shown for a rune kind. The roll passes
 * each group name in the row to that group's own table, while the name is found the other way
 * round, from the item rows back to this ID.
 */
#include "items/model/RuneBasicStaticData.h"

#include "items/model/ItemStaticData.h"
#include "items/model/RuneData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/model/RuneMajorAttrGroupStaticData.h"
#include "items/model/RuneSubAttrGroupStaticData.h"

std::shared_ptr<RuneData> RuneBasicStaticData::CreateRuneData(std::string_view inRuneID) {
  const RuneBasicStaticData* row = GetStaticData(inRuneID);
  if (!row) return nullptr;
  auto rune = std::make_shared<RuneData>();
  rune->RuneID = row->ID;
  // The three draws share the generator, so their order is part of the roll.
  rune->Level = RuneLevelGroupStaticData::CreateLevelByGroup(row->LevelGroup);
  rune->MainAttrID = RuneMajorAttrGroupStaticData::CreateIDByGroup(row->MajorAttrGroup);
  rune->SubAttrMap = RuneSubAttrGroupStaticData::CreateRuneValueDataByGroup(row->SubAttrGroup, row->SubAttrCount);
  rune->Exp = 0;
  return rune;
}

// Scans the rune items on each call, stopping at the first match.
std::string RuneBasicStaticData::RuneName() const {
  for (const ItemStaticData* item : ItemStaticData::GettAllRuneItem())
    if (item->Value == ID) return item->ItemName();
  return {};
}
