/*
 * Answers questions about a role type's open star nodes by turning its stored text into a
 * BaseBitData and testing the bit numbered by the StarID. SaveData is the one writer: it decodes
 * the text, sets a bit and stores the text again. The upgrade checks combine that bit test with
 * the node's table row and DKP, while the list and bonus methods walk StarStaticData's pages and
 * pick the nodes whose bit is set. SaveData tests no upgrade condition and takes no points, so
 * both are left to its caller.
 */
#include "hero/model/StarInfo.h"

#include "foundation/core/DataTable.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/StarStaticData.h"

#include <optional>

namespace {

std::optional<int32_t> StarBit(std::string_view inStarID) {
  int32_t bit = 0;
  if (!DataTable::TryParseInt32(inStarID, bit)) return std::nullopt;
  return bit;
}

}  // namespace

BaseBitData StarInfo::GetRoleStarBitData(std::string_view inRoleType) const {
  BaseBitData bits;
  if (auto it = RoleStarMap.find(inRoleType); it != RoleStarMap.end()) bits.SetBitString(it->second);
  return bits;
}

bool StarInfo::SaveData(std::string_view inRoleType, const StarData* inStarData) {
  if (!inStarData) return false;
  const std::optional<int32_t> bit = StarBit(inStarData->StarID);
  if (!bit) return false;
  // Starts from the stored bits so that nodes opened earlier stay open: with "AQ==" stored (node
  // 0), opening node 9 stores "AQI=".
  BaseBitData bits = GetRoleStarBitData(inRoleType);
  bits.SetIndex(*bit);
  RoleStarMap.insert_or_assign(std::string(inRoleType), bits.GetBitString());
  return true;
}

bool StarInfo::IsEquip(std::string_view inRoleType, std::string_view inStarID) const {
  const std::optional<int32_t> bit = StarBit(inStarID);
  return bit && GetRoleStarBitData(inRoleType).IsContainIndex(*bit);
}

bool StarInfo::IsCanEquip(const StarData* inStarData) const {
  return inStarData && !IsEquip(inStarData->RoleID, inStarData->StarID);
}

bool StarInfo::IsParentEquip(const StarData* inStarData) const {
  // A Junction of "-1" marks a root, which needs no parent; otherwise it is the parent's StarID,
  // looked up under the same role type.
  return inStarData && (inStarData->Junction == "-1" || IsEquip(inStarData->RoleID, inStarData->Junction));
}

bool StarInfo::IsMeetLevel(const StarData* inStarData, int inLevel) const {
  return inStarData && inLevel >= inStarData->Level;
}

bool StarInfo::IsMeetDKP(const StarData* inStarData) const { return inStarData && DKP >= inStarData->NeedCount; }

bool StarInfo::IsCanUpgrade(const StarData* inStarData, int inLevel) const {
  // The rule for a page's closing node is not asked here; IsCanOpenLastStar answers it separately.
  return IsCanEquip(inStarData) && IsParentEquip(inStarData) && IsMeetLevel(inStarData, inLevel) &&
         IsMeetDKP(inStarData);
}

bool StarInfo::IsCanOpenLastStar(const StarData* inStarData) const {
  if (!inStarData) return false;
  const std::vector<StarData>* page = StarStaticData::GetStarDatas(inStarData->RoleID, inStarData->Page);
  if (!page) return true;
  const BaseBitData bits = GetRoleStarBitData(inStarData->RoleID);
  for (const StarData& node : *page) {
    // The closing node is skipped, since it would otherwise have to wait for itself.
    if (node.IsLastStar()) continue;
    const std::optional<int32_t> bit = StarBit(node.StarID);
    if (!bit || !bits.IsContainIndex(*bit)) return false;
  }
  return true;
}

const StarData* StarInfo::GetLastStarData(const StarData* inStarData) const {
  if (!inStarData) return nullptr;
  const std::vector<StarData>* page = StarStaticData::GetStarDatas(inStarData->RoleID, inStarData->Page);
  return page && !page->empty() ? &page->back() : nullptr;
}

std::vector<const StarData*> StarInfo::GetEquipStarDatas(std::string_view inRoleType) const {
  std::vector<const StarData*> open;
  const StarStaticData::PageMap* pages = StarStaticData::GetStarDatas(inRoleType);
  if (!pages) return open;
  const BaseBitData bits = GetRoleStarBitData(inRoleType);
  for (const auto& [page, nodes] : *pages) {
    for (const StarData& node : nodes) {
      const std::optional<int32_t> bit = StarBit(node.StarID);
      // These pointers lead into the static table, so the list holds only until that table is
      // cleared or refilled.
      if (bit && bits.IsContainIndex(*bit)) open.push_back(&node);
    }
  }
  return open;
}

AttributeValueMap StarInfo::GetEquipAttributeGroupDatas(std::string_view inRoleType) const {
  AttributeValueMap bonuses;
  for (const StarData* node : GetEquipStarDatas(inRoleType)) {
    const std::vector<AttributeGroupStaticData>* group =
        AttributeGroupStaticData::GetAttributeGroupData(node->AttributeID);
    if (!group) continue;
    for (const AttributeGroupStaticData& row : *group) {
      AttributeGroupStaticData* entry = bonuses.Find(row.AttributeName);
      // A row with an AddupValue2 counts as a text, and its AddupValue is ignored. Texts "1001"
      // and "1002" under one name give "1001-1002".
      if (row.AddupValue2.empty()) {
        if (entry)
          entry->AddupValue = entry->AddupValue + row.AddupValue;
        else
          bonuses.Set(row.AttributeName, {row.GroupID, row.AttributeName, row.AddupValue, {}});
      } else if (entry) {
        entry->AddupValue2 = entry->AddupValue2 + "-" + row.AddupValue2;
      } else {
        bonuses.Set(row.AttributeName, {row.GroupID, row.AttributeName, 0.0f, row.AddupValue2});
      }
    }
  }
  return bonuses;
}
