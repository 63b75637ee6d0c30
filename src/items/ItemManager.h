#pragma once

#include "events/model/ExtraDropCountSetting.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "items/model/CreateItemResult.h"
#include "items/model/ItemSellResult.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct ItemData;

// The inventory of one login: two indexes over the account copy's item
// list, the item queries, the local changes the server has confirmed, the
// merge of granted rewards and the item requests.
//
// The indexes point at the items of AccountData.Items, which keeps its items
// where they are while others are added or removed; every change here keeps
// both indexes in step with the list: each item is listed once under its
// table id, in list order, and found under its unique id (the first one in
// list order when two share it). A new login's copy is indexed again by
// InitItemsMap.
//
// Request errors are not shown here: callbacks get none or false (or are
// just called) and the calling screen decides what to say. Callbacks run at
// most once, and not at all once the account root is gone.
//
// Owned by the account root it is made with. Main thread only.
class ItemManager {
 public:
  using ItemList = std::vector<ItemData*>;

  // JSON keys.
  static constexpr std::string_view ItemUIDKey = "ItemUID";
  static constexpr std::string_view ItemStaticIDKey = "_StaticID";
  static constexpr std::string_view ItemEquipRoleKey = "EquipRoleID";
  static constexpr std::string_view ItemEquipDataKey = "EquipData";
  static constexpr std::string_view ItemPetDataKey = "PetData";
  static constexpr std::string_view ItemRuneDataKey = "RuneData";

  // The server's item error ids (WWWError::ID); screens map them to texts.
  static constexpr std::string_view ErrorNoItem = "Error NoItem";
  static constexpr std::string_view ErrorItemNotEnough = "Error Item count not enough";
  static constexpr std::string_view ErrorNoMoney = "Error Money not enough";
  static constexpr std::string_view ErrorCanNotUseGold = "Error if Updage Item by gold, money must Not enough";
  static constexpr std::string_view ErrorNoGold = "Error Gold not enough";
  static constexpr std::string_view ErrorNoSoul = "Error Soul not enough";
  static constexpr std::string_view ErrorItemLevel = "Error ItemLevel Max";
  static constexpr std::string_view ErrorItemLevelMaxl = "Error ItemLevel Not Max";
  static constexpr std::string_view ErrorItemLock = "Error Item Lock";
  static constexpr std::string_view ErrorItemClass = "Error ItemClass Max";
  static constexpr std::string_view ErrorItemCountLimit = "Error Item Count Limit";

  explicit ItemManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // Table id -> the owned items of that id, in list order.
  std::map<std::string, ItemList, std::less<>> ItemMap_byID;
  // Unique id -> owned item.
  std::map<std::string, ItemData*, std::less<>> ItemMap_byUID;
  // The server's drop-bonus events as last sent; none until first queried.
  std::optional<ExtraDropCountSettingList> ExtraDropCountSetting;

  // Rebuilds both indexes from the account copy's items; empty without a copy.
  void InitItemsMap();

  // The item, or null.
  ItemData* GetItemByUID(std::string_view inUID) const;
  // The items of the ids that are owned, in the order of the ids.
  ItemList GetItemByUID(const std::vector<std::string>& inUIDs) const;
  // The first item of that table id, or null.
  ItemData* GetItemByID(std::string_view inStaticID) const;
  // The index's own list of that table id; null when it is missing or empty.
  const ItemList* GetItemListByID(std::string_view inStaticID) const;
  // The items of that table id but the one with inIgnoreUID.
  ItemList GetItemByID(std::string_view inStaticID, std::string_view inIgnoreUID) const;
  // Count of the first item of that table id, 0 when none: 1 while any piece
  // of a non-stacking id is owned.
  int32_t GetItemCount(std::string_view inStaticID) const;
  // The owned item of the first pet row of that pet id, or null.
  ItemData* GetPetByID(std::string_view inPetID) const;
  // For each pet row in table order, its first owned item.
  ItemList GetAllPet() const;
  // Unlocked, unfitted items whose row matches the tag expression, in list order.
  ItemList GetBackPackItemsByTags(std::string_view inTags) const;

  // Takes units from the item with that unique id (a negative count adds);
  // an item left below 1 leaves the list and both indexes. Then the bag is
  // recounted and the custom store told. An id not owned changes nothing.
  void CostItem(std::string_view inUID, int32_t inCount);
  // CostItem for each entry, in the map's order.
  void CostItems(const InsertionOrderedMap<int32_t>& inCostItemMap);
  // The server's copy replaces the local item of its unique id, or joins the
  // list; it goes to the end of the list and of its table id's index list,
  // and the replaced item leaves every index. The bag is not recounted.
  void UpdateClientItem(const ItemData& inItemData);
  void UpdateClientItem(const std::vector<ItemData>& inItems);
  // AccountInfo.BagItemCount: unfitted items whose row takes a bag slot.
  void RecountBag();

  // Brings a grant into the account copy: currencies to their counters, guild
  // and star points to their owners, pets and hero cards by logging in again
  // (once at most), skins onto their hero, pieces added, units onto their
  // stack; then the bag recount and the custom store's triggers with the
  // store id. The caller's items change only in IsNew: the inventory gets
  // deep copies. An entry whose table id has no row is logged and skipped.
  void ProcessCreateItemResult(CreateItemResult& inItemChangeResult);
  void ProcessCreateItemResult(std::vector<ItemData>& inItems, std::string_view StoreID);

  // "ItemHandler.SetItemEquipRole": fits the item to the hero (an empty
  // genre unfits it) and takes the bag count the reply gives, recounting
  // when it gives none. An item no longer owned when the reply comes is left
  // alone. The callback runs in every case, told whether the server took the
  // change.
  void SetItemEquipRole(const std::string& inItemUID, const std::string& inRoleGenre,
                        std::function<void(bool)> inCallback);
  // "ItemHandler.SetItemLockState": the callback gets the locked item, or
  // null (at once, without a request, for a null item; after an error, an
  // empty reply or when the item is no longer owned).
  void SetItemLockState(const ItemData* inItem, bool inIsLock, std::function<void(ItemData*)> inCallback);
  // "ItemHandler.SellItems": the units the server took leave the inventory
  // and the money is added as paid, saturating at the 32-bit maximum. The
  // callback gets the result, or null.
  void SellItem(const InsertionOrderedMap<int32_t>& inSellInfo,
                std::function<void(const ItemSellResult*)> inCallback);
  // "ItemHandler.ExchangeCardUse": one unit of the card is spent and the
  // grant merged; the callback gets the granted items, or null.
  void ExchangeCardUse(const ItemData& inCardItem, const std::string& inExchangeItemID,
                       std::function<void(const std::vector<ItemData>*)> inCallback);
  // "ItemHandler.QueryItemByID": a server copy with a row and units
  // replaces the local one; otherwise the local item of that table id goes.
  // The callback gets the item read, or null.
  void QueryItemByID(const std::string& inItemID, std::function<void(const ItemData*)> inCallback);
  // "ExtraDropCountHandler.QueryData": a reply that maps replaces the kept
  // events; the callback gets the kept ones (null after an error).
  void QueryExtraDropCountData(std::function<void(const ExtraDropCountSettingList*)> inCallback);
  // The GM routes. Only the server can grant them; the client sends them as
  // asked. GMAddItem logs in again on success; GMSetItemLv sets the level of
  // the first item of the id; DeleteItem takes the item out of the list and
  // both indexes and calls back in every case.
  void GMAddItem(const std::string& inStaticID, int32_t inCount, std::function<void(bool)> inCallback);
  void GMSetItemLv(const std::string& inStaticID, int32_t inLv, std::function<void(bool)> inCallback);
  void DeleteItem(const std::string& inItemUID, std::function<void()> inCallback);

 private:
  std::list<ItemData>* Items() const;
  // Takes the item out of both indexes (the unique id goes to the next
  // item in list order that shares it) and then out of the list.
  void RemoveItem(std::list<ItemData>::iterator inItem);
  // Appends to the list and adds to both indexes: at the end of the table
  // id's list, under the unique id.
  ItemData& AppendItem(ItemData inItem);
  // The merge's two ways into the inventory.
  void AddSeparateItem(ItemData inItem);
  void AddStackableItem(ItemData inItem);
  // The account id sent as "AID".
  std::string AID() const;
};
