/*
 * Asks the server for the subscription record through the account root's HttpManager and stores
 * what maps. The callback is optional, so each path tests it before the call.
 */
#include "events/SubscriptionManager.h"

#include "engine/core/Log.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "net/WWWError.h"
#include "startup/AccountManager.h"

#include <string>
#include <utility>

namespace {

constexpr std::string_view kService = "SubscriptionManager";

}  // namespace

SubscriptionManager::SubscriptionManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void SubscriptionManager::QuerySubscriptionData(
    std::function<void(const WWWError*, const ::SubscriptionData*)> inCallback) {
  if (!AccountManager || !AccountManager->HttpManager) {
    // The error lives on this stack frame: a callback that needs it after returning must copy it.
    const WWWError error(WWWError::WWW_ERROR, "no connection to ask");
    if (inCallback) inCallback(&error, nullptr);
    return;
  }
  AccountManager->HttpManager->Request(
      std::string(QuerySubscriptionRoute), boost::json::object{},
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        if (inError) {
          if (inCallback) inCallback(inError, nullptr);
          return;
        }
        // A success without a body counts as a default record and replaces the kept one; only a
        // body that fails to map leaves the optional empty.
        std::optional<::SubscriptionData> record =
            inReply ? MapReply<::SubscriptionData>(*inReply, kService, QuerySubscriptionRoute) : ::SubscriptionData();
        if (!record) {
          const WWWError error(WWWError::WWW_ERROR, "the subscription record does not map");
          if (inCallback) inCallback(&error, nullptr);
          return;
        }
        SubscriptionData = std::move(record);
        // The pointer leads into the kept record, so the next successful query overwrites what it
        // shows.
        if (inCallback) inCallback(nullptr, &*SubscriptionData);
      }));
}
