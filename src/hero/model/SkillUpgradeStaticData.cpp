/*
 * Groups the upgrade rows by genre and answers what a level costs. Lookups by level scan the
 * chain's list in table order, so the order of rows decides both which duplicate is found and what
 * counts as the maximum level. Material IDs are checked against the item table at query time, not
 * while loading, so loading does not depend on that table.
 */
#include "hero/model/SkillUpgradeStaticData.h"

#include "hero/model/SkillTableSource.h"
#include "hero/model/StaticDataRows.h"
#include "items/model/ItemStaticData.h"

#include <exception>
#include <optional>

bool SkillUpgradeStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  // A refill destroys the stored rows, so pointers from GetStaticData or GetStaticDataList must
  // not be kept across it.
  ClearStaticData();
  try {
    std::optional<std::vector<SkillUpgradeStaticData>> rows = ParseStaticDataRows<SkillUpgradeStaticData>(inDataText);
    if (!rows) return false;
    for (SkillUpgradeStaticData& row : *rows) {
      std::vector<SkillUpgradeStaticData>* chain = s_StaticDataMap.get(row.Genre);
      // The genre has to be read before the row is moved into the list below.
      if (!chain) chain = s_StaticDataMap.try_emplace(row.Genre, {}).first;
      chain->push_back(std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[SkillUpgradeStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // Rows stored before an exception are dropped, so a failed load does not leave half a table.
  ClearStaticData();
  return false;
}

const std::vector<SkillUpgradeStaticData>* SkillUpgradeStaticData::GetStaticDataList(std::string_view inGenre) {
  return s_StaticDataMap.get(inGenre);
}

const SkillUpgradeStaticData* SkillUpgradeStaticData::GetStaticData(std::string_view inGenre, int32_t inSkillLevel) {
  const std::vector<SkillUpgradeStaticData>* chain = GetStaticDataList(inGenre);
  if (!chain) return nullptr;
  // The list need not be sorted by level, so the scan runs until a match; of two rows for one
  // level the earlier wins.
  for (const SkillUpgradeStaticData& row : *chain)
    if (row.SkillLevel == inSkillLevel) return &row;
  return nullptr;
}

int32_t SkillUpgradeStaticData::GetMaxLevel(std::string_view inGenre) {
  const std::vector<SkillUpgradeStaticData>* chain = GetStaticDataList(inGenre);
  // For rows listed as levels 1, 3, 2 the answer is 2. A table whose highest level does not come
  // last therefore reports a lower maximum.
  return chain && !chain->empty() ? chain->back().SkillLevel : 1;
}

std::set<std::string> SkillUpgradeStaticData::GetAllMaterialItemIDs() {
  std::set<std::string> ids;
  for (const auto& [genre, chain] : s_StaticDataMap) {
    for (const SkillUpgradeStaticData& row : chain) {
      for (const std::string* id : {&row.mat1, &row.mat2, &row.mat3})
        if (ItemStaticData::GetStaticData(*id)) ids.insert(*id);
    }
  }
  return ids;
}

const ItemStaticData* SkillUpgradeStaticData::MaterialItemStaticData1() const {
  return ItemStaticData::GetStaticData(mat1);
}
const ItemStaticData* SkillUpgradeStaticData::MaterialItemStaticData2() const {
  return ItemStaticData::GetStaticData(mat2);
}
const ItemStaticData* SkillUpgradeStaticData::MaterialItemStaticData3() const {
  return ItemStaticData::GetStaticData(mat3);
}

// This works because a chain's genre is the ID of its first skill; the row found is that skill's,
// whatever SkillLevel is.
const SkillStaticData* SkillUpgradeStaticData::SkillStaticData() const { return SkillTableSource::Find(Genre); }

std::vector<std::pair<std::string, int32_t>> SkillUpgradeStaticData::MaterialsInForce() const {
  std::vector<std::pair<std::string, int32_t>> materials;
  // The IDs are held by pointer, so a string is copied only for a material that passes the test.
  const std::pair<const std::string*, int32_t> all[] = {{&mat1, cost1}, {&mat2, cost2}, {&mat3, cost3}};
  // With book 2, gem 0 and an unknown ghost 1, only book 2 remains: gem fails on its count, ghost
  // on its item row.
  for (const auto& [id, count] : all)
    if (count >= 1 && ItemStaticData::GetStaticData(*id)) materials.emplace_back(*id, count);
  return materials;
}
