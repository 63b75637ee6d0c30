#pragma once

#include "net/WWWError.h"

#include <boost/json.hpp>

#include <string>

// A synchronous client for the game server's endpoint, for tools that run the
// account requests without the frame loop. Keeps the server's cookies and the
// last session id across requests. Blocks its caller until the reply has been
// handled; the callback runs on the caller's thread before request returns.
class HttpClient {
 public:
  // `inURL` is a host and port; the path defaults to the game server's.
  explicit HttpClient(const std::string& inURL);
  HttpClient(const std::string& inURL, const std::string& inPath);
  virtual ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  virtual void request(const std::string& inRoute, const boost::json::object& inMsg, const RequestCallback& inCallBack);
  void request(const std::string& inRoute, const RequestCallback& inCallBack) {
    request(inRoute, boost::json::object(), inCallBack);
  }

  const std::string& Session() const { return m_Session; }
  const std::string& WebLink() const { return m_WebLink; }

 protected:
  std::string m_Path = "Router/RouterHandler.ashx";
  std::string m_WebLink;
  std::string m_Session;
  struct CookieStore;
  CookieStore* m_CookieContainer = nullptr;
};
