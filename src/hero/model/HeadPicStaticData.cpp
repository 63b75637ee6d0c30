/*
 * Keeps the portraits as a list with a map of pointers into it, plus a separate copy of the first
 * row read, which answers the lookups the map cannot.
 */
#include "hero/model/HeadPicStaticData.h"

#include "hero/model/ListedStaticData.h"

#include <optional>

namespace {

// A copy, so a forced reload, which frees the rows, keeps it.
std::optional<HeadPicStaticData>& s_DefaultHeadPicStaticData() {
  static std::optional<HeadPicStaticData> row;
  return row;
}

}  // namespace

bool HeadPicStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  return LoadListedStaticData(inDataText, IsFouce, s_StaticDataList, s_StaticDataMap, [](const HeadPicStaticData& row) {
    // Runs for each row, but only the first finds the copy unset; later rows and forced reloads
    // leave it alone.
    if (!s_DefaultHeadPicStaticData()) s_DefaultHeadPicStaticData() = row;
  });
}

void HeadPicStaticData::ClearStaticData() {
  s_StaticDataMap.clear();
  s_StaticDataList.clear();
  s_DefaultHeadPicStaticData().reset();
}

const HeadPicStaticData* HeadPicStaticData::GetStaticData(std::string_view inID) {
  if (const HeadPicStaticData* const* row = inID.empty() ? nullptr : s_StaticDataMap.get(inID)) return *row;
  return DefaultHeadPicStaticData();
}

const HeadPicStaticData* HeadPicStaticData::DefaultHeadPicStaticData() {
  // Points at the copy, not at a list row, so it stays valid through a reload but not past
  // ClearStaticData.
  return s_DefaultHeadPicStaticData() ? &*s_DefaultHeadPicStaticData() : nullptr;
}

std::vector<const HeadPicStaticData*> HeadPicStaticData::AllDatas() {
  std::vector<const HeadPicStaticData*> rows;
  for (const HeadPicStaticData& row : s_StaticDataList) rows.push_back(&row);
  return rows;
}
