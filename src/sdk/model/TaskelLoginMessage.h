#pragma once

#include "sdk/model/TaskelSDKUserInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The China publisher SDK's login answer: a status, and after "TRUE" the
// channel id, the user id, the token and the channel, joined by the
// separator. Fields are read by position, so an empty field stays in its
// place instead of shifting the ones after it.
struct TaskelLoginMessage {
  std::vector<std::string> Parts;

  static TaskelLoginMessage Parse(std::string_view inPayload, std::string_view inSeparator);

  // Part 0; empty for an empty message.
  std::string Status() const;
  // "TRUE" with at least five parts: the user of parts 1 to 4 (later parts
  // are ignored). Its user id may be empty.
  std::optional<TaskelSDKUserInfo> User() const;
  // What the log may show: the status and, for a user, its channel, channel
  // id and masked user id; never the token.
  std::string LogText() const;
};
