#pragma once

#include "foundation/core/InsertionOrderedMap.h"

#include <cstdint>
#include <functional>
#include <string_view>

class AccountManager;
struct AccountData;
struct ItemData;
struct WWWError;

// The equipment upgrades of one login: level-up by feeding other items
// ("EquipHandler.AddExp") and class-up into the next item of the piece's
// class chain ("EquipHandler.ClassUp"). The server works out the result; a
// reply sets the money, takes the consumed materials out of the inventory,
// stores the new piece and reports quest progress before the callback runs.
//
// Each request keeps what it needs for its reply from the moment it is sent:
// its own copy of the material map and, for a class-up, a copy of the
// piece's class-up row. A failed request (an error, no reply, a reply that
// does not map or carries no piece) changes nothing. Callbacks run at most
// once, and not at all once the account root is gone.
//
// Owned by the account root it is made with. Main thread only.
class EquipManager {
 public:
  // The server's error ids of the equipment upgrades; passed on, never
  // compared here.
  static constexpr std::string_view ErrorLevelMax = "Error Level Max";
  static constexpr std::string_view ErrorClassMax = "Error Class Max";
  static constexpr std::string_view ErrorMoneyNotEnough = "Error MoneyNotEnough";
  static constexpr std::string_view ErrorExpNotEnough = "Error ExpNotEnough";
  static constexpr std::string_view ErrorMaterialNotEnough = "Error MaterialNotEnough";
  static constexpr std::string_view ItemUIDKey = "ItemUID";

  using AddExpCallback = std::function<void(const WWWError*, const ItemData*)>;
  using ClassUpCallback = std::function<void(const ItemData*)>;

  explicit EquipManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;
  ::AccountData* AccountData() const;

  // Feeds the material units (unique id to count) to the piece. The callback
  // gets the upgraded piece as stored, or the error (null when the reply was
  // missing or unusable) and no piece.
  void AddExp(const ItemData& inItemData, const InsertionOrderedMap<int32_t>& inSupportItemUIDs,
              AddExpCallback inCallback);
  // Classes the piece up, giving up the equipment pieces of the map; its
  // other materials are taken as the class-up row counts them. The callback
  // gets the new piece as stored, or null.
  void ClassUp(const ItemData& inItemData, const InsertionOrderedMap<int32_t>& inSupportItemUIDs,
               ClassUpCallback inCallback);

  // The materials of the piece's class-up row found in the inventory: for an
  // equipment material the first pieces of that id other than this one (one
  // unit each, as many as the row asks or fewer), never one worn by a hero or
  // locked; for any other material the first stack with the row's count.
  // Empty without equipment data or a class-up row.
  InsertionOrderedMap<int32_t> GetEquipUpgradMaterialItems(const ItemData& inItemData) const;
};
