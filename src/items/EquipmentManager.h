#pragma once

#include <string_view>

class AccountManager;
struct ItemData;

// The equipment sets of one login. Made empty; the account root then puts
// itself into AccountManager. Main thread only.
class EquipmentManager {
 public:
  ::AccountManager* AccountManager = nullptr;

  // Some owned hero or item of the area ("Role", "Skill", "Equip", "Rune",
  // "Pet") can be improved or fitted now. Comes with the equipment screens;
  // until then nothing can.
  bool IsAnyItemCanEquipOrUpgrade(std::string_view inType, bool isCheckSummon) const {
    (void)inType;
    (void)isCheckSummon;
    return false;
  }

  // The item is fitted to a hero.
  static bool IsEquiping(const ItemData& inItem);
};
