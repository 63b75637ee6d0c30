#pragma once

#include "DevServer.h"

#include <boost/json.hpp>

#include <functional>
#include <string_view>

namespace devserver {

// Runs a handler on the account a request names, under the account store's
// lock; the access refuses every account that is not a GM.
using GmAccountHandler = std::function<Reply(const ReceivedRequest&, boost::json::object& inAccount)>;
using GmAccountAccess = std::function<DevServer::Handler(GmAccountHandler)>;

// The GM console's own commands no feature's routes answer: pet grants and
// affection, the petting counter, test drops, store, gift store and carnival
// resets, the endless-tower layer, quest creation, the account header, the
// test system message and the account's age. The dev server has no design
// tables, so grants give what the account itself can show (nothing new for
// the pets and drops) and the rest is kept on the account as sent.
void RegisterGmRoutes(DevServer& inServer, const GmAccountAccess& inAccess);

// One of those routes run on an account as the server keeps it. Tests of
// the rules call it directly.
Reply GmRoute(std::string_view inRoute, const boost::json::object& inData, boost::json::object& ioAccount);

}  // namespace devserver
