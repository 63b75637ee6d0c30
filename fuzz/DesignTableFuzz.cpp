// libFuzzer target for design-table text as it comes out of a downloaded
// bundle: split into cells, mapped onto the two widest rows (the stage
// catalogue's and the attribute row) and loaded into their tables. The first
// input byte picks the split character, the row type and whether the rows
// are also mapped straight from the cells. Whatever the text,
// the table hands out only cells that lie in it, the mapper gives one row per
// record, and a load either fails leaving the table empty or stores keyed
// rows whose derived lists and values can be read.

#include "foundation/core/DataTable.h"
#include "hero/model/AttributeStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void CheckCells(const DataTable& table, std::string_view text) {
  if (table.RecordCount() < 0) std::abort();
  for (int32_t record = 0; record < table.RecordCount(); ++record) {
    const int32_t cells = table.CellCount(record);
    for (int32_t column = 0; column < cells; ++column) {
      const std::optional<std::string_view> cell = table.GetDataByIndex(record, column);
      if (!cell) std::abort();
      // A cell never holds a line end; its bytes are the text's own.
      if (cell->find_first_of("\r\n") != std::string_view::npos) std::abort();
      if (cell->size() > text.size()) std::abort();
      (void)table.GetIntDataByIndex(record, column);
      (void)table.GetFloatDataByIndex(record, column);
    }
    if (table.GetDataByIndex(record, cells)) std::abort();
  }
  if (table.GetDataByIndex(table.RecordCount(), 0)) std::abort();
}

void LoadScenes(std::string_view text, const DataTable& table, bool inMapCells) {
  // The load maps the rows itself; mapping them here too, on every input,
  // would halve the run's speed for a check that holds on any of them.
  if (inMapCells &&
      static_cast<int32_t>(table.CreateDataObjectByTable<SceneStaticData>().size()) != table.RecordCount())
    std::abort();
  if (!SceneStaticData::InitStaticData(text, true)) {
    if (!SceneStaticData::s_StaticDataMap.empty()) std::abort();
    return;
  }
  if (static_cast<int32_t>(SceneStaticData::s_StaticDataMap.size()) > table.RecordCount()) std::abort();
  for (auto& [key, row] : SceneStaticData::s_StaticDataMap) {
    if (key.empty() || key != row.ID) std::abort();
    (void)row.Type();
    (void)row.IntID();
    (void)row.VersionList();
    (void)row.GetRandomLevelDesigns();
  }
  (void)SceneStaticData::GetClassIDList(SceneStaticData::eType::Normal, "");
  SceneStaticData::ResetForTests();
}

void LoadAttributes(std::string_view text, const DataTable& table, bool inMapCells) {
  // The load maps the rows itself; mapping them here too, on every input,
  // would halve the run's speed for a check that holds on any of them.
  if (inMapCells &&
      static_cast<int32_t>(table.CreateDataObjectByTable<AttributeStaticData>().size()) != table.RecordCount())
    std::abort();
  if (!AttributeStaticData::InitStaticData(text, true)) {
    if (!AttributeStaticData::s_StaticDataMap.empty()) std::abort();
    return;
  }
  for (auto& [key, row] : AttributeStaticData::s_StaticDataMap) {
    if (key.empty() || key != row.ID) std::abort();
    (void)row.BONUS_SKILLs();
    if (static_cast<std::size_t>(row.Skill_LvUpCount()) != row.Skill_LvUps().size()) std::abort();
    (void)row.Skill_LvUpMap();
    (void)row.ImmunityStatusAnimationLimitTypes();
    (void)row.GetElement();
  }
  AttributeStaticData::ClearStaticData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  // Mostly the comma the tables use; now and then another separator.
  const char split = (choice & 0x70) == 0x70 ? static_cast<char>(choice & 0x7f) : ',';
  const std::optional<DataTable> table = DataTable::Parse(text, split);
  if (!table) return 0;
  CheckCells(*table, text);
  if (split != ',') return 0;
  const bool mapCells = (choice & 2) != 0;
  if (choice & 1)
    LoadAttributes(text, *table, mapCells);
  else
    LoadScenes(text, *table, mapCells);
  return 0;
}
