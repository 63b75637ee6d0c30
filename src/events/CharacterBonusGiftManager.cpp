/*
 * Queries the character bonus gift table for the current account, leaving the cache and the choice
 * to send to the _Table member.
 */
#include "events/CharacterBonusGiftManager.h"

#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <utility>

namespace {

constexpr std::string_view kService = "CharacterBonusGiftManager";

}  // namespace

CharacterBonusGiftManager::CharacterBonusGiftManager(::AccountManager* inAccountManager)
    : AccountManager(inAccountManager) {}

::AccountData* CharacterBonusGiftManager::AccountData() const {
  // Null when there is no account manager or no data; the pointer does not own the data.
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

void CharacterBonusGiftManager::QueryTable(
    bool isFroceUpdate, std::function<void(std::shared_ptr<const ::CharacterBonusGiftTable>)> inCallback) {
  boost::json::object body;
  const ::AccountData* data = AccountData();
  // Falls back to an empty id without account data; the query is still made.
  body[::AccountManager::IDKey] = data ? data->ID() : std::string();
  _Table.Query(AccountManager, kService, QueryTableRoute, std::move(body), isFroceUpdate,
               [inCallback](std::shared_ptr<::CharacterBonusGiftTable> inTable) {
                 if (inCallback) inCallback(std::move(inTable));
               });
}
