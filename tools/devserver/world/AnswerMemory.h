#pragma once

#include "hosts/DevServer.h"

#include <boost/json.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// When an answer is lost on the way, the client sends its request again
// byte for byte: the same body, with the session it had, and the same
// headers. Such a copy is the same request, and a route that changed the
// account answers it with its first answer instead of taking it as a new
// one. Each account remembers its newest answers in its server-only member,
// so they are stored with it.
inline constexpr std::size_t kRememberedAnswers = 16;

// The header the game client marks each request with, a key of its own that
// a resend repeats: two taps of one button send the same body, and the key
// tells them apart.
inline constexpr std::string_view kRequestKeyHeader = "Idempotency-Key";

// The request's fingerprint: a digest of its key and its body as it arrived
// (route, data and the session in it); without a key, of its body alone.
// Empty for a request without a body, which no client sends (a handler
// called directly, the room server's in-process calls).
std::string RequestFingerprint(const ReceivedRequest& inRequest);
// The answer the account gave the request of that fingerprint, if it is
// among those it remembers.
std::optional<Reply> RememberedAnswer(boost::json::object& ioAccount, std::string_view inFingerprint);
// Remembers the answer; the oldest is forgotten past kRememberedAnswers.
void RememberAnswer(boost::json::object& ioAccount, std::string_view inFingerprint, const Reply& inReply);

// Runs a visit on the account of that id, under its store's lock; false
// when there is no such account.
using AccountVisit =
    std::function<bool(std::string_view inAccountID, const std::function<void(boost::json::object&)>& inVisit)>;
// Puts the answer memory over every route registered so far, so it is the
// outermost part of each (the whole answer is the one remembered, the parts
// other areas add to it too): a request that comes again is answered from
// the memory of the account it names, and a request done that changed that
// account is remembered. A login is not: it answers the whole account, and
// its copy reads it again changing nothing. A request is one unit of work
// of the world (World.h): the request, its answer and its remembering are
// kept together, and a copy that comes while its first is still being
// answered waits for it.
void AnswerRequestsOnce(DevServer& ioServer, AccountVisit inVisit);

}  // namespace devserver
