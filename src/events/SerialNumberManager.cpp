/*
 * Fetches the list of gift-code events and sends codes for redemption. The list goes through the
 * shared activity helper and is cached when it maps; a redemption goes straight to the HTTP
 * manager, since its callback needs the error's message. Both start from the same body with the
 * account ID.
 */
#include "events/SerialNumberManager.h"

#include "engine/core/Log.h"
#include "events/BusinessActivityManager.h"
#include "net/HttpManager.h"
#include "startup/AccountManager.h"

namespace {
constexpr std::string_view kService = "SerialNumberManager";
}

SerialNumberManager::SerialNumberManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

// The ID key is present even without account data, with an empty value. Each call builds a new
// object, so callers may add keys to it or move it away.
boost::json::object SerialNumberManager::Body() const {
  boost::json::object body;
  const ::AccountData* data = AccountManager ? AccountManager->AccountData.get() : nullptr;
  body[::AccountManager::IDKey] = data ? data->ID() : std::string();
  return body;
}

// The empty function is spelled out with its type to select the other overload. Being empty, it
// also fails the cache test there, so this call sends a request even when a list is kept.
void SerialNumberManager::QuerySerialNumberShowData() {
  QuerySerialNumberShowData(std::function<void(std::shared_ptr<NetSerialNumberData>)>{});
}

void SerialNumberManager::QuerySerialNumberShowData(
    std::function<void(std::shared_ptr<NetSerialNumberData>)> inCallback) {
  if (_NetSerialNumberData && inCallback) {
    inCallback(_NetSerialNumberData);
    return;
  }
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  business_activity::Send(*AccountManager, kService, QueryRoute, Body(),
                          [this, inCallback](const boost::json::object* inReply) {
                            // A failed request and a reply that does not map both end as null
                            // here, and null never replaces the kept list.
                            auto list = inReply ? business_activity::Map<NetSerialNumberData>(*inReply, kService,
                                                                                              QueryRoute)
                                                : nullptr;
                            if (list) _NetSerialNumberData = list;
                            if (inCallback) inCallback(list);
                          });
}

void SerialNumberManager::ExchangeSerialNumber(const std::string& inEventID, const std::string& inSerialNumber,
                                               std::function<void(bool, const std::string&)> inCallback) {
  // HttpManager is used directly below, so it is tested along with the account.
  if (!AccountManager || !AccountManager->HttpManager) {
    if (inCallback) inCallback(false, {});
    return;
  }
  boost::json::object body = Body();
  body[EventIDKey] = inEventID;
  body[SNKey] = inSerialNumber;
  // Only the error is looked at. The reply's content is ignored, and neither the inventory nor the
  // kept event list is updated here.
  AccountManager->HttpManager->Request(std::string(ExchangeRoute), std::move(body),
                                       [inCallback](const WWWError* inError, const boost::json::object*) {
                                         if (!inCallback) return;
                                         if (inError) {
                                           engine::Log::Infof("[{}] {} refused: {}", kService, ExchangeRoute,
                                                              inError->Message);
                                           inCallback(false, inError->Message);
                                           return;
                                         }
                                         inCallback(true, {});
                                       });
}
