/*
 * Reads the class table into a map of maps, hero ID to class to row, and answers lookups from it.
 * The sums and the test for the last class go back to that stored table, so they need it loaded.
 * Returned row pointers refer to the stored rows and end with the next clear or refill.
 */
#include "hero/model/CharacterClassRefrenceStaticData.h"

#include "hero/model/AttributeData.h"
#include "hero/model/StaticDataRows.h"

#include <exception>
#include <optional>
#include <utility>

bool CharacterClassRefrenceStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<std::vector<CharacterClassRefrenceStaticData>> rows =
        ParseStaticDataRows<CharacterClassRefrenceStaticData>(inDataText);
    if (!rows) return false;
    for (size_t i = 0; i < rows->size(); ++i) {
      CharacterClassRefrenceStaticData& row = (*rows)[i];
      ClassMap* classes = s_StaticDataMap.get(row.ID);
      if (!classes) classes = s_StaticDataMap.try_emplace(row.ID, {}).first;
      // Copied before the move below, because the error message needs both values after the row
      // may have been emptied.
      const std::string id = row.ID;
      const int32_t heroClass = row.Class;
      if (!classes->try_emplace(heroClass, std::move(row)).second) {
        engine::Log::Errorf(
            "[CharacterClassRefrenceStaticData] InitStaticData failed: record {} repeats hero \"{}\" class {}", i, id,
            heroClass);
        // Returns past the clear at the end: if record 5 is the repeat, records 0 to 4 stay
        // stored.
        return false;
      }
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[CharacterClassRefrenceStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // Reached only after an exception, which may have left half a table behind.
  ClearStaticData();
  return false;
}

const CharacterClassRefrenceStaticData* CharacterClassRefrenceStaticData::GetStaticData(std::string_view inID,
                                                                                        int32_t inClass) {
  const ClassMap* classes = s_StaticDataMap.get(inID);
  return classes ? classes->get(inClass) : nullptr;
}

const CharacterClassRefrenceStaticData* CharacterClassRefrenceStaticData::GetDefaultClassData(std::string_view inID) {
  const ClassMap* classes = s_StaticDataMap.get(inID);
  if (!classes || classes->empty()) return nullptr;
  return &classes->begin()->second;
}

const CharacterClassRefrenceStaticData::ClassMap& CharacterClassRefrenceStaticData::CharacterClassDataMap(
    std::string_view inID) {
  if (const ClassMap* classes = s_StaticDataMap.get(inID)) return *classes;
  // Static, so the reference outlives the call.
  static const ClassMap empty;
  return empty;
}

bool CharacterClassRefrenceStaticData::IsMaxClass() const {
  // The limit is tested first because adding 1 to INT32_MAX overflows. A gap also counts as the
  // end: with classes 1, 2 and 4, class 2 is the maximum.
  return Class == INT32_MAX || GetStaticData(ID, Class + 1) == nullptr;
}

std::vector<const ::AttributeStaticData*> CharacterClassRefrenceStaticData::PassiveAttributeStaticDatas() const {
  std::vector<const ::AttributeStaticData*> rows;
  // Repeats are kept: "5-7-5" yields row 5 twice when both rows exist, and the sum below then
  // counts it twice.
  for (std::string_view id : DataTable::SplitCell(PassiveAttribute, '-')) {
    if (const ::AttributeStaticData* row = ::AttributeStaticData::s_StaticDataMap.get(id)) rows.push_back(row);
  }
  return rows;
}

::AttributeStaticData CharacterClassRefrenceStaticData::AttributeStaticData() const {
  AttributeData sum;
  // The passives are read from the stored row, not from this object's own text. A copy whose hero
  // and class are not in the table gets an empty sum.
  if (const CharacterClassRefrenceStaticData* stored = GetStaticData(ID, Class)) {
    for (const ::AttributeStaticData* row : stored->PassiveAttributeStaticDatas()) sum.CalculateAttr(row, 1.0f);
  }
  // The sum is local, so its vector can be moved out.
  return std::move(sum.AttributeStaticData());
}

std::vector<std::string> CharacterClassRefrenceStaticData::StatusOnStartIDs() const {
  std::vector<std::string> ids;
  for (std::string_view id : DataTable::SplitCell(StatusOnStart, '-')) {
    if (!id.empty()) ids.emplace_back(id);
  }
  return ids;
}
