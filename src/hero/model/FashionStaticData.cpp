/*
 * Loads the fashion table and answers which skins a role has and what attributes a skin adds.
 * Loading clears the old rows first, so a failed load leaves the table empty. A skin's attributes
 * are summed at each call from its group list, which is split once and then kept.
 */
#include "hero/model/FashionStaticData.h"

#include "foundation/core/BaseBitData.h"
#include "foundation/core/DataTable.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/StaticDataRows.h"

#include <exception>

bool FashionStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  ClearStaticData();
  try {
    std::optional<std::vector<FashionStaticData>> rows = ParseStaticDataRows<FashionStaticData>(inDataText);
    if (!rows) return false;
    for (FashionStaticData& row : *rows) {
      if (row.ID.empty()) continue;
      // The key is copied first because the row, with its ID, is moved in the same call. A later
      // row with the same ID replaces the earlier one.
      const std::string id = row.ID;
      s_StaticDataMap.insert_or_assign(id, std::move(row));
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[FashionStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // An exception may come after some rows are stored; clearing avoids a half-filled table that an
  // unforced load would take as complete.
  ClearStaticData();
  return false;
}

const FashionStaticData& FashionStaticData::GetStaticData(std::string_view inID) {
  // Static, so the reference returned for an unknown ID stays valid.
  static const FashionStaticData kNone;
  const FashionStaticData* row = s_StaticDataMap.get(inID);
  return row ? *row : kNone;
}

std::vector<const FashionStaticData*> FashionStaticData::GetStaticDataListByRole(std::string_view inRoleID,
                                                                                 std::string_view inVersionInfo) {
  std::vector<const FashionStaticData*> skins;
  if (inRoleID.empty()) return skins;
  BaseBitData bits;
  bits.SetBitString(inVersionInfo);
  for (const auto& [id, row] : s_StaticDataMap) {
    // A row without a version is open to all version strings; one whose version is no number is
    // left out.
    if (!row.Version.empty()) {
      int32_t bit = 0;
      if (!DataTable::TryParseInt32(row.Version, bit) || !bits.IsContainIndex(bit)) continue;
    }
    if (row.Role == inRoleID) skins.push_back(&row);
  }
  return skins;
}

std::string FashionStaticData::SkinImageFullName() const { return std::string(ImagePath) + Image; }

const std::vector<std::string>& FashionStaticData::AttributeGroupList() const {
  if (!_AttributeGroupList) {
    std::vector<std::string> groups;
    for (std::string_view part : DataTable::SplitCell(AttributeGroup))
      if (!part.empty()) groups.emplace_back(part);
    _AttributeGroupList = std::move(groups);
  }
  return *_AttributeGroupList;
}

AttributeData FashionStaticData::AttributeData() const {
  ::AttributeData sum;
  for (const std::string& group : AttributeGroupList())
    sum.CalculateAttr(AttributeGroupStaticData::GetAttributeStaticData(group), 1.0f);
  return sum;
}

bool FashionStaticData::IsDefaultID() const {
  if (ID.empty()) return true;
  int32_t value = 0;
  return DataTable::TryParseInt32(ID, value) && value <= SkinProtectID;
}
