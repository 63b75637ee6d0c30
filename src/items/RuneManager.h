#pragma once

#include "hero/model/AttributeStaticData.h"

#include <span>

class AccountManager;
struct ItemData;

// The rune requests of one login.
// Owned by the account root it is made with. Main thread only.
class RuneManager {
 public:
  explicit RuneManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // A new vector: the rune attributes of each item at rate 1, in list order;
  // items without rune data add nothing.
  static ::AttributeStaticData AttributeData(std::span<const ItemData* const> inItems);
};
