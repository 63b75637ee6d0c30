#pragma once

#include "hero/model/AttributeData.h"
#include "items/model/EquipData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneData.h"
#include "pets/model/PetData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Guild {
struct GuildData;
}
struct ItemReferenceStaticData;
struct LevelEventStaticData;
class RoleData;
struct SkillStaticData;

// One owned item of the player: a stack of units of one table id or, for
// table ids whose STACK_LIMIT is 1, one piece with its own equipment, pet or
// rune state. The server owns the inventory; the client holds the items
// exactly as the server sent them.
//
// A copy is shallow, as Clone says: it shares the attached equipment, pet
// and rune parts and the attribute accumulator with the item it was taken
// from. A deep copy goes through the JSON form (EngineHelper::DeepClone),
// which gives new parts. The table row is looked up on first use and kept
// until the item table reloads. Main thread only.
struct ItemData {
  std::string _id;
  int32_t Level = 1;
  int32_t Count = 1;
  bool IsLock = false;
  std::string _StaticID;
  std::shared_ptr<::EquipData> EquipData;
  std::shared_ptr<::PetData> PetData;
  std::shared_ptr<::RuneData> RuneData;
  // The id of the hero the item is fitted to; empty while in the bag.
  std::string EquipRoleID;
  // Marks freshly granted equipment and runes.
  bool IsNew = false;

  ItemData() = default;
  // An item of the row (none leaves the defaults): its table id, the row
  // kept, level 1.
  explicit ItemData(const ::ItemStaticData* inStaticData);

  // Display records of an amount of money or gold; never added to the
  // inventory.
  static ItemData CreateMoneyItem(int32_t inMoney);
  static ItemData CreateGoldItem(int32_t inGold);

  // A shallow copy sharing the parts, the accumulator and the caches.
  ItemData Clone() const { return *this; }

  const std::string& UID() const { return _id; }
  const std::string& StaticID() const { return _StaticID; }
  // The table row of _StaticID, or null.
  const ::ItemStaticData* ItemStaticData() const;
  // Sets the table id and forgets the kept row.
  void ChangeStaticID(std::string_view inID);
  std::string PetID() const { return PetData ? PetData->PetID : std::string(); }

  bool IsEnergyItem() const { return RowIs(&::ItemStaticData::IsEnergyItem); }
  bool IsMoneyOrGold() const { return RowIs(&::ItemStaticData::IsMoneyOrGold); }
  bool IsPetType() const { return RowIs(&::ItemStaticData::IsPetType); }
  bool IsRoleType() const { return RowIs(&::ItemStaticData::IsRoleType); }

  // The localised name, and "name x count".
  std::string Name() const;
  std::string NameXCount() const;
  int32_t GetQuality() const;
  int32_t GetCanEquipLevel() const;
  std::string GetBreakItem() const;
  int32_t GetBreakCount() const;
  int32_t GetBreakNeed() const;
  // An equipment row that names a hero type; the hero given is not looked at.
  bool CanEquip(const RoleData* inRoleData) const;
  // The skill row of a skill item, or null; the extra level is not looked at.
  const SkillStaticData* GetSkillStaticData(int32_t inExtraLv = 0) const;
  const SkillStaticData* GetNextSkillStaticData() const { return GetSkillStaticData(); }
  // A pet's stars come from its class row and pet row, other items' from
  // their table row; 0 without the row.
  int32_t NowStar() const;
  int32_t MaxStar() const;

  // The money one unit sells for: equipment and runes by their level's sell
  // rate (the single-precision product, truncated), anything else SOLD_MONEY.
  int32_t SoldSingleMoeny() const;
  // The experience the item passes on when fed as material.
  int32_t SupportExp() const;
  // The kept accumulator, refilled: an equipment item's attribute totals at
  // rate 1, empty for every other kind. The same object on every call.
  ::AttributeData& AttributeData() const;

  // The per-level reference row of _StaticID at Level, looked up once and
  // kept (a later level change does not renew it).
  const ::ItemReferenceStaticData* ItemReferenceStaticData() const;
  bool IsMaxLevel(std::string_view inVersionInfo, const LevelEventStaticData* inAccountLevel) const;
  int32_t GetMaxLevel(std::string_view inVersionInfo) const;
  bool CanUpgrade(const LevelEventStaticData* inAccountLevel, int32_t inMoney, std::string_view inVersionInfo,
                  const Guild::GuildData* inGuild, bool IsCheckMoney) const;

  // Turns this item into its equipment's next class: the class-up row's next
  // item, its equipment row, a fresh preview roll of sub attributes and an
  // empty slot for every gem hole the new row adds. Meant for a deep copy;
  // nothing happens without equipment data or a class-up row.
  void EquipClassUp();

 private:
  bool RowIs(bool (::ItemStaticData::*inPredicate)() const) const {
    const ::ItemStaticData* row = ItemStaticData();
    return row && (row->*inPredicate)();
  }

  std::shared_ptr<::AttributeData> _AttributeData = std::make_shared<::AttributeData>();
  mutable const ::ItemStaticData* _itemStaticData = nullptr;
  mutable uint64_t _itemStaticDataGeneration = 0;
  mutable std::optional<const ::ItemReferenceStaticData*> _ItemReferenceStaticData;
};
BOOST_DESCRIBE_STRUCT(ItemData, (),
                      (_id, Level, Count, IsLock, _StaticID, EquipData, PetData, RuneData, EquipRoleID, IsNew))
