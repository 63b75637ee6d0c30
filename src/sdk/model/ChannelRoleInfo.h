#pragma once

#include <boost/describe.hpp>

#include <string>

// The role report to the China publisher SDK. The fields are also the
// arguments of the SDK's call, in this order.
struct ChannelRoleInfo {
  std::string RoleID = "1";
  std::string RoleName;
  std::string RoleLevel;
  std::string ServerID = "1";
  std::string ServerName;
  std::string Money = "0";
  std::string VIP = "1";
  std::string GuildName;
  std::string CreateTime;
  std::string LevelTime;
  // "createrole", "enterServer" or "levelup".
  std::string Key;
};
BOOST_DESCRIBE_STRUCT(ChannelRoleInfo, (),
                      (RoleID, RoleName, RoleLevel, ServerID, ServerName, Money, VIP, GuildName, CreateTime,
                       LevelTime, Key))
