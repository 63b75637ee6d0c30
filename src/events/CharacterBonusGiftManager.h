#pragma once

#include <functional>
#include <memory>

class AccountManager;
struct CharacterBonusGiftTable;

// The character packs of one login.
// Owned by the account root it is made with. Main thread only.
class CharacterBonusGiftManager {
 public:
  explicit CharacterBonusGiftManager(::AccountManager* inAccountManager);
  virtual ~CharacterBonusGiftManager() = default;

  ::AccountManager* AccountManager = nullptr;

  // The character-pack table ("CharacterBonusGiftHandler.QueryTable"),
  // cached unless forced. The packs come with the reward events; until then
  // the answer is none, at once.
  virtual void QueryTable(bool inForce, std::function<void(std::shared_ptr<const CharacterBonusGiftTable>)> inCallback);

  // Forgets the cached table and record, so that the next query goes to the
  // server. The cache arrives with the event's screens; until then there is
  // nothing to forget.
  void ClearCache() { ++ClearCacheCount; }
  int ClearCacheCount = 0;
};
