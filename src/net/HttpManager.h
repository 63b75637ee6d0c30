#pragma once

#include "net/HttpClient.h"
#include "net/WWWError.h"

#include <boost/json.hpp>

#include <memory>
#include <string>

// The request front of one login: every feature manager sends its game-server
// requests through Request. The account root creates one per login and keeps
// it; after the login reply it puts "AID" and "DBID" into CommandParameter,
// and from then on they go with every request.
//
// Main thread only.
class HttpManager {
 public:
  // Members copied into every request object (a member of the same name is
  // replaced).
  boost::json::object CommandParameter;
  // When set, requests go through this synchronous client instead of the
  // frame-stepped transport (the headless test client plugs in here).
  std::shared_ptr<::HttpClient> HttpClient;

  // Sends `inData` to the route ("StageHandler.EndGame") and returns at once.
  // The object is changed in place: it comes back holding the standing
  // parameters, "Lang" and possibly "SessionID". The callback runs later, on
  // the main thread, at most once: with the error, or with the reply after
  // its short keys have been expanded. It does not run when a failure hook
  // takes the request over (a resend calls it with the resent reply).
  void Request(const std::string& inRoute, boost::json::object& inData, RequestCallback inCallback);
  void Request(const std::string& inRoute, boost::json::object&& inData, RequestCallback inCallback) {
    Request(inRoute, inData, std::move(inCallback));
  }
  // As Request, for a request that must not go out twice (it carries a
  // credential the server takes once): a transport failure reaches the
  // callback as an error instead of being resent (WWWManager::RequestOnce).
  void RequestOnce(const std::string& inRoute, boost::json::object&& inData, RequestCallback inCallback);

  // The reply step: an error goes to the callback as it is; a reply object is
  // first expanded in place.
  static void OnDataCallback(const WWWError* inError, boost::json::object* inData, const RequestCallback& inCallback);

 private:
  void Send(const std::string& inRoute, boost::json::object& inData, RequestCallback inCallback, bool inResendable);
};
