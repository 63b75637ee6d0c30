/*
 * Recognises a repeated request by the SHA-256 of its body and returns the reply stored for it.
 * The replies lie in an array in the account's server-only part, oldest first. A route looks there
 * before it acts and stores its reply afterwards; an empty fingerprint turns both steps off.
 */
#include "AnswerMemory.h"

#include "AccountJson.h"
#include "engine/platform/SignInCredential.h"

#include <openssl/evp.h>

#include <array>

namespace devserver {

namespace {

constexpr std::string_view kAnswersKey = "Answers";

}  // namespace

std::string RequestFingerprint(const ReceivedRequest& inRequest) {
  if (inRequest.body.empty()) return {};
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(inRequest.body.data(), inRequest.body.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
    return {};
  return engine::SignInCredential::Hex(digest.data(), size);
}

std::optional<Reply> RememberedAnswer(boost::json::object& ioAccount, std::string_view inFingerprint) {
  if (inFingerprint.empty()) return std::nullopt;
  for (const boost::json::value& kept : ArrayAt(ServerOnlyOf(ioAccount), kAnswersKey)) {
    if (!kept.is_object() || Text(kept.as_object(), "Request") != inFingerprint) continue;
    Reply reply = Reply::Text(Text(kept.as_object(), "Body"));
    // Replaces the type set by Reply::Text, so a repeated JSON answer is still sent as JSON.
    reply.contentType = Text(kept.as_object(), "Type");
    return reply;
  }
  return std::nullopt;
}

void RememberAnswer(boost::json::object& ioAccount, std::string_view inFingerprint, const Reply& inReply) {
  if (inFingerprint.empty()) return;
  boost::json::array& answers = ArrayAt(ServerOnlyOf(ioAccount), kAnswersKey);
  // Added at the end, so erasing from the front drops the oldest: a ninth answer pushes out the
  // first.
  answers.push_back(
      boost::json::object{{"Request", inFingerprint}, {"Body", inReply.body}, {"Type", inReply.contentType}});
  while (answers.size() > kRememberedAnswers) answers.erase(answers.begin());
}

}  // namespace devserver
