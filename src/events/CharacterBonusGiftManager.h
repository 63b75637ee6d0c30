#pragma once

#include "events/BusinessActivityManager.h"
#include "events/model/CharacterBonusGiftTable.h"

#include <functional>
#include <memory>
#include <string_view>

class AccountManager;
struct AccountData;

// The hero packs of one login: the offer's table, cached until a day change
// drops it. The purchase itself is the store's.
// Owned by the account root it is made with; its requests are dropped once
// the root is gone. Main thread only.
class CharacterBonusGiftManager {
 public:
  static constexpr std::string_view QueryTableRoute = "CharacterBonusGiftHandler.QueryTable";

  explicit CharacterBonusGiftManager(::AccountManager* inAccountManager);
  virtual ~CharacterBonusGiftManager() = default;

  ::AccountManager* AccountManager = nullptr;

  ::AccountData* AccountData() const;
  // Null until the first successful query.
  const std::shared_ptr<::CharacterBonusGiftTable>& CharacterBonusGiftTable() const { return _Table.Cache; }

  // The cached table unless forced; else asked with the account id. An
  // error or an empty reply gives null and keeps the cache.
  virtual void QueryTable(bool isFroceUpdate,
                          std::function<void(std::shared_ptr<const ::CharacterBonusGiftTable>)> inCallback);
  void ClearCache() { _Table.Clear(); }

 private:
  business_activity::CachedQuery<::CharacterBonusGiftTable> _Table;
};
