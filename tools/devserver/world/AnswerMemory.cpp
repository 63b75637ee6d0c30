/*
 * Wraps the registered routes so that a repeated request gets its first answer back instead of
 * running twice. Each wrapper digests the request, looks the digest up among the answers kept in
 * the account's own record, and runs the inner handler only on a miss. Afterwards the reply is
 * kept if the account's ClientCopy reads differently than before, so requests that only read leave
 * no entry.
 */
#include "world/AnswerMemory.h"

#include "rules/AccountJson.h"
#include "rules/Authority.h"
#include "engine/platform/SignInCredential.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace devserver {

namespace {

constexpr std::string_view kAnswersKey = "Answers";

// A SHA-256 digest in hex; empty when it cannot be made.
std::string Digest(std::string_view inText) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(inText.data(), inText.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) return {};
  return engine::SignInCredential::Hex(digest.data(), size);
}

}  // namespace

std::string RequestFingerprint(const ReceivedRequest& inRequest) {
  if (inRequest.body.empty()) return {};
  // Key "ab" with body "c" digests "2:abc", key "a" with body "bc" digests "1:abc"; without the
  // length both would be "abc".
  const std::string key = inRequest.Header(kRequestKeyHeader);
  if (key.empty()) return Digest(inRequest.body);
  // The key's length first, so no key and body run into one another.
  return Digest(std::to_string(key.size()) + ":" + key + inRequest.body);
}

std::optional<Reply> RememberedAnswer(boost::json::object& ioAccount, std::string_view inFingerprint) {
  if (inFingerprint.empty()) return std::nullopt;
  for (const boost::json::value& kept : ArrayAt(ServerOnlyOf(ioAccount), kAnswersKey)) {
    if (!kept.is_object() || Text(kept.as_object(), "Request") != inFingerprint) continue;
    Reply reply = Reply::Text(Text(kept.as_object(), "Body"));
    reply.contentType = Text(kept.as_object(), "Type");
    return reply;
  }
  return std::nullopt;
}

void RememberAnswer(boost::json::object& ioAccount, std::string_view inFingerprint, const Reply& inReply) {
  if (inFingerprint.empty()) return;
  boost::json::array& answers = ArrayAt(ServerOnlyOf(ioAccount), kAnswersKey);
  // Newest last: the 17th answer pushes out the one at the front.
  answers.push_back(
      boost::json::object{{"Request", inFingerprint}, {"Body", inReply.body}, {"Type", inReply.contentType}});
  while (answers.size() > kRememberedAnswers) answers.erase(answers.begin());
}

void AnswerRequestsOnce(DevServer& ioServer, AccountVisit inVisit) {
  auto visit = std::make_shared<const AccountVisit>(std::move(inVisit));
  for (const std::string& route : ioServer.Routes()) {
    if (route == "AccountHandler.Login") continue;
    // The present handler is taken before On puts the wrapper in its place, as the wrapper has to
    // call it.
    DevServer::Handler inner = ioServer.HandlerOf(route);
    ioServer.On(route, [inner, visit, route](const ReceivedRequest& inRequest) {
      // A route that runs another's handler on its own request is answered
      // by its own memory.
      const std::string fingerprint =
          inRequest.route == route && !SessionTable::IsOpenRoute(inRequest) ? RequestFingerprint(inRequest) : "";
      // Nothing is looked up or kept without a fingerprint, which also covers a digest that
      // failed.
      if (fingerprint.empty()) return inner(inRequest);
      const std::string id = Text(inRequest.data, "AID");
      std::optional<Reply> first;
      std::string before;
      (*visit)(id, [&](boost::json::object& account) {
        first = RememberedAnswer(account, fingerprint);
        before = boost::json::serialize(ClientCopy(account));
      });
      // With no such account the visit never runs, first stays empty and the inner handler gives
      // the answer.
      if (first) return std::move(*first);
      Reply reply = inner(inRequest);
      // A reply that is not done is not kept, so a resend runs the handler again.
      if (!IsDone(reply)) return reply;
      (*visit)(id, [&](boost::json::object& account) {
        if (boost::json::serialize(ClientCopy(account)) != before) RememberAnswer(account, fingerprint, reply);
      });
      return reply;
    });
  }
}

}  // namespace devserver
