#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <string>

class AccountInfo;

// The short public view of a player in the lists of other players.
struct AccountSubInfo {
  std::string AID;
  std::string DBID;
  std::string Name;
  std::string GName;
  int Level = 1;
  int FightValue = 1;
  std::string Leader = "1";
  std::string HeadPic;
  std::string HeadFrame;
  DateTime LastLogin;

  void SetInfo(const AccountInfo& inInfo);
};
BOOST_DESCRIBE_STRUCT(AccountSubInfo, (),
                      (AID, DBID, Name, GName, Level, FightValue, Leader, HeadPic, HeadFrame, LastLogin))
