/*
 * Sends game-server requests through a plugged-in synchronous client or through WWWManager, and
 * brings the replies of both back through one step. Request and RequestOnce end in Send and differ
 * only in the resend flag. Send merges the standing parameters into the request object and picks
 * the path, and OnDataCallback expands a reply before the caller's callback sees it.
 */
#include "net/HttpManager.h"

#include "engine/core/Log.h"
#include "net/JsonCompressKeyReplace.h"
#include "net/WWWManager.h"

void HttpManager::Request(const std::string& inRoute, boost::json::object& inData, RequestCallback inCallback) {
  Send(inRoute, inData, std::move(inCallback), true);
}

void HttpManager::RequestOnce(const std::string& inRoute, boost::json::object&& inData, RequestCallback inCallback) {
  Send(inRoute, inData, std::move(inCallback), false);
}

void HttpManager::Send(const std::string& inRoute, boost::json::object& inData, RequestCallback inCallback,
                       bool inResendable) {
  // Done before the path is chosen, so both transports send the same members.
  for (const boost::json::key_value_pair& member : CommandParameter) inData.insert_or_assign(member.key(), member.value());

  if (HttpClient) {
    // The resend flag plays no part on this path.
    HttpClient->request(inRoute, inData,
                        [callback = std::move(inCallback)](const WWWError* inError, const boost::json::object* inReply) {
                          if (!inReply) return OnDataCallback(inError, nullptr, callback);
                          // The client hands out a const reply and the expansion works in place,
                          // so it needs a copy of its own.
                          boost::json::object reply = *inReply;
                          OnDataCallback(inError, &reply, callback);
                        });
    return;
  }

  WWWManager* www = WWWManager::Instance();
  if (!www) {
    // Here the callback gets its error before Send returns, not on a later frame.
    const WWWError error(WWWError::WWW_ERROR, "no engine runtime to run the request");
    engine::Log::Error(inRoute + "  error:" + error.ToString());
    OnDataCallback(&error, nullptr, inCallback);
    return;
  }
  auto completion = [callback = std::move(inCallback)](const WWWError* inError, boost::json::object* inReply) {
    OnDataCallback(inError, inReply, callback);
  };
  if (inResendable)
    www->Request(www->m_IP, www->m_Port, inRoute, inData, std::move(completion));
  else
    www->RequestOnce(inRoute, inData, std::move(completion));
}

void HttpManager::OnDataCallback(const WWWError* inError, boost::json::object* inData,
                                 const RequestCallback& inCallback) {
  // A null reply without an error also ends here, so a callback can receive null for both. An
  // empty callback is accepted.
  if (inError || !inData) {
    if (inCallback) inCallback(inError, nullptr);
    return;
  }
  JsonCompressKeyReplace::Instance().KeyToName(*inData);
  if (inCallback) inCallback(nullptr, inData);
}
