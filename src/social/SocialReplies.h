#pragma once

#include "engine/core/Log.h"
#include "net/ReplyMapping.h"
#include "net/WWWError.h"

#include <boost/json.hpp>

#include <optional>
#include <string_view>

// How the friend, chat and mail services read an answer: a failure is an
// error record or no answer object; an answer that does not map onto its
// record is a failure as well. Both are logged under the service's name
// and come back as none.
namespace social_replies {

inline void LogFailure(std::string_view inService, std::string_view inRoute, const WWWError* inError) {
  if (inError)
    engine::Log::Warningf("[{}] {} failed: {}", inService, inRoute, inError->ToString());
  else
    engine::Log::Warningf("[{}] {} failed: no answer", inService, inRoute);
}

// The answer object, or null (logged) for a failure.
inline const boost::json::object* Answer(std::string_view inService, std::string_view inRoute, const WWWError* inError,
                                         const boost::json::object* inReply) {
  if (inError || !inReply) {
    LogFailure(inService, inRoute, inError);
    return nullptr;
  }
  return inReply;
}

template <class T>
std::optional<T> ReplyAs(std::string_view inService, std::string_view inRoute, const WWWError* inError,
                         const boost::json::object* inReply) {
  const boost::json::object* answer = Answer(inService, inRoute, inError, inReply);
  if (!answer) return std::nullopt;
  return MapReply<T>(*answer, inService, inRoute);
}

// The error's message, the text the friend routes name a refusal by; empty
// without an error record.
inline std::string MessageOf(const WWWError* inError) { return inError ? inError->Message : std::string(); }

}  // namespace social_replies
