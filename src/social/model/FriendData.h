#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TimeHelper.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

// A social-network friend as the social network knows it. A fresh record
// counts as not gifted today: its last gift is yesterday.
struct FriendInfo {
  std::string FBID;
  std::string FBName;
  DateTime LastGift = TimeHelper::NowTime() + DateTime::Ticks(-DateTime::kTicksPerDay);
};
BOOST_DESCRIBE_STRUCT(FriendInfo, (), (FBID, FBName, LastGift))

// A social-network friend with the friend's game account. A Name of "@"
// followed by the error id "NoAccount" marks a friend without a game
// account. Every entry the server sends carries FriendInfo.
struct FriendData {
  std::string AID;
  std::string Name;
  std::string HeadPic;
  std::string HeadFrame;
  int FightValue = 1;
  DateTime LastLogin = TimeHelper::NowTime();
  std::optional<::FriendInfo> FriendInfo;
};
BOOST_DESCRIBE_STRUCT(FriendData, (), (AID, Name, HeadPic, HeadFrame, FightValue, LastLogin, FriendInfo))

struct FriendDataList {
  std::vector<FriendData> Friends;

  // The social side of every entry, in list order; entries without one are
  // left out.
  std::vector<FriendInfo> GetInfoList() const {
    std::vector<FriendInfo> infos;
    for (const FriendData& friendData : Friends)
      if (friendData.FriendInfo) infos.push_back(*friendData.FriendInfo);
    return infos;
  }
};
BOOST_DESCRIBE_STRUCT(FriendDataList, (), (Friends))

// The account's social-network record as the client sends it.
struct FriendDBData {
  std::string _id;
  std::string FBName;
  int GetGift = 0;
  DateTime LastGetGift = TimeHelper::NowTime() + DateTime::Ticks(-DateTime::kTicksPerDay);
  std::vector<int> InviteRewards;
  std::vector<FriendInfo> Friends;

  const std::string& FBID() const { return _id; }
};
BOOST_DESCRIBE_STRUCT(FriendDBData, (), (_id, FBName, GetGift, LastGetGift, InviteRewards, Friends))
