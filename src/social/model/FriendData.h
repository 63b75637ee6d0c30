#pragma once

#include "foundation/core/DateTime.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

// A social-network friend as the social network knows them. LastGift starts
// a day back on the game clock, so a new record counts as not gifted today.
struct FriendInfo {
  std::string FBID;
  std::string FBName;
  DateTime LastGift = Yesterday();

  static DateTime Yesterday();
};
BOOST_DESCRIBE_STRUCT(FriendInfo, (), (FBID, FBName, LastGift))

// A social-network friend with their game account. A Name of "@" followed
// by "NoAccount" marks a friend who has no game account.
struct FriendData {
  std::string AID;
  std::string Name;
  std::string HeadPic;
  std::string HeadFrame;
  int FightValue = 1;
  DateTime LastLogin = Now();
  // Every entry the server sends carries it.
  std::optional<::FriendInfo> FriendInfo;

  static DateTime Now();
};
BOOST_DESCRIBE_STRUCT(FriendData, (), (AID, Name, HeadPic, HeadFrame, FightValue, LastLogin, FriendInfo))

// The answer of "FriendHandler.QueryFriends" and "FriendHandler.SendAllGift".
struct FriendDataList {
  std::vector<FriendData> Friends;

  // The social side of every entry that has one, in list order.
  std::vector<::FriendInfo> GetInfoList() const;
};
BOOST_DESCRIBE_STRUCT(FriendDataList, (), (Friends))

// The account's own social-network record as the client sends it with
// "FriendHandler.QueryFriends". The client never changes the gift and
// reward fields.
struct FriendDBData {
  // The account's social-network user id.
  std::string _id;
  std::string FBName;
  int GetGift = 0;
  DateTime LastGetGift = FriendInfo::Yesterday();
  std::vector<int> InviteRewards;
  std::vector<FriendInfo> Friends;

  const std::string& FBID() const { return _id; }
};
BOOST_DESCRIBE_STRUCT(FriendDBData, (), (_id, FBName, GetGift, LastGetGift, InviteRewards, Friends))
