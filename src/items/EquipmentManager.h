#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "items/model/ItemStaticData.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ItemData;
struct N_EquipPetData;

namespace Game {

// Which items the heroes of one login wear, and the fitting of the kinds the
// client may move: fashion pieces and pets. Equipment pieces are bound to
// their heroes by the server and never moved here. Also the class-up test of
// a piece, the set counts of a hero and the reminder tests behind the hero
// and lobby dots.
//
// A hero wears an item when the item's EquipRoleID is the hero's character
// id. A fitting changes the account copy at once and then asks the server
// ("ItemHandler.SetItemEquipRole"); an item whose request fails gets back
// the hero it had, unless it was fitted again meanwhile.
//
// Holds no state of its own: everything is read from the account copy at
// each call. Owned by the account root (as its SetManager). Main thread only.
class EquipmentManager {
 public:
  using ItemType = ItemStaticData::ItemType;
  using DoneCallback = std::function<void(bool)>;

  explicit EquipmentManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  // The account root's copy; null before a login.
  ::AccountData* AccountData() const;

  // The item is worn by some hero.
  static bool IsEquiping(const ItemData& inItem);
  // The items of the list of that type worn by the hero, in list order.
  static std::vector<ItemData*> GetEquipingItems(ItemType inType, std::string_view inRoleGenre,
                                                 std::list<ItemData>& AccountItems);
  static std::vector<const ItemData*> GetEquipingItems(ItemType inType, std::string_view inRoleGenre,
                                                       const std::list<ItemData>& AccountItems);
  // The hero's first worn pet, or null.
  static ItemData* GetEquipingPet(std::string_view inRoleGenre, std::list<ItemData>& items);

  // Set id of the equipment row to the number of the hero's worn pieces of
  // that set, in the order the pieces come; pieces without a set count under
  // "". Empty for a hero the account does not own.
  InsertionOrderedMap<int32_t> GetEquipSetCount(std::string_view inRoleGenre,
                                                const std::list<ItemData>& AccountItems) const;

  // Puts the owned item of inNewItemData's unique id on the hero, taking
  // off what the hero wears on the same part, or takes it off for an empty
  // hero id. Nothing for an item not owned, an equipment piece, or an item
  // the hero already wears there. The callback, when given, runs once every
  // request has answered: true when all took (at once, true, when none was
  // sent).
  void ChangeEquip(const std::string& inRoleGenre, const ItemData& inNewItemData, DoneCallback inCallback = {});
  // Takes the item of that unique id off its hero; nothing when none has it.
  void UnEquip(std::string_view inUID);
  // Applies a hero-to-pet pairing in the map's order: a pet unique id puts
  // that pet on the hero; an empty one takes the hero's pet off once the
  // server agrees. The callback runs once every request has answered: true
  // when all took (at once, true, when none was sent).
  void EquipPet(const N_EquipPetData& inEquipPetData, DoneCallback inCallback);

  // The piece can class up now: it has a class-up row that is not the top
  // of its chain under the account's feature bits, the money covers the row
  // and the inventory holds every material (unworn pieces but this one, or
  // the first stack).
  bool EquipCanUpgrade(const ItemData* theItemData) const;

  // Whether the feature ("Skill", "Rune", "Equip", "Role" or "Pet") has
  // something the player could do now; isCheckSummon adds heroes and pets
  // that owned fragments could summon. Any other kind, or no account copy,
  // is false. The first finding answers. On the way, a second rune or piece
  // a hero wears on one part is sent back to the bag, for the heroes looked
  // at before the answer.
  bool IsAnyItemCanEquipOrUpgrade(std::string_view inType, bool isCheckSummon);

 private:
  // Sets the item's hero locally and asks the server, restoring the old hero
  // when the request fails.
  void SendEquipRole(ItemData& inItem, const std::string& inRoleGenre, DoneCallback inDone);
  // ChangeEquip's requests; inNextDone gives each request, just before it is
  // sent, the callback it answers.
  void ChangeEquipRequests(const std::string& inRoleGenre, const ItemData& inNewItemData,
                           const std::function<DoneCallback()>& inNextDone);

  bool IsAnySkillCanUpgrade();
  bool IsAnyRuneCanEquip();
  bool IsAnyEquipCanEquipOrUpgrade();
  bool IsAnyRoleCanUpgrade(bool isCheckSummon);
  bool IsAnyPetCanUpgrade(bool isCheckSummon);
  // The first owned stack of the item id; null when none is owned.
  const ItemData* FirstStack(std::string_view inItemID) const;
  bool IsVersionActive(std::string_view inVersionID) const;
};

}  // namespace Game
