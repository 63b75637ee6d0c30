#pragma once

#include <boost/json.hpp>

#include <functional>
#include <string>

// The error record a game-server request hands its caller instead of a reply.
struct WWWError {
  // The id of a transport failure, and of a server error text that cannot be split.
  static constexpr const char* WWW_ERROR = "E0001";

  std::string ID;
  std::string Message;

  WWWError() = default;
  WWWError(std::string inID, std::string inMessage) : ID(std::move(inID)), Message(std::move(inMessage)) {}

  std::string ToString() const { return ID + "_" + Message; }
};

// What a request's caller gets, exactly once: an error or the reply, the other
// one null. The pointers live for the call only.
using RequestCallback = std::function<void(const WWWError* inError, const boost::json::object* inReply)>;
