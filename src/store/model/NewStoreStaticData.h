#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ItemStaticData;
struct NewStoreFirstBuyStaticData;

// A row of the store table "StaticData/NewStore": one entry bought with game
// currency (shop goods, energy, the rename, summons, event and mode exchange
// shops, choice-ticket shops), its kind, what it sells, what it costs, its
// purchase limit and reset, its free uses and its free-exchange ticket.
//
// Rows are keyed by ID and walked in table order; rows without an ID are
// skipped, and a repeated ID is reported with the later row winning in the
// earlier one's place. The rows of each kind and three shortcuts (energy,
// rename, guild boss) are rebuilt with every load. Lists in cells are
// '-'-separated; a row's lists and item maps are built on first use and kept.
//
// Filled on the table-parse thread; read on the main thread once the load
// has finished. Row caches are main thread only.
struct NewStoreStaticData : StaticDataTable<NewStoreStaticData, std::string> {
  // The store kinds. 23 to 29 and 51 to 150 are the choice-ticket shops; no
  // kind has a value from 30 to 50.
  enum class EStoreType : int32_t {
    PreBattle = 1,
    SellEnergy = 2,
    DiamondShop = 3,
    Summon = 4,
    EventExchange = 5,
    Rename = 6,
    RoleExclusive = 7,
    CoinShop = 8,
    KingBattle = 9,
    LittleMary = 10,
    ArenaExchange = 11,
    ConquestExchange = 12,
    FriendSummon = 13,
    LimitSummon1 = 14,
    LimitSummon2 = 15,
    ValourExchange = 16,
    CoopShop = 17,
    ExpeditionShop = 18,
    TowerShop = 19,
    FashionShop = 20,
    LimitSummon3 = 21,
    LimitSummon4 = 22,
    ChoiceTicketShop1 = 23,
    ChoiceTicketShop2 = 24,
    ChoiceTicketShop3 = 25,
    ChoiceTicketShop4 = 26,
    ChoiceTicketShop5 = 27,
    ChoiceTicketShop6 = 28,
    ChoiceTicketShop7 = 29,
    ChoiceTicketShop8 = 51,
    ChoiceTicketShop9 = 52,
    ChoiceTicketShop10 = 53,
    ChoiceTicketShop11 = 54,
    ChoiceTicketShop12 = 55,
    ChoiceTicketShop13 = 56,
    ChoiceTicketShop14 = 57,
    ChoiceTicketShop15 = 58,
    ChoiceTicketShop16 = 59,
    ChoiceTicketShop17 = 60,
    ChoiceTicketShop18 = 61,
    ChoiceTicketShop19 = 62,
    ChoiceTicketShop20 = 63,
    ChoiceTicketShop21 = 64,
    ChoiceTicketShop22 = 65,
    ChoiceTicketShop23 = 66,
    ChoiceTicketShop24 = 67,
    ChoiceTicketShop25 = 68,
    ChoiceTicketShop26 = 69,
    ChoiceTicketShop27 = 70,
    ChoiceTicketShop28 = 71,
    ChoiceTicketShop29 = 72,
    ChoiceTicketShop30 = 73,
    ChoiceTicketShop31 = 74,
    ChoiceTicketShop32 = 75,
    ChoiceTicketShop33 = 76,
    ChoiceTicketShop34 = 77,
    ChoiceTicketShop35 = 78,
    ChoiceTicketShop36 = 79,
    ChoiceTicketShop37 = 80,
    ChoiceTicketShop38 = 81,
    ChoiceTicketShop39 = 82,
    ChoiceTicketShop40 = 83,
    ChoiceTicketShop41 = 84,
    ChoiceTicketShop42 = 85,
    ChoiceTicketShop43 = 86,
    ChoiceTicketShop44 = 87,
    ChoiceTicketShop45 = 88,
    ChoiceTicketShop46 = 89,
    ChoiceTicketShop47 = 90,
    ChoiceTicketShop48 = 91,
    ChoiceTicketShop49 = 92,
    ChoiceTicketShop50 = 93,
    ChoiceTicketShop51 = 94,
    ChoiceTicketShop52 = 95,
    ChoiceTicketShop53 = 96,
    ChoiceTicketShop54 = 97,
    ChoiceTicketShop55 = 98,
    ChoiceTicketShop56 = 99,
    ChoiceTicketShop57 = 100,
    ChoiceTicketShop58 = 101,
    ChoiceTicketShop59 = 102,
    ChoiceTicketShop60 = 103,
    ChoiceTicketShop61 = 104,
    ChoiceTicketShop62 = 105,
    ChoiceTicketShop63 = 106,
    ChoiceTicketShop64 = 107,
    ChoiceTicketShop65 = 108,
    ChoiceTicketShop66 = 109,
    ChoiceTicketShop67 = 110,
    ChoiceTicketShop68 = 111,
    ChoiceTicketShop69 = 112,
    ChoiceTicketShop70 = 113,
    ChoiceTicketShop71 = 114,
    ChoiceTicketShop72 = 115,
    ChoiceTicketShop73 = 116,
    ChoiceTicketShop74 = 117,
    ChoiceTicketShop75 = 118,
    ChoiceTicketShop76 = 119,
    ChoiceTicketShop77 = 120,
    ChoiceTicketShop78 = 121,
    ChoiceTicketShop79 = 122,
    ChoiceTicketShop80 = 123,
    ChoiceTicketShop81 = 124,
    ChoiceTicketShop82 = 125,
    ChoiceTicketShop83 = 126,
    ChoiceTicketShop84 = 127,
    ChoiceTicketShop85 = 128,
    ChoiceTicketShop86 = 129,
    ChoiceTicketShop87 = 130,
    ChoiceTicketShop88 = 131,
    ChoiceTicketShop89 = 132,
    ChoiceTicketShop90 = 133,
    ChoiceTicketShop91 = 134,
    ChoiceTicketShop92 = 135,
    ChoiceTicketShop93 = 136,
    ChoiceTicketShop94 = 137,
    ChoiceTicketShop95 = 138,
    ChoiceTicketShop96 = 139,
    ChoiceTicketShop97 = 140,
    ChoiceTicketShop98 = 141,
    ChoiceTicketShop99 = 142,
    ChoiceTicketShop100 = 143,
    ChoiceTicketShop101 = 144,
    ChoiceTicketShop102 = 145,
    ChoiceTicketShop103 = 146,
    ChoiceTicketShop104 = 147,
    ChoiceTicketShop105 = 148,
    ChoiceTicketShop106 = 149,
    ChoiceTicketShop107 = 150,
  };

  std::string ID;
  // An EStoreType value.
  int32_t Type = 0;
  std::string NameKey;
  // The "StaticData/NewStoreFirstBuy" row of a first purchase's bonus.
  std::string FirstBuyID;
  // Item ids sold; summon rows list drop ids here.
  std::string ItemIDs;
  std::string FreeDiamodItemIDs;
  std::string SpecialItemIDs;
  // Count of each listed item per purchase.
  int32_t Count = 0;
  // The drop the server picks the item from when ItemIDs is empty.
  std::string DropID;
  // Coins "1", diamonds "50", or any held item.
  std::string PriceItemID;
  int32_t Price = 0;
  // A "StaticData/StorePriceRefrence" group; empty: the fixed Price.
  std::string PriceRefrence;
  // Days between resets of the purchase count; below 1 never.
  int32_t ResetInterval = 0;
  // Purchases per reset period; below 1 unlimited.
  int32_t BuyLimit = 0;
  // Minutes per accrued free use; below 1 no free uses.
  int32_t FreeInterval = 0;
  // Most free uses that can accrue.
  int32_t FreeCumulative = 0;
  // Free uses per reset period; below 1 unlimited.
  int32_t FreeBuyLimit = 0;
  bool BeginFree = false;
  // A ticket that pays for one purchase instead of the price.
  std::string FreeExchangeItemID;
  // For summon rows: the number of summons a purchase counts for.
  std::string Value;
  // The activity whose exchange shop lists the row.
  std::string Activity;
  // Feature switches that must all be on for the row to be offered.
  std::string VersionControls;

  static constexpr auto KeyField = &NewStoreStaticData::ID;

  // Shortcuts of the last load, each the last matching row in table order:
  // energy bought at the stage entry (kind 2 without free uses), the account
  // rename (kind 6), the guild boss shop (kind 16). Null without one.
  static inline const NewStoreStaticData* BuyEnergyStoreStaticData = nullptr;
  static inline const NewStoreStaticData* ChangeNameStoreStaticData = nullptr;
  static inline const NewStoreStaticData* GuildBossStoreStaticData = nullptr;

  // With IsFouce false and rows already stored, nothing happens (true).
  // Otherwise the table is emptied and refilled. False (logged, table left
  // empty) for a text without a header. Never throws.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void OnStaticDataCleared();

  using StaticDataTable::GetStaticData;
  // The first row of the kind whose first listed item is inItemID.
  static const NewStoreStaticData* GetStaticData(EStoreType inType, std::string_view inItemID);
  // The kind's rows in table order; null for a kind without rows.
  static const std::vector<const NewStoreStaticData*>* GetStaticDataList(EStoreType inType);
  static const std::vector<const NewStoreStaticData*>* GetStaticDataList(int32_t inType) {
    return GetStaticDataList(static_cast<EStoreType>(inType));
  }
  // The rows whose Activity names an activity of the same Type and Group as
  // the given one, in table order: a shop written for one event serves every
  // event of its type and group.
  static std::vector<const NewStoreStaticData*> GetActivityStaticDatas(std::string_view inActivityID);
  static const NewStoreStaticData* GetActivityFirstStaticData(std::string_view inActivityID);
  static std::vector<std::string> GetAllIDs();
  static std::vector<const NewStoreStaticData*> GetAllNeedDropList();
  static std::vector<const NewStoreStaticData*> GetAllFreeList();
  // "kind-name" of each kind, in order of first appearance.
  static std::vector<std::string> GetStoreList();
  static std::vector<std::string> GetStoreItemListByType(EStoreType inType);
  static std::string GetNameById(std::string_view inID);
  // The member name of a kind ("Summon", "ChoiceTicketShop8"); "" for none.
  static std::string TypeName(EStoreType inType);

  static bool IsSummonType(EStoreType inType);
  static bool IsSelfChoseType(EStoreType inType);

  EStoreType EType() const { return static_cast<EStoreType>(Type); }
  std::string Name() const;
  const NewStoreFirstBuyStaticData* FirstBuyStaticData() const;
  // The row of the first listed item; null when it is empty or unknown.
  const ::ItemStaticData* FirstItem() const;
  const ::ItemStaticData* PriceItem() const;
  const ::ItemStaticData* FreeExchangeItem() const;
  // The server picks the item from DropID.
  bool NeedDrop() const { return ItemIDs.empty() && !DropID.empty(); }
  bool IsFreeProduct() const { return FreeInterval > 0; }
  bool IsSummonType() const { return IsSummonType(EType()); }
  bool IsSelfChoseType() const { return IsSelfChoseType(EType()); }
  // A summon paid in diamonds.
  bool IsDiamondSummonType() const;

  // The cells split on '-', empty parts kept: an empty cell is one empty id.
  const std::vector<std::string>& ItemIDList() const;
  const std::vector<std::string>& FreeDiamodItemIDList() const;
  const std::vector<std::string>& SpecialItemIDList() const;
  const std::vector<std::string>& VersionControlList() const;
  // Item id to the total count a purchase gives: Count per listing.
  const InsertionOrderedMap<int32_t>& ItemMap() const;
  const InsertionOrderedMap<int32_t>& FreeDiamodItemMap() const;
  const InsertionOrderedMap<int32_t>& SpecialItemMap() const;
  // The same over the first-purchase bonus's items; empty without that row.
  const InsertionOrderedMap<int32_t>& FirstItemMap() const;

  // The price of the inPurchase-th purchase (1 for the first): the price
  // group's row of that count, else the group's last row, else Price.
  int32_t GetPrice(int32_t inPurchase) const;

 private:
  static inline std::map<int32_t, std::vector<const NewStoreStaticData*>> s_TypeMap;
  static inline std::vector<int32_t> s_TypeOrder;

  mutable std::optional<std::vector<std::string>> m_ItemIDList;
  mutable std::optional<std::vector<std::string>> m_FreeDiamodItemIDList;
  mutable std::optional<std::vector<std::string>> m_SpecialItemIDList;
  mutable std::optional<std::vector<std::string>> m_VersionControlList;
  mutable std::optional<InsertionOrderedMap<int32_t>> m_ItemMap;
  mutable std::optional<InsertionOrderedMap<int32_t>> m_FreeDiamodItemMap;
  mutable std::optional<InsertionOrderedMap<int32_t>> m_SpecialItemMap;
  mutable std::optional<InsertionOrderedMap<int32_t>> m_FirstItemMap;
};
BOOST_DESCRIBE_STRUCT(NewStoreStaticData, (),
                      (ID, Type, NameKey, FirstBuyID, ItemIDs, FreeDiamodItemIDs, SpecialItemIDs, Count, DropID,
                       PriceItemID, Price, PriceRefrence, ResetInterval, BuyLimit, FreeInterval, FreeCumulative,
                       FreeBuyLimit, BeginFree, FreeExchangeItemID, Value, Activity, VersionControls))
