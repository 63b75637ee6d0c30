#pragma once

#include "net/WWWError.h"

#include <boost/json.hpp>

#include <memory>
#include <string>

// A synchronous client for the game server's endpoint, for tools that run the
// account requests without the frame loop. Keeps the server's cookies and the
// last session id across requests. Blocks its caller until the reply has been
// handled; the callback runs on the caller's thread before request returns.
//
// A failure is logged with the reply's text, its session ids and tokens
// masked as the game's transport masks them (WWWManager::Redact).
//
// One instance is used by one thread at a time.
class HttpClient {
 public:
  // `inURL` is a host and port; the path defaults to the game server's.
  explicit HttpClient(const std::string& inURL);
  HttpClient(const std::string& inURL, const std::string& inPath);
  virtual ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Posts {"route", "data"} and calls back once: with the reply object, or
  // with an error whose ID is "E0001" for a reply that is not a JSON object
  // or a request that got no reply at all, empty for an HTTP error status
  // (the message is then the error reply's text).
  virtual void request(const std::string& inRoute, const boost::json::object& inMsg, const RequestCallback& inCallBack);
  void request(const std::string& inRoute, const RequestCallback& inCallBack) {
    request(inRoute, boost::json::object(), inCallBack);
  }

  const std::string& Session() const { return m_Session; }
  const std::string& WebLink() const { return m_WebLink; }

 protected:
  // The original platform's web-request default; a server that never
  // answers must not hang a tool forever.
  static constexpr long kTimeoutSeconds = 100;

  std::string m_Path = "Router/RouterHandler.ashx";
  std::string m_WebLink;
  std::string m_Session;
  // The transfer handle, which also keeps the cookies across requests.
  struct CookieStore;
  std::unique_ptr<CookieStore> m_CookieContainer;
};
