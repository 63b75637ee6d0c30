#pragma once

#include "hero/model/AttributeStaticData.h"
#include "items/model/RuneData.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

class AccountManager;
struct ItemData;

// The rune requests of one login.
// Owned by the account root it is made with. Main thread only.
class RuneManager {
 public:
  // Every this many levels a rune opens a sub-attribute step.
  static constexpr int32_t OpenSubAttributeLevelStep = RuneData::OpenSubAttributeLevelStep;

  explicit RuneManager(::AccountManager* inAccountManager);

  ::AccountManager* AccountManager = nullptr;

  // "RuneHandler.RemoveRune": takes the rune off its hero. On success the
  // money becomes the reply's NowMoney (when it carries one) and the rune, if
  // still owned, goes to the bag. The callback runs after every reply, not at
  // all once the account root is gone.
  void RemoveRune(const std::string& inUID, std::function<void()> inCallback);

  // A new vector: the rune attributes of each item at rate 1, in list order;
  // items without rune data add nothing.
  static ::AttributeStaticData AttributeData(std::span<const ItemData* const> inItems);
};
