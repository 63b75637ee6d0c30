/*
 * Loads the store table, indexes its rows by kind and answers lookups on them. InitStaticData
 * fills s_StaticDataMap first and then builds the kind lists and the three shortcut rows, which
 * point into that map, so clearing the table ends the row pointers handed out earlier. A row's
 * '-'-separated cells are split, and their items counted, on first use; the results stay in the
 * row, and a later change to a cell does not reach them.
 */
#include "store/model/NewStoreStaticData.h"

#include "engine/core/Log.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/TextSource.h"
#include "items/model/ItemStaticData.h"
#include "store/model/NewStoreFirstBuyStaticData.h"
#include "store/model/StorePriceRefrenceStaticData.h"

#include <array>
#include <exception>

namespace {

using EStoreType = NewStoreStaticData::EStoreType;

// Copies the pieces, so the list does not depend on the lifetime of the cell text. Empty parts
// keep their place: "a--b" gives "a", "" and "b".
std::vector<std::string> SplitKeepingEmpty(std::string_view inCell) {
  std::vector<std::string> out;
  for (std::string_view piece : DataTable::SplitCell(inCell, '-')) out.emplace_back(piece);
  return out;
}

// Each mention of an id adds inCount: "a-b-a" with a count of 5 gives 10 for a and 5 for b. Empty
// ids are dropped here, although the split lists keep them.
InsertionOrderedMap<int32_t> CountMap(const std::vector<std::string>& inIDs, int32_t inCount) {
  InsertionOrderedMap<int32_t> map;
  for (const std::string& id : inIDs) {
    if (id.empty()) continue;
    if (int32_t* held = map.Find(id))
      *held += inCount;
    else
      map.Set(id, inCount);
  }
  return map;
}

// Only the first call reads inCell, so a cache must be passed with the same cell each time.
const std::vector<std::string>& Cached(std::optional<std::vector<std::string>>& ioCache, std::string_view inCell) {
  if (!ioCache) ioCache = SplitKeepingEmpty(inCell);
  return *ioCache;
}

// The position is the kind's number minus one: "Summon" at index 3 names kind 4. Reordering the
// entries would rename kinds in TypeName.
constexpr std::array<std::string_view, 22> kNamedTypes = {
    "PreBattle",     "SellEnergy",   "DiamondShop",  "Summon",         "EventExchange", "Rename",
    "RoleExclusive", "CoinShop",     "KingBattle",   "LittleMary",     "ArenaExchange", "ConquestExchange",
    "FriendSummon",  "LimitSummon1", "LimitSummon2", "ValourExchange", "CoopShop",      "ExpeditionShop",
    "TowerShop",     "FashionShop",  "LimitSummon3", "LimitSummon4"};

}  // namespace

bool NewStoreStaticData::InitStaticData(std::string_view inDataText, bool IsFouce) {
  // A filled table is kept unless the reload is forced; in that case true is returned without
  // looking at inDataText.
  if (!IsFouce && !s_StaticDataMap.empty()) return true;
  // Clearing comes before parsing, so a forced reload that fails leaves the table empty and does
  // not bring back the old rows.
  ClearStaticData();
  try {
    std::optional<DataTable> table = DataTable::Parse(inDataText);
    if (!table) {
      engine::Log::Error("[NewStoreStaticData] InitStaticData failed: empty text, no header");
      return false;
    }
    for (NewStoreStaticData& row : table->CreateDataObjectByTable<NewStoreStaticData>()) {
      // A row without an ID has no key and is left out without a log entry.
      if (row.ID.empty()) continue;
      // Copied, because the row is moved into the map below while its ID is still needed as the
      // key.
      const std::string id = row.ID;
      if (s_StaticDataMap.contains(id))
        engine::Log::Errorf("[NewStoreStaticData] the store ID '{}' repeats; its later row is kept", id);
      s_StaticDataMap.insert_or_assign(id, std::move(row));
    }
    // Kinds and shortcuts from the final rows, so a repeated ID is counted
    // once, where its row stands.
    for (const auto& [id, row] : s_StaticDataMap) {
      // try_emplace reports the first row of a kind, which puts that kind into s_TypeOrder exactly
      // once, in order of first appearance.
      auto [list, isNew] = s_TypeMap.try_emplace(row.Type);
      if (isNew) s_TypeOrder.push_back(row.Type);
      // The lists hold addresses inside s_StaticDataMap, which is why they are built only after
      // the last insert.
      list->second.push_back(&row);
      // If several rows qualify for a shortcut, the last one visited wins. Energy rows with a free
      // interval do not qualify for theirs.
      if (row.EType() == EStoreType::Rename) ChangeNameStoreStaticData = &row;
      if (row.EType() == EStoreType::SellEnergy && row.FreeInterval < 1) BuyEnergyStoreStaticData = &row;
      if (row.EType() == EStoreType::ValourExchange) GuildBossStoreStaticData = &row;
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Errorf("[NewStoreStaticData] InitStaticData failed: exception: {}", e.what());
  }
  // Reached only after an exception; drops the rows and pointers stored before it was thrown.
  ClearStaticData();
  return false;
}

// The kind lists and shortcuts point at rows, so they have to go together with them. The next load
// also needs s_TypeOrder empty, or GetStoreList would name a kind twice.
void NewStoreStaticData::OnStaticDataCleared() {
  s_TypeMap.clear();
  s_TypeOrder.clear();
  BuyEnergyStoreStaticData = nullptr;
  ChangeNameStoreStaticData = nullptr;
  GuildBossStoreStaticData = nullptr;
}

// Matches the first item of a row only: a row selling "a-b" is found by a, not by b. With several
// matches, the earliest row in the kind's list is returned.
const NewStoreStaticData* NewStoreStaticData::GetStaticData(EStoreType inType, std::string_view inItemID) {
  const std::vector<const NewStoreStaticData*>* rows = GetStaticDataList(inType);
  if (!rows) return nullptr;
  for (const NewStoreStaticData* row : *rows) {
    if (row->ItemIDList().empty()) continue;
    const ::ItemStaticData* first = row->FirstItem();
    if (first && first->ID == inItemID) return row;
  }
  return nullptr;
}

// A kind without rows gives null, not an empty list, so callers have to check before iterating.
const std::vector<const NewStoreStaticData*>* NewStoreStaticData::GetStaticDataList(EStoreType inType) {
  auto it = s_TypeMap.find(static_cast<int32_t>(inType));
  return it == s_TypeMap.end() ? nullptr : &it->second;
}

// Compares the activities' Type and Group instead of their ids, so rows that name another activity
// of the same type and group are returned too. An unknown inActivityID gives an empty list, and
// rows naming an unknown activity are skipped.
std::vector<const NewStoreStaticData*> NewStoreStaticData::GetActivityStaticDatas(std::string_view inActivityID) {
  std::vector<const NewStoreStaticData*> rows;
  const ActivityStaticData* activity = ActivityStaticData::GetStaticData(inActivityID);
  if (!activity) return rows;
  for (const auto& [id, row] : s_StaticDataMap) {
    if (row.Activity.empty()) continue;
    const ActivityStaticData* named = ActivityStaticData::GetStaticData(row.Activity);
    if (named && named->Type == activity->Type && named->Group == activity->Group) rows.push_back(&row);
  }
  return rows;
}

const NewStoreStaticData* NewStoreStaticData::GetActivityFirstStaticData(std::string_view inActivityID) {
  const std::vector<const NewStoreStaticData*> rows = GetActivityStaticDatas(inActivityID);
  return rows.empty() ? nullptr : rows.front();
}

std::vector<std::string> NewStoreStaticData::GetAllIDs() {
  std::vector<std::string> ids;
  for (const auto& [id, row] : s_StaticDataMap) ids.push_back(id);
  return ids;
}

std::vector<const NewStoreStaticData*> NewStoreStaticData::GetAllNeedDropList() {
  std::vector<const NewStoreStaticData*> rows;
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.NeedDrop()) rows.push_back(&row);
  return rows;
}

std::vector<const NewStoreStaticData*> NewStoreStaticData::GetAllFreeList() {
  std::vector<const NewStoreStaticData*> rows;
  for (const auto& [id, row] : s_StaticDataMap)
    if (row.FreeInterval > 0) rows.push_back(&row);
  return rows;
}

// Builds entries such as "4-Summon"; a kind without a name ends in the dash, as in "30-".
std::vector<std::string> NewStoreStaticData::GetStoreList() {
  std::vector<std::string> kinds;
  for (int32_t type : s_TypeOrder)
    kinds.push_back(std::to_string(type) + "-" + TypeName(static_cast<EStoreType>(type)));
  return kinds;
}

std::vector<std::string> NewStoreStaticData::GetStoreItemListByType(EStoreType inType) {
  std::vector<std::string> ids;
  if (const std::vector<const NewStoreStaticData*>* rows = GetStaticDataList(inType))
    for (const NewStoreStaticData* row : *rows) ids.push_back(row->ID);
  return ids;
}

std::string NewStoreStaticData::GetNameById(std::string_view inID) {
  const NewStoreStaticData* row = GetStaticData(inID);
  return row ? row->Name() : std::string();
}

std::string NewStoreStaticData::TypeName(EStoreType inType) {
  const int32_t value = static_cast<int32_t>(inType);
  if (value >= 1 && value <= static_cast<int32_t>(kNamedTypes.size()))
    return std::string(kNamedTypes[static_cast<size_t>(value - 1)]);
  // The numbering runs on across the gap between the two ranges: kinds 23 to 29 give 1 to 7, then
  // 51 gives 8 and 150 gives 107.
  if (value >= 23 && value <= 29) return "ChoiceTicketShop" + std::to_string(value - 22);
  if (value >= 51 && value <= 150) return "ChoiceTicketShop" + std::to_string(value - 43);
  return {};
}

// A new summon kind has to be added here, or IsDiamondSummonType will turn it down as well.
bool NewStoreStaticData::IsSummonType(EStoreType inType) {
  switch (inType) {
    case EStoreType::Summon:
    case EStoreType::FriendSummon:
    case EStoreType::LimitSummon1:
    case EStoreType::LimitSummon2:
    case EStoreType::LimitSummon3:
    case EStoreType::LimitSummon4:
      return true;
    default:
      return false;
  }
}

// These are the two ranges that TypeName calls ChoiceTicketShop; change both places together, or
// name and classification drift apart.
bool NewStoreStaticData::IsSelfChoseType(EStoreType inType) {
  const int32_t value = static_cast<int32_t>(inType);
  return (value >= 23 && value <= 29) || (value >= 51 && value <= 150);
}

std::string NewStoreStaticData::Name() const { return TextSource::Get(NameKey); }

const NewStoreFirstBuyStaticData* NewStoreStaticData::FirstBuyStaticData() const {
  return NewStoreFirstBuyStaticData::GetStaticData(FirstBuyID);
}

// Looks at the first part only: a cell "-b" starts with an empty id and gives null, with no
// fallback to b.
const ::ItemStaticData* NewStoreStaticData::FirstItem() const {
  const std::vector<std::string>& ids = ItemIDList();
  return ids.empty() || ids.front().empty() ? nullptr : ::ItemStaticData::GetStaticData(ids.front());
}

const ::ItemStaticData* NewStoreStaticData::PriceItem() const {
  return PriceItemID.empty() ? nullptr : ::ItemStaticData::GetStaticData(PriceItemID);
}

const ::ItemStaticData* NewStoreStaticData::FreeExchangeItem() const {
  return FreeExchangeItemID.empty() ? nullptr : ::ItemStaticData::GetStaticData(FreeExchangeItemID);
}

// Compares the price id alone, so the answer does not depend on the item table being loaded.
bool NewStoreStaticData::IsDiamondSummonType() const {
  return IsSummonType() && PriceItemID == ::ItemStaticData::GoldItemID;
}

// The reference leads into the row's own cache, so it must not outlive the row.
const std::vector<std::string>& NewStoreStaticData::ItemIDList() const { return Cached(m_ItemIDList, ItemIDs); }
const std::vector<std::string>& NewStoreStaticData::FreeDiamodItemIDList() const {
  return Cached(m_FreeDiamodItemIDList, FreeDiamodItemIDs);
}
const std::vector<std::string>& NewStoreStaticData::SpecialItemIDList() const {
  return Cached(m_SpecialItemIDList, SpecialItemIDs);
}
const std::vector<std::string>& NewStoreStaticData::VersionControlList() const {
  return Cached(m_VersionControlList, VersionControls);
}

// ItemIDs and Count must have their final values before the first call, since the map is not
// rebuilt afterwards.
const InsertionOrderedMap<int32_t>& NewStoreStaticData::ItemMap() const {
  if (!m_ItemMap) m_ItemMap = CountMap(ItemIDList(), Count);
  return *m_ItemMap;
}
const InsertionOrderedMap<int32_t>& NewStoreStaticData::FreeDiamodItemMap() const {
  if (!m_FreeDiamodItemMap) m_FreeDiamodItemMap = CountMap(FreeDiamodItemIDList(), Count);
  return *m_FreeDiamodItemMap;
}
const InsertionOrderedMap<int32_t>& NewStoreStaticData::SpecialItemMap() const {
  if (!m_SpecialItemMap) m_SpecialItemMap = CountMap(SpecialItemIDList(), Count);
  return *m_SpecialItemMap;
}
// The bonus ids come from the first-buy table, but the amount per mention is this row's Count. The
// first call settles the result, even the empty map for a missing row, so the first-buy table has
// to be loaded before it.
const InsertionOrderedMap<int32_t>& NewStoreStaticData::FirstItemMap() const {
  if (!m_FirstItemMap) {
    const NewStoreFirstBuyStaticData* first = FirstBuyStaticData();
    m_FirstItemMap = first ? CountMap(first->ItemIDList(), Count) : InsertionOrderedMap<int32_t>();
  }
  return *m_FirstItemMap;
}

// A price row found for this purchase number replaces Price; without a PriceRefrence, or without a
// matching row, Price applies and inPurchase has no influence.
int32_t NewStoreStaticData::GetPrice(int32_t inPurchase) const {
  if (!PriceRefrence.empty()) {
    if (const StorePriceRefrenceStaticData* row =
            StorePriceRefrenceStaticData::GetStaticData(PriceRefrence, inPurchase))
      return row->Price;
  }
  return Price;
}
