/*
 * Sends the two tower queries and writes what they bring into the account copy,
 * AccountManager->AccountData; the manager stores no tower data of its own. Both queries take the
 * same path: test for a connection, send the account's ID, map the reply, store it, then call
 * back. Without a connection the callback runs at once, before the query returns.
 */
#include "events/UnlimitedTowerManager.h"

#include "events/model/ActivityUnlimitedTowerData.h"
#include "events/model/UnlimitedTowerFirstKillData.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"

#include <string>
#include <utility>

namespace {

constexpr std::string_view kService = "UnlimitedTowerManager";
constexpr std::string_view kQueryFirstKillList = "UnlimitedTowerHandler.QueryFirstKillList";
constexpr std::string_view kQueryActivityTowerData = "UnlimitedTowerHandler.QueryActivityTowerData";

}  // namespace

UnlimitedTowerManager::UnlimitedTowerManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void UnlimitedTowerManager::QueryFirstKillList(std::function<void()> inCallback) {
  if (!AccountManager || !AccountManager->HttpManager) {
    if (inCallback) inCallback();
    return;
  }
  // With no account copy the request still goes out, with an empty AID.
  const std::string aid = AccountManager->AccountData ? AccountManager->AccountData->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kQueryFirstKillList), {{"AID", aid}},
      AccountManager->WhileAlive([this, inCallback = std::move(inCallback)](const WWWError* inError,
                                                                           const boost::json::object* inReply) {
        // The account copy is looked up again here because the answer comes later than the
        // request, and the copy held then may be another one or none. A reply that does not map
        // leaves the old list.
        if (!inError && inReply && AccountManager->AccountData) {
          if (auto reply = MapReply<UnlimitedTowerFirstKillDataList>(*inReply, kService, kQueryFirstKillList))
            AccountManager->AccountData->UnlimitedTowerFirstKillList = std::move(reply->List);
        }
        if (inCallback) inCallback();
      }));
}

void UnlimitedTowerManager::QueryActivityData(std::function<void(bool)> inCallback) {
  if (!AccountManager || !AccountManager->HttpManager) {
    if (inCallback) inCallback(false);
    return;
  }
  const std::string aid = AccountManager->AccountData ? AccountManager->AccountData->ID() : std::string();
  AccountManager->HttpManager->Request(
      std::string(kQueryActivityTowerData), {{"AID", aid}},
      AccountManager->WhileAlive([this, inCallback = std::move(inCallback)](const WWWError* inError,
                                                                           const boost::json::object* inReply) {
        // An empty object is a success that carries no tower data. It is sorted out before the
        // mapping, so it cannot replace the stored progress with default values.
        if (inError || !inReply || inReply->empty()) {
          if (inCallback) inCallback(false);
          return;
        }
        if (auto reply = MapReply<ActivityUnlimitedTowerData>(*inReply, kService, kQueryActivityTowerData);
            reply && AccountManager->AccountData)
          AccountManager->AccountData->ActivityUnlimitedTowerData = std::move(*reply);
        // True reports that a non-empty answer came; the progress itself is read from the account
        // copy.
        if (inCallback) inCallback(true);
      }));
}
