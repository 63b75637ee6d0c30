#pragma once

#include "net/ReplyMapping.h"
#include "net/WWWError.h"
#include "startup/AccountManager.h"

#include <boost/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The one road the features' managers take to the game server: the answer
// reaches the handler only while the account root lives, and without a
// request layer (a root built for a test, or before the login) the handler
// hears a failure at once, so no caller waits for an answer that never comes.
inline void RequestWhileAlive(::AccountManager* inRoot, std::string_view inRoute, boost::json::object inData,
                              RequestCallback inHandler) {
  if (!inRoot || !inRoot->HttpManager) {
    static const WWWError offline(WWWError::WWW_ERROR, "no request layer");
    if (inHandler) inHandler(&offline, nullptr);
    return;
  }
  inRoot->HttpManager->Request(std::string(inRoute), std::move(inData), inRoot->WhileAlive(std::move(inHandler)));
}

// The same for a request whose answer carries nothing the caller reads.
inline void RequestDone(::AccountManager* inRoot, std::string_view inRoute, boost::json::object inData,
                        std::function<void(const WWWError* inError)> inDone) {
  RequestWhileAlive(inRoot, inRoute, std::move(inData),
                    [inDone = std::move(inDone)](const WWWError* inError, const boost::json::object*) {
                      if (inDone) inDone(inError);
                    });
}

// The same for an answer that maps onto a record: the handler gets the
// record, or none. An empty answer, or one that does not map (logged under
// the service's name), is none without an error of its own.
template <class T>
void RequestRecord(::AccountManager* inRoot, std::string_view inService, std::string_view inRoute,
                   boost::json::object inData, std::function<void(const WWWError* inError, T* inRecord)> inHandler) {
  RequestWhileAlive(inRoot, inRoute, std::move(inData),
                    [service = std::string(inService), route = std::string(inRoute), inHandler = std::move(inHandler)](
                        const WWWError* inError, const boost::json::object* inReply) {
                      if (!inHandler) return;
                      if (inError || !inReply || inReply->empty()) return inHandler(inError, nullptr);
                      std::optional<T> record = MapReply<T>(*inReply, service, route);
                      inHandler(nullptr, record ? &*record : nullptr);
                    });
}
