#pragma once

#include "DevServer.h"

#include <boost/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// When an answer is lost on the way, the client sends its request again
// byte for byte: the same body, with the session it had. Such a copy is the
// same request, and a route that pays or charges answers it with its first
// answer instead of taking it as a new one. Each account remembers its
// newest answers in its server-only member, so they are stored with it.
inline constexpr std::size_t kRememberedAnswers = 8;

// The request's fingerprint: a digest of its body as it arrived (route,
// data and the session in it). Empty for a request without a body, which
// no client sends (a handler called directly).
std::string RequestFingerprint(const ReceivedRequest& inRequest);
// The answer the account gave the request of that fingerprint, if it is
// among those it remembers.
std::optional<Reply> RememberedAnswer(boost::json::object& ioAccount, std::string_view inFingerprint);
// Remembers the answer; the oldest is forgotten past kRememberedAnswers.
void RememberAnswer(boost::json::object& ioAccount, std::string_view inFingerprint, const Reply& inReply);

}  // namespace devserver
