#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// One game server of the server list, as "AccountHandler.GetDBList" sends it.
class DBInfo {
 public:
  static constexpr std::string_view InitDBID = "1";
  // The server states, as localization keys.
  static constexpr std::string_view Good = "UI_ServerStatus_Good";
  static constexpr std::string_view New = "UI_ServerStatus_New";
  static constexpr std::string_view Busy = "UI_ServerStatus_Busy";
  static constexpr std::string_view Update = "UI_ServerStatus_Update";

  std::string CNChannel;
  std::string CNChannelName;
  std::string _id = std::string(InitDBID);
  std::string Name = "Server_" + std::string(InitDBID);
  std::string Status = std::string(Good);
  DateTime Time;
  bool IsOn = false;

  // The localized text of Status.
  std::string StatusText() const;
};
BOOST_DESCRIBE_STRUCT(DBInfo, (), (CNChannel, CNChannelName, _id, Name, Status, Time, IsOn))

// The whole answer of "AccountHandler.GetDBList", in the server's order.
struct DBInfoContainer {
  std::vector<DBInfo> Infos;
};
BOOST_DESCRIBE_STRUCT(DBInfoContainer, (), (Infos))
