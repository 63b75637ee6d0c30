#pragma once

#include <string>

// The China publisher SDK's answer to a successful login. The token proves
// the login to the game server; it is never logged, shown or stored.
struct TaskelSDKUserInfo {
  std::string ChannelID;
  // The SDK user id.
  std::string TaskelID;
  std::string Token;
  std::string Channel;
};
