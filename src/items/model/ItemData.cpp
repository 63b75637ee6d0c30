/*
 * Answers questions about an item by joining its own state (table id, level, count, attached
 * parts) with rows of the static tables. Most getters start at ItemStaticData(), which keeps the
 * found row together with the table generation it belongs to, and give 0, empty, false or null
 * without a row. Prices, fed experience, stars and the level limit look at an attached part first
 * and at the item's own rows after that. CanUpgrade() builds on ItemReferenceStaticData() and
 * IsMaxLevel(). EquipClassUp() rewrites the item and its equipment part together, in an order that
 * matters.
 */
#include "items/model/ItemData.h"

#include "guild/model/GuildData.h"
#include "hero/model/SkillTableSource.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipLevelGroupStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipSubAttrGroupStaticData.h"
#include "items/model/ItemReferenceStaticData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "pets/model/PetClassRefrenceStaticData.h"
#include "pets/model/PetStaticData.h"
#include "startup/model/VersionControlManager.h"

#include <cmath>
#include <limits>

namespace {

// Toward zero, within the 32-bit range (NaN gives 0).
int32_t Truncate(float value) {
  // NaN compares false with everything, so it would pass both range checks below and reach the
  // cast, which is undefined for values an int32_t cannot hold.
  if (std::isnan(value)) return 0;
  constexpr float kHigh = 2147483520.0f;  // the largest float below 2^31
  // The limit itself already saturates: 2147483520 gives 2147483647, 127 more than its exact
  // value.
  if (value >= kHigh) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Differs from Truncate below zero: -0.5 gives -1 here and 0 there.
int32_t Floor(float value) { return Truncate(std::floor(value)); }

// The caller must add in 64 bits before the call; 2000000000 + 2000000000 then arrives as
// 4000000000 and comes back as 2147483647.
int32_t SaturatedSum(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

ItemData::ItemData(const ::ItemStaticData* inStaticData) {
  if (!inStaticData) return;
  _StaticID = inStaticData->ID;
  _itemStaticData = inStaticData;
  // Storing the generation with the row spares the first ItemStaticData() call a lookup; with a
  // stale number the row would be dropped and searched again.
  _itemStaticDataGeneration = ::ItemStaticData::TableGeneration();
  Level = 1;
}

ItemData ItemData::CreateMoneyItem(int32_t inMoney) {
  ItemData item(::ItemStaticData::GetStaticData(::ItemStaticData::MoneyItemID));
  // The id is set again because the constructor leaves it empty when the table has no such row.
  // The item then still knows its id and finds the row once the table is loaded.
  item._StaticID = std::string(::ItemStaticData::MoneyItemID);
  item.Count = inMoney;
  return item;
}

ItemData ItemData::CreateGoldItem(int32_t inGold) {
  ItemData item(::ItemStaticData::GetStaticData(::ItemStaticData::GoldItemID));
  item._StaticID = std::string(::ItemStaticData::GoldItemID);
  item.Count = inGold;
  return item;
}

const ItemStaticData* ItemData::ItemStaticData() const {
  // A kept row goes with the load it came from: a reload frees it.
  if (!_itemStaticData || _itemStaticDataGeneration != ::ItemStaticData::TableGeneration()) {
    // A missing row is not remembered: while the result is null, each call searches again, so an
    // item made before its table was filled still gets its row later.
    _itemStaticData = ::ItemStaticData::GetStaticData(_StaticID);
    _itemStaticDataGeneration = ::ItemStaticData::TableGeneration();
  }
  return _itemStaticData;
}

void ItemData::ChangeStaticID(std::string_view inID) {
  _StaticID = std::string(inID);
  // Null alone forces the next lookup, whatever the generation says.
  _itemStaticData = nullptr;
}

std::string ItemData::Name() const {
  const ::ItemStaticData* row = ItemStaticData();
  return row ? row->ItemName() : std::string();
}

std::string ItemData::NameXCount() const { return Name() + " x " + std::to_string(Count); }

int32_t ItemData::GetQuality() const {
  const ::ItemStaticData* row = ItemStaticData();
  return row ? row->Color : 0;
}

int32_t ItemData::GetCanEquipLevel() const {
  const ::ItemStaticData* row = ItemStaticData();
  return row ? row->LEVEL : 0;
}

std::string ItemData::GetBreakItem() const {
  const ::ItemStaticData* row = ItemStaticData();
  return row ? row->BreakItem : std::string();
}

int32_t ItemData::GetBreakCount() const {
  const ::ItemStaticData* row = ItemStaticData();
  return row ? row->BreakCount : 0;
}

int32_t ItemData::GetBreakNeed() const {
  const ::ItemStaticData* row = ItemStaticData();
  return row ? row->BreakNeed : 0;
}

bool ItemData::CanEquip(const RoleData* /*inRoleData*/) const {
  const ::ItemStaticData* row = ItemStaticData();
  // The hero type is an optional value, so both an unset and an empty one mean that the piece fits
  // nobody.
  return row && row->IsEquipType() && row->EQUIP_ROLE && !row->EQUIP_ROLE->empty();
}

const SkillStaticData* ItemData::GetSkillStaticData(int32_t /*inExtraLv*/) const {
  const ::ItemStaticData* row = ItemStaticData();
  return row && row->IsSkillType() ? SkillTableSource::Find(row->Value) : nullptr;
}

int32_t ItemData::NowStar() const {
  // With a pet part attached the item row is not a fallback: a missing class row gives 0 stars
  // even if the item row has a StarCount.
  if (PetData) {
    const PetClassRefrenceStaticData* classRow = PetData->PetClassRefrenceStaticData();
    return classRow ? classRow->NowStars : 0;
  }
  const ::ItemStaticData* row = ItemStaticData();
  return row ? row->StarCount : 0;
}

int32_t ItemData::MaxStar() const {
  if (PetData) {
    const ::PetStaticData* pet = PetData->PetStaticData();
    return pet ? pet->StarLimit : 0;
  }
  const ::ItemStaticData* row = ItemStaticData();
  return row ? row->StarLimit : 0;
}

int32_t ItemData::SoldSingleMoeny() const {
  const ::ItemStaticData* row = ItemStaticData();
  if (!row) return 0;
  // A piece whose level has no row sells at the table price: no rate to apply.
  if (EquipData) {
    const EquipLevelGroupStaticData* level = EquipData->EquipLevelGroupStaticData();
    // For example, a rate of 0.5 on a SOLD_MONEY of 101 is 50.5 and sells for 50.
    return level ? Truncate(level->SellRate * static_cast<float>(row->SOLD_MONEY)) : row->SOLD_MONEY;
  }
  if (RuneData) {
    const RuneLevelGroupStaticData* level = RuneData->RuneNowLevelStaticData();
    return level ? Truncate(level->SellRate * static_cast<float>(row->SOLD_MONEY)) : row->SOLD_MONEY;
  }
  return row->SOLD_MONEY;
}

// Equipment and runes add a share of all the experience put into them to the base value; anything
// else gives just Exp_Lv1. With Exp_Lv1 100, Exp_Rate 0.3 and 1001 total experience the result is
// 100 + 300 = 400.
int32_t ItemData::SupportExp() const {
  const ::ItemStaticData* row = ItemStaticData();
  if (!row) return 0;
  int32_t total = 0;
  if (EquipData)
    total = EquipData->TotalExp();
  else if (RuneData)
    total = RuneData->TotalExp();
  else
    return row->Exp_Lv1;
  // Only the product is truncated. The base is widened to 64 bits first, so the addition cannot
  // overflow before SaturatedSum clamps it.
  return SaturatedSum(int64_t{row->Exp_Lv1} + Truncate(row->Exp_Rate * static_cast<float>(total)));
}

AttributeData& ItemData::AttributeData() const {
  // Clearing first keeps repeated calls from adding up. The accumulator is shared with shallow
  // copies, so a call on a clone also overwrites what a reference obtained from this item shows.
  _AttributeData->Clear();
  const ::ItemStaticData* row = ItemStaticData();
  if (row && row->IsEquipType() && EquipData) _AttributeData->CalculateAttr(EquipData->AttributeStaticData(), 1.0f);
  return *_AttributeData;
}

const ItemReferenceStaticData* ItemData::ItemReferenceStaticData() const {
  // The optional tells "not looked up yet" from "looked up, no row": a null result is kept too.
  // Level therefore has to be set before the first call.
  if (!_ItemReferenceStaticData) _ItemReferenceStaticData = ::ItemReferenceStaticData::GetStaticData(_StaticID, Level);
  return *_ItemReferenceStaticData;
}

// Equipment is judged by its level group and the account level alone; the version text plays no
// part. Other items stop at their top reference row or at the version's cap, whichever comes
// first.
bool ItemData::IsMaxLevel(std::string_view inVersionInfo, const LevelEventStaticData* inAccountLevel) const {
  if (EquipData) {
    const EquipLevelGroupStaticData* level = EquipData->EquipLevelGroupStaticData();
    // A piece whose level has no row cannot be raised any further.
    return !level || level->IsMaxLevel(inAccountLevel);
  }
  const ::ItemReferenceStaticData* reference = ItemReferenceStaticData();
  if (!reference || reference->IsMaxLevel()) return true;
  return Level >= VersionControlManager::GetMaxItemLv(inVersionInfo, _StaticID);
}

int32_t ItemData::GetMaxLevel(std::string_view inVersionInfo) const {
  const ::ItemReferenceStaticData* reference = ItemReferenceStaticData();
  if (!reference) return 0;
  const int32_t cap = VersionControlManager::GetMaxItemLv(inVersionInfo, _StaticID);
  // Walks up from 0 to the first level that is the table's top or reaches the cap: with rows for
  // levels 1 and 2, a cap of 5 gives 2 and a cap of 1 gives 1.
  for (int32_t level = 0; level <= 99; ++level)
    if (reference->IsMaxLevel(level) || level >= cap) return level;
  return 0;
}

bool ItemData::CanUpgrade(const LevelEventStaticData* inAccountLevel, int32_t inMoney, std::string_view inVersionInfo,
                          const Guild::GuildData* inGuild, bool IsCheckMoney) const {
  const ::ItemReferenceStaticData* reference = ItemReferenceStaticData();
  // The null check is not covered by IsMaxLevel(), which for equipment answers without looking at
  // the reference row.
  if (IsMaxLevel(inVersionInfo, inAccountLevel) || !reference) return false;
  int32_t cost = reference->EvolutionCostMoney;
  if (inGuild)
    cost = Floor(static_cast<float>(cost) * inGuild->GetSkillValue(Guild::GuildStaticData::SkillType::UpgradeCostOff));
  // The materials are units of this same stack, so Count is what must cover MaterialCost; having
  // exactly enough of either is sufficient.
  return Count >= reference->MaterialCost && (!IsCheckMoney || inMoney >= cost);
}

// Writes through the shared EquipData, so a shallow copy of this item would see its equipment
// change while keeping its own old table id.
void ItemData::EquipClassUp() {
  if (!EquipData) return;
  const ::EquipClassStaticData* classUp = EquipData->EquipClassStaticData();
  if (!classUp) return;
  const ::EquipStaticData* before = EquipData->EquipStaticData();
  // The old hole count has to be read before the ids move, since EquipStaticData() answers for the
  // new class afterwards.
  const int32_t oldHoles = before ? before->GemHoleCount() : 0;
  const std::string next = classUp->NextItemID;
  ChangeStaticID(next);
  EquipData->ItemID = next;
  // Relies on ChangeStaticID() having dropped the kept row; otherwise the old class's Value would
  // be written into EquipID.
  const ::ItemStaticData* nextRow = ItemStaticData();
  EquipData->EquipID = nextRow ? nextRow->Value : std::string();
  const ::EquipStaticData* after = EquipData->EquipStaticData();
  // The old sub attributes are replaced, not merged, and a missing equipment row leaves the map
  // empty.
  EquipData->SubAttrMap = after ? EquipSubAttrGroupStaticData::CreateEquipSubAttrValueDataByGroup(
                                      after->SubAttrGroup, after->SubAttrCount, {})
                                : InsertionOrderedMap<float>{};
  const int32_t newHoles = after ? after->GemHoleCount() : 0;
  // Going from 1 hole to 3 appends two empty slots behind the gems already set. With equal or
  // fewer holes the loop does not run, so no gem is lost.
  for (int32_t hole = oldHoles; hole < newHoles; ++hole) EquipData->GemItemIDList.emplace_back();
}
