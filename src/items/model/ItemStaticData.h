#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class BaseBitData;
struct EquipClassStaticData;
struct GemStaticData;

// A row of the item table "StaticData/ITEM": one kind of item (currencies,
// materials, equipment, pets, hero cards, fragments, runes, skins, boxes,
// tickets), keyed by ID. Every owned item, reward entry and drop names a row
// by its ID.
//
// The table is filled on the table-parse thread at start-up and read only on
// the main thread afterwards; rows are never changed then, except for the
// look-id cache, filled on first use on the main thread. A row stays at its
// address until the next forced load.
struct ItemStaticData : StaticDataTable<ItemStaticData, std::string> {
  // The TYPE values.
  enum class ItemType : int32_t {
    DKPItem = 0,
    Gem = 1,
    Equip = 2,
    RoleExpItem = 3,
    Pet = 4,
    BattleBuff = 5,
    PetGift = 6,
    NotForSale = 7,
    SkillItem = 8,
    TreasureBox = 9,
    Rune = 10,
    StoreFree = 11,
    FreeChoose = 12,
    FashionEquip = 13,
    RuneReview = 14,
    PetFragment = 15,
    Normal = 16,
    Role = 17,
    RoleFragment = 18,
    EquipExpItem = 19,
    RuneExpItem = 20,
    PetExpItem = 21,
    Ticket = 22,
    UniversalRoleFragment = 23,
    EquipFragment = 24,
  };
  BOOST_DESCRIBE_NESTED_ENUM(ItemType, DKPItem, Gem, Equip, RoleExpItem, Pet, BattleBuff, PetGift, NotForSale,
                             SkillItem, TreasureBox, Rune, StoreFree, FreeChoose, FashionEquip, RuneReview,
                             PetFragment, Normal, Role, RoleFragment, EquipExpItem, RuneExpItem, PetExpItem, Ticket,
                             UniversalRoleFragment, EquipFragment)

  // The EQUIP_PART values; 1 and 2 name no part.
  enum class EquipPart : int32_t {
    None = 0,
    Clothes = 3,
    Hand = 4,
    Shoes = 5,
    Weapon = 6,
    Jewelry_1 = 7,
    Jewelry_2 = 8,
    FationWeapon = 9,
    FationSuit = 10,
    Pet = 11,
  };
  BOOST_DESCRIBE_NESTED_ENUM(EquipPart, None, Clothes, Hand, Shoes, Weapon, Jewelry_1, Jewelry_2, FationWeapon,
                             FationSuit, Pet)

  // The tags the loader adds by itself; a tag's text is the member's name.
  // The first six are the colours 0..5.
  enum class DefaultTags : int32_t {
    White = 0,
    Green = 1,
    Blue = 2,
    Purple = 3,
    Gold = 4,
    Red = 5,
    A = 6,
    H = 7,
    L = 8,
    M = 9,
  };
  BOOST_DESCRIBE_NESTED_ENUM(DefaultTags, White, Green, Blue, Purple, Gold, Red, A, H, L, M)

  // Folder of item-related icons (skill, reward and set icons); ICON itself
  // is a full path.
  static constexpr std::string_view IconPath = "Icon/Item/";
  static constexpr std::string_view MoneyItemID = "1";
  static constexpr std::string_view EnergyItemID = "11";
  static constexpr std::string_view ExpItemID = "12";
  static constexpr std::string_view GuildContributionPoint = "20";
  static constexpr std::string_view GuildPointItemID = "21";
  static constexpr std::string_view RuneDust = "31";
  static constexpr std::string_view LittleMaryGoldPoolRewardItemID = "41";
  static constexpr std::string_view LittleMaryScoreItemID = "42";
  static constexpr std::string_view GoldItemID = "50";
  static constexpr std::string_view BattleBuffItemID = "51";
  static constexpr std::string_view BattleSTAItemID = "52";
  static constexpr std::string_view BattleATKItemID = "53";
  static constexpr std::string_view BattleHPItemID = "54";
  static constexpr std::string_view ItemDoubleItemID = "55";
  static constexpr std::string_view MoneyDoubleItemID = "56";
  static constexpr std::string_view ExpDoubleItemID = "57";
  static constexpr std::string_view MoppingUpItemID = "64";
  static constexpr std::string_view FriendPointItemID = "100";
  static constexpr std::string_view StarDKPItemID = "201";

  // The row of EnergyItemID once loaded; null until then and after a clear.
  static inline const ItemStaticData* EnergyItemStaticData = nullptr;

  std::string ID;
  int32_t TYPE = 0;
  std::string NAME;
  std::string EQUIP_NAME;
  // '-'-separated ids of equipment look rows.
  std::string EquipShow;
  bool IsLink = false;
  // Full resource path of the icon; none without one.
  std::optional<std::string> ICON;
  int32_t EQUIP_PART = 0;
  // 0..5: White, Green, Blue, Purple, Gold, Red.
  int32_t Color = 0;
  int32_t StarCount = 0;
  int32_t StarLimit = 0;
  int32_t LEVEL = 0;
  // The hero type the item belongs to; none (or empty) for any hero.
  std::optional<std::string> EQUIP_ROLE;
  int32_t SOLD_MONEY = 0;
  // 1: every unit is an item of its own; any other value: one stack.
  int32_t STACK_LIMIT = 0;
  std::optional<std::string> FX_EQUIP;
  // By type: pet id, drop id, gem id, skill id, equipment row id, skin id.
  std::string Value;
  std::string Info;
  bool IsCountDrop = false;
  // An unfitted item of this id takes a bag slot.
  bool IsCountBag = false;
  // A feature bit that switches the row on; not an integer: always on.
  std::string VersionControl;
  float ExchangeRate = 0.0f;
  // '-'-separated design tags.
  std::string DropTag;
  int32_t Exp_Lv1 = 0;
  float Exp_Rate = 0.0f;
  std::string Source;
  // Every tag of the row, built by the loader.
  std::set<std::string, std::less<>> DropTags;
  std::string BreakItem;
  int32_t BreakCount = 0;
  int32_t BreakNeed = 1;

  static constexpr auto KeyField = &ItemStaticData::ID;

  // With IsFouce false and rows already stored, nothing happens (true).
  // Otherwise the table is refilled in record order: rows without an ID are
  // dropped, a later row of an ID replaces the earlier one in its place, and
  // every row gets its drop tags. False (logged, table left empty) for a text
  // without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  // Part of ClearStaticData: forgets the energy row and counts the clear.
  static void OnStaticDataCleared();
  // Counts the loads and clears, so item records know when a row they kept
  // has gone.
  static uint64_t TableGeneration() { return s_TableGeneration; }

  static const MapType& StaticDataMap() { return s_StaticDataMap; }
  // The id has a row and it is money or gold.
  static bool IsDKPItem(std::string_view inItemID);
  static std::vector<std::string> NoBagCountIDList();
  // Rows whose class-up row names that hero as its exclusive one.
  static std::vector<const ItemStaticData*> GetExclusiveEquipByRole(std::string_view inRoleID);
  // Equipment, pets and skill items of the colour; of that hero type unless
  // the type is empty.
  static std::vector<const ItemStaticData*> GetEquipItem_RoleType_Color(std::string_view inRoleType, int32_t inColor);
  // The first row of the hero type, part and colour (any TYPE), or null.
  static const ItemStaticData* GetEquipItemByType(std::string_view inRoleType, EquipPart inPartType, int32_t inColor);
  static std::vector<const ItemStaticData*> GetAllEquipItemByType(std::string_view inRoleType, EquipPart inPartType);
  // The first pet of the hero type not in the list (which may be null), or null.
  static const ItemStaticData* GetPetByCharacterType(std::string_view inRoleType,
                                                     const std::vector<std::string>* inIgnoreList);
  static std::vector<const ItemStaticData*> GettAllRuneItem();
  static std::vector<const ItemStaticData*> GetAllSkillItem();
  // Every pet; only those of that hero type unless the type is empty.
  static std::vector<const ItemStaticData*> GetAllPetStaticData(std::string_view inEQUIP_ROLE);
  // The public item-score factor of the row's equipment part; 0 for other
  // parts and unknown ids.
  static float GetScoreOfItemPart(std::string_view inID);
  // "ID: name" of every row (with CanExchange only rows whose ExchangeRate
  // is above 0).
  static std::vector<std::string> GetAllItemName(bool CanExchange);

  std::string ItemName() const;
  const std::optional<std::string>& IconFullName() const { return ICON; }
  std::string TypeName() const;
  std::string IDName() const;
  std::string ItemSource() const;
  // Smaller first; hero cards 0, pets 1, unsorted kinds 999.
  int32_t SortIndex() const;
  // STACK_LIMIT, with 0 read as no limit.
  int32_t StackLimit() const;
  const std::string& PetID() const { return Value; }
  // Value for a treasure box, else "".
  std::string DropID() const;
  // The gem row of Value for a gem, else null.
  const ::GemStaticData* GemStaticData() const;
  // EquipShow split on '-', split once and kept.
  const std::vector<std::string>& EquipShows() const;
  // For equipment and skins: the part names of every look row, in order;
  // none for other kinds.
  std::optional<std::vector<std::string>> EquipNameList() const;
  // For equipment: the first non-empty Live2DPartNames of its look rows.
  std::string Live2DPartNames() const;
  const ::EquipClassStaticData* GetEquipClassStaticData() const;
  // The hero of the class-up row; none without one.
  std::optional<std::string> EquipRole() const;
  // The row at the same place among another hero type's equipment (or
  // pets), by position in table order; this row when there is none.
  const ItemStaticData* ChangeToRoleItem(std::string_view inCharacterType) const;
  // True when VersionControl is not an integer; else whether its bit is set.
  bool CheckVersion(const BaseBitData& inBitData) const;
  bool CheckVersion(std::string_view inVersionString) const;
  // Every tag is a drop tag of the row (an empty list passes).
  bool CheckTags(const std::vector<std::string>& inTags) const;
  // Some alternative passes (an empty list does not).
  bool CheckTags(const std::vector<std::vector<std::string>>& inTagSetttings) const;

  ItemType Type() const { return static_cast<ItemType>(TYPE); }
  bool IsType(ItemType inType) const { return TYPE == static_cast<int32_t>(inType); }
  bool IsDKP() const { return IsType(ItemType::DKPItem); }
  bool IsGem() const { return IsType(ItemType::Gem); }
  bool IsEquipType() const { return IsType(ItemType::Equip); }
  bool IsRoleExpItem() const { return IsType(ItemType::RoleExpItem); }
  bool IsPetType() const { return IsType(ItemType::Pet); }
  bool IsSkillType() const { return IsType(ItemType::SkillItem); }
  bool IsTreasureBox() const { return IsType(ItemType::TreasureBox); }
  bool IsRune() const { return IsType(ItemType::Rune); }
  bool IsFreeChooseCard() const { return IsType(ItemType::FreeChoose); }
  bool IsFashion() const { return IsType(ItemType::FashionEquip); }
  bool IsRuneReview() const { return IsType(ItemType::RuneReview); }
  bool IsRoleType() const { return IsType(ItemType::Role); }
  bool IsAutoEquipExpItem() const { return IsType(ItemType::EquipExpItem); }
  bool IsRuneExpItem() const { return IsType(ItemType::RuneExpItem); }
  bool IsPetExpItem() const { return IsType(ItemType::PetExpItem); }
  bool IsUniversalRoleFragmentItem() const { return IsType(ItemType::UniversalRoleFragment); }
  bool IsEquipFragment() const { return IsType(ItemType::EquipFragment); }
  bool IsFragmentItem() const { return IsType(ItemType::PetFragment) || IsType(ItemType::RoleFragment); }
  bool IsEquipExpItem() const {
    return (IsType(ItemType::Normal) || IsType(ItemType::EquipExpItem)) && Exp_Lv1 > 0;
  }
  // The kinds the hero equipment lists show.
  bool IsInEquipListItem() const { return IsEquipType() || IsPetType() || IsRune() || IsFashion(); }
  // Whether an owned total means anything for the kind.
  bool IsCanGet() const;
  bool IsGoldEquip() const { return IsEquipType() && Color == 4; }
  bool IsEnergyItem() const { return ID == EnergyItemID; }
  bool IsMoneyOrGold() const { return ID == MoneyItemID || ID == GoldItemID; }
  bool IsValueDKP() const { return IsDKP() && !IsMoneyOrGold(); }
  bool IsClothesEquip() const { return EQUIP_PART == 3; }
  bool IsHandEquip() const { return EQUIP_PART == 4; }
  bool IsShoesEquip() const { return EQUIP_PART == 5; }
  bool IsWeaponEquip() const { return EQUIP_PART == 6; }
  bool IsJewelry_1() const { return EQUIP_PART == 7; }
  bool IsJewelry_2() const { return EQUIP_PART == 8; }

 private:
  // The loader's tag rule for one row.
  void BuildDropTags();

  static inline uint64_t s_TableGeneration = 0;
  mutable std::optional<std::vector<std::string>> _EquipShows;
};
BOOST_DESCRIBE_STRUCT(ItemStaticData, (),
                      (ID, TYPE, NAME, EQUIP_NAME, EquipShow, IsLink, ICON, EQUIP_PART, Color, StarCount, StarLimit,
                       LEVEL, EQUIP_ROLE, SOLD_MONEY, STACK_LIMIT, FX_EQUIP, Value, Info, IsCountDrop, IsCountBag,
                       VersionControl, ExchangeRate, DropTag, Exp_Lv1, Exp_Rate, Source, BreakItem, BreakCount,
                       BreakNeed))
