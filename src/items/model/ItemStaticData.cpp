/*
 * Loads the item table from text and answers queries over its rows. Loading maps the records to
 * rows, patches the optional text cells, stores each row under its ID and then builds its drop
 * tags. The list queries share one scan that returns pointers into the stored table in table
 * order, and the switch between hero types depends on that order. Loads and clears raise a
 * generation counter, which tells holders of row pointers that they may be stale.
 */
#include "items/model/ItemStaticData.h"

#include "engine/core/Log.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/DataTable.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipShowStaticData.h"
#include "items/model/GemStaticData.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <exception>
#include <limits>

namespace {

// The text cells the row mapper cannot tell from absent: a cell that is
// empty or "0" leaves them none, like every other column.
void ReadOptionalCell(const DataTable& table, int32_t record, std::string_view column,
                      std::optional<std::string>& out) {
  std::optional<std::string_view> cell = table.GetData(record, column);
  if (cell && !cell->empty() && *cell != "0") out.emplace(*cell);
}

// A row without a role matches no type, not even the empty one. Queries that treat an empty type
// as "any" must therefore test for it before calling this.
bool RoleIs(const std::optional<std::string>& role, std::string_view type) { return role && *role == type; }

// Returns pointers to the stored rows in table order, so they last only as long as the table's
// current contents. ChangeToRoleItem relies on that order.
template <class Pred>
std::vector<const ItemStaticData*> RowsWhere(Pred pred) {
  std::vector<const ItemStaticData*> rows;
  for (const auto& [id, row] : ItemStaticData::StaticDataMap())
    if (pred(row)) rows.push_back(&row);
  return rows;
}

constexpr std::array<std::string_view, 6> kColorTags = {"White", "Green", "Blue", "Purple", "Gold", "Red"};

}  // namespace

bool ItemStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  // Clearing comes before parsing, so a failed load leaves no rows of the previous table behind.
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[ItemStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    std::vector<ItemStaticData> rows = table->CreateDataObjectByTable<ItemStaticData>();
    for (size_t i = 0; i < rows.size(); ++i) {
      ItemStaticData& row = rows[i];
      // Rows without an ID are skipped, not erased, because the index must keep matching the
      // record number used to read the optional cells.
      if (row.ID.empty()) continue;
      const auto record = static_cast<int32_t>(i);
      ReadOptionalCell(*table, record, "ICON", row.ICON);
      ReadOptionalCell(*table, record, "EQUIP_ROLE", row.EQUIP_ROLE);
      ReadOptionalCell(*table, record, "FX_EQUIP", row.FX_EQUIP);
      // Copied first, because the row is moved into the map by the next statement and its ID is
      // still needed afterwards.
      const std::string id = row.ID;
      ItemStaticData* stored = s_StaticDataMap.insert_or_assign(id, std::move(row)).first;
      if (id == EnergyItemID) EnergyItemStaticData = stored;
      // DropTags is not one of the described columns, so it has to be built here, after the
      // optional cells are in place: the role tag reads EQUIP_ROLE.
      stored->BuildDropTags();
    }
    ++s_TableGeneration;
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[ItemStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // Reached only after an exception, which may have struck with part of the rows stored. Clearing
  // again drops them and resets the energy row pointer.
  ClearStaticData();
  return false;
}

void ItemStaticData::OnStaticDataCleared() {
  // The pointer leads into the table, so it must go together with the rows.
  EnergyItemStaticData = nullptr;
  ++s_TableGeneration;
}

// Collects the design tags, the colour, the hero type letter, the type and the part. A row with
// DropTag "x-y", Color 4, EQUIP_ROLE "3", TYPE 2 and EQUIP_PART 6 gets x, y, Gold, A, T2 and EP6.
// A colour outside 0 to 5 or a role not in the list adds no tag, and a tag named twice is held
// once.
void ItemStaticData::BuildDropTags() {
  DropTags.clear();
  for (std::string_view tag : DataTable::SplitCell(DropTag)) DropTags.emplace(tag);
  if (Color >= 0 && Color <= 5) DropTags.emplace(kColorTags[static_cast<size_t>(Color)]);
  if (IsInEquipListItem() && EQUIP_ROLE) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kRoleTags = {
        {{"3", "A"}, {"4", "H"}, {"5", "L"}, {"6", "M"}}};
    for (const auto& [role, tag] : kRoleTags)
      if (*EQUIP_ROLE == role) DropTags.emplace(tag);
  }
  DropTags.insert(fmt::format("T{}", TYPE));
  DropTags.insert(fmt::format("EP{}", EQUIP_PART));
}

bool ItemStaticData::IsDKPItem(std::string_view inItemID) {
  const ItemStaticData* row = GetStaticData(inItemID);
  return row && row->IsMoneyOrGold();
}

std::vector<std::string> ItemStaticData::NoBagCountIDList() {
  std::vector<std::string> ids;
  for (const auto& [id, row] : s_StaticDataMap)
    if (!row.IsCountBag) ids.push_back(id);
  return ids;
}

std::vector<const ItemStaticData*> ItemStaticData::GetExclusiveEquipByRole(std::string_view inRoleID) {
  return RowsWhere([&](const ItemStaticData& row) {
    const ::EquipClassStaticData* classUp = row.GetEquipClassStaticData();
    // The test for an empty ExclusiveRole keeps an empty hero id from matching rows that are
    // exclusive to nobody.
    return classUp && !classUp->ExclusiveRole.empty() && classUp->ExclusiveRole == inRoleID;
  });
}

std::vector<const ItemStaticData*> ItemStaticData::GetEquipItem_RoleType_Color(std::string_view inRoleType,
                                                                               int32_t inColor) {
  return RowsWhere([&](const ItemStaticData& row) {
    if (!row.IsEquipType() && !row.IsPetType() && !row.IsSkillType()) return false;
    if (row.Color != inColor) return false;
    // An empty type also lets through rows that have no role at all; a given type shuts them out.
    return inRoleType.empty() || RoleIs(row.EQUIP_ROLE, inRoleType);
  });
}

const ItemStaticData* ItemStaticData::GetEquipItemByType(std::string_view inRoleType, EquipPart inPartType,
                                                         int32_t inColor) {
  // TYPE is not looked at, so any kind of row with this role, part and colour can be the answer,
  // and table order decides between several.
  for (const auto& [id, row] : s_StaticDataMap)
    if (RoleIs(row.EQUIP_ROLE, inRoleType) && row.EQUIP_PART == static_cast<int32_t>(inPartType) &&
        row.Color == inColor)
      return &row;
  return nullptr;
}

std::vector<const ItemStaticData*> ItemStaticData::GetAllEquipItemByType(std::string_view inRoleType,
                                                                         EquipPart inPartType) {
  return RowsWhere([&](const ItemStaticData& row) {
    return RoleIs(row.EQUIP_ROLE, inRoleType) && row.EQUIP_PART == static_cast<int32_t>(inPartType);
  });
}

const ItemStaticData* ItemStaticData::GetPetByCharacterType(std::string_view inRoleType,
                                                            const std::vector<std::string>* inIgnoreList) {
  for (const auto& [id, row] : s_StaticDataMap) {
    if (!row.IsPetType() || !RoleIs(row.EQUIP_ROLE, inRoleType)) continue;
    // The ignore list holds row IDs, not the pet ids in Value.
    if (inIgnoreList && std::find(inIgnoreList->begin(), inIgnoreList->end(), row.ID) != inIgnoreList->end()) continue;
    return &row;
  }
  return nullptr;
}

std::vector<const ItemStaticData*> ItemStaticData::GettAllRuneItem() {
  return RowsWhere([](const ItemStaticData& row) { return row.IsRune(); });
}

std::vector<const ItemStaticData*> ItemStaticData::GetAllSkillItem() {
  return RowsWhere([](const ItemStaticData& row) { return row.IsSkillType(); });
}

std::vector<const ItemStaticData*> ItemStaticData::GetAllPetStaticData(std::string_view inEQUIP_ROLE) {
  return RowsWhere([&](const ItemStaticData& row) {
    return row.IsPetType() && (inEQUIP_ROLE.empty() || RoleIs(row.EQUIP_ROLE, inEQUIP_ROLE));
  });
}

float ItemStaticData::GetScoreOfItemPart(std::string_view inID) {
  const ItemStaticData* row = GetStaticData(inID);
  if (!row) return 0.0f;
  // EQUIP_PART is a raw table number, so the cast can yield a value without an enumerator; the
  // default branch takes those as well as the fashion and pet parts.
  switch (static_cast<EquipPart>(row->EQUIP_PART)) {
    case EquipPart::Clothes: return PublicVariableStaticData::ProductOfArmour();
    case EquipPart::Hand: return PublicVariableStaticData::ProductOfGlove();
    case EquipPart::Shoes: return PublicVariableStaticData::ProductOfBoots();
    case EquipPart::Weapon: return PublicVariableStaticData::ProductOfWeapon();
    case EquipPart::Jewelry_1: return PublicVariableStaticData::ProductOfAmulet();
    case EquipPart::Jewelry_2: return PublicVariableStaticData::ProductOfRing();
    default: return 0.0f;
  }
}

std::vector<std::string> ItemStaticData::GetAllItemName(bool CanExchange) {
  std::vector<std::string> names;
  for (const auto& [id, row] : s_StaticDataMap)
    if (!CanExchange || row.ExchangeRate > 0.0f) names.push_back(row.IDName());
  return names;
}

std::string ItemStaticData::ItemName() const { return LocalizationText::Get(NAME); }

std::string ItemStaticData::TypeName() const { return LocalizationText::Get(fmt::format("UI_ItemTypeName_{}", TYPE)); }

std::string ItemStaticData::IDName() const { return ID + ": " + ItemName(); }

std::string ItemStaticData::ItemSource() const { return LocalizationText::Get(Source); }

int32_t ItemStaticData::SortIndex() const {
  // Indexed by TYPE: 17 (Role) gives 0, 4 (Pet) gives 1 and 2 (Equip) gives 15. A new type needs
  // an entry at its own index; until then the range check below sorts it with 999.
  static constexpr std::array<int32_t, 25> kSortIndex = {18, 999, 15, 9,  1, 999, 12,  999, 999, 16, 13, 8, 7,
                                                         14, 17,  4,  6, 0, 3,   11, 999, 10,  999, 2,  5};
  return TYPE >= 0 && TYPE < static_cast<int32_t>(kSortIndex.size()) ? kSortIndex[static_cast<size_t>(TYPE)] : 999;
}

int32_t ItemStaticData::StackLimit() const {
  // The largest int32_t stands for "no limit", so compare against the result but do not add to it.
  return STACK_LIMIT == 0 ? std::numeric_limits<int32_t>::max() : STACK_LIMIT;
}

std::string ItemStaticData::DropID() const { return IsTreasureBox() ? Value : std::string(); }

const GemStaticData* ItemStaticData::GemStaticData() const {
  return IsGem() ? ::GemStaticData::GetStaticData(Value) : nullptr;
}

const std::vector<std::string>& ItemStaticData::EquipShows() const {
  // The optional tells "not split yet" from "split into nothing". The cache is filled without a
  // lock from a const method, which is why first use belongs on the main thread.
  if (!_EquipShows) {
    std::vector<std::string> ids;
    for (std::string_view id : DataTable::SplitCell(EquipShow)) ids.emplace_back(id);
    _EquipShows = std::move(ids);
  }
  return *_EquipShows;
}

std::optional<std::vector<std::string>> ItemStaticData::EquipNameList() const {
  // No value means the kind has no looks to name; an empty list means equipment or a skin whose
  // looks gave no part names.
  if (!IsEquipType() && !IsFashion()) return std::nullopt;
  std::vector<std::string> names;
  for (const std::string& id : EquipShows()) {
    // A look without part names adds none.
    if (const EquipShowStaticData* look = EquipShowStaticData::GetStaticData(id))
      for (const std::string& part : look->EquipNameList())
        if (!part.empty()) names.push_back(part);
  }
  return names;
}

std::string ItemStaticData::Live2DPartNames() const {
  if (!IsEquipType()) return {};
  // Ids without a look row are passed over, so one missing look does not hide the names of a later
  // one.
  for (const std::string& id : EquipShows()) {
    const EquipShowStaticData* look = EquipShowStaticData::GetStaticData(id);
    if (look && !look->Live2DPartNames.empty()) return look->Live2DPartNames;
  }
  return {};
}

const EquipClassStaticData* ItemStaticData::GetEquipClassStaticData() const {
  return ::EquipClassStaticData::GetStaticData(ID);
}

std::optional<std::string> ItemStaticData::EquipRole() const {
  const ::EquipClassStaticData* classUp = GetEquipClassStaticData();
  if (!classUp) return std::nullopt;
  // A class-up row that is exclusive to nobody gives an empty string here, which differs from the
  // no-value result for a missing row.
  return classUp->ExclusiveRole;
}

// Swaps by position, so the table must list the items of the hero types in parallel order. If this
// row is second among its own type's rows, the second row of the other type is returned; if the
// other type has just one, this row comes back.
const ItemStaticData* ItemStaticData::ChangeToRoleItem(std::string_view inCharacterType) const {
  if (!EQUIP_ROLE || EQUIP_ROLE->empty() || *EQUIP_ROLE == inCharacterType) return this;
  std::vector<const ItemStaticData*> own;
  std::vector<const ItemStaticData*> other;
  if (IsEquipType()) {
    own = GetAllEquipItemByType(*EQUIP_ROLE, static_cast<EquipPart>(EQUIP_PART));
    other = GetAllEquipItemByType(inCharacterType, static_cast<EquipPart>(EQUIP_PART));
  } else if (IsPetType()) {
    own = GetAllPetStaticData(*EQUIP_ROLE);
    other = GetAllPetStaticData(inCharacterType);
  } else {
    return this;
  }
  // Compares addresses, so this must be the stored row. A copy of a row is not found and returns
  // itself.
  auto at = std::find(own.begin(), own.end(), this);
  if (at == own.end()) return this;
  const auto position = static_cast<size_t>(at - own.begin());
  return position < other.size() ? other[position] : this;
}

bool ItemStaticData::CheckVersion(const BaseBitData& inBitData) const {
  int32_t bit = 0;
  // Text that is not an integer, an empty cell included, leaves the row on whatever bits are set.
  if (!DataTable::TryParseInt32(VersionControl, bit)) return true;
  return inBitData.IsContainIndex(bit);
}

bool ItemStaticData::CheckVersion(std::string_view inVersionString) const {
  BaseBitData bits;
  bits.SetBitString(inVersionString);
  return CheckVersion(bits);
}

bool ItemStaticData::CheckTags(const std::vector<std::string>& inTags) const {
  // Matching is by exact text, so colour and type tags must be spelled as the loader writes them,
  // such as "Gold" or "T2".
  return std::all_of(inTags.begin(), inTags.end(), [&](const std::string& tag) { return DropTags.contains(tag); });
}

bool ItemStaticData::CheckTags(const std::vector<std::vector<std::string>>& inTagSetttings) const {
  // Alternatives are joined by "or", the tags inside one by "and": {{"Gold", "T2"}, {"Red"}}
  // accepts gold equipment and anything red.
  return std::any_of(inTagSetttings.begin(), inTagSetttings.end(),
                     [&](const std::vector<std::string>& tags) { return CheckTags(tags); });
}

bool ItemStaticData::IsCanGet() const {
  if (IsRuneReview() || IsTreasureBox()) return false;
  // Equipment with EQUIP_PART 0 fits no slot and is refused; other kinds pass whatever their part
  // is.
  if (IsEquipType()) return EQUIP_PART > 0;
  return true;
}
