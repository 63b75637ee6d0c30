#pragma once

#include "foundation/core/DateTime.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <vector>

// How an account takes friend requests; sent and stored as its number.
enum class EGameFriendAskSetting { NotAccept = -1, NeedCheckAsk = 0, AutoAgreeAsk = 1 };
BOOST_DESCRIBE_ENUM(EGameFriendAskSetting, NotAccept, NeedCheckAsk, AutoAgreeAsk)

// One player of a friend, request, black or recommendation list, or a
// search result. Every entry the server sends carries Info; the properties
// read empty or at the minimum date without it.
struct GameFriendData {
  std::optional<AccountSubInfo> Info;
  // When this account last sent this friend a gift; a day back at first.
  DateTime LastGift = Yesterday();

  // The account id every list look-up goes by.
  std::string AID() const { return Info ? Info->AID : std::string(); }
  std::string GuildName() const { return Info ? Info->GName : std::string(); }
  // The sort key of every friend list, latest first.
  DateTime LastLogin() const { return Info ? Info->LastLogin : DateTime(); }
  void SetInfo(const AccountInfo& inInfo);

  static DateTime Yesterday();
};
BOOST_DESCRIBE_STRUCT(GameFriendData, (), (Info, LastGift))

// The account's whole in-game friend state, as "FriendHandler.QueryGameFriends"
// answers it (and the shape of the answers of "AgreeAllAskGameFriend" and
// "QueryRecommendGameFriends", of which only Friends is read).
struct NetGameFriendData {
  // The friend code this account entered; empty until one was accepted.
  std::string FriendCode;
  // An EGameFriendAskSetting value.
  int AskSetting = 0;
  // The invite count the server keeps, against which the friend-code invite
  // rewards unlock.
  int InviteCount = 0;
  // The InviteCount thresholds whose rewards were claimed.
  std::vector<int> InviteRewards;
  std::vector<GameFriendData> Friends;
  // Requests received, one per asking player.
  std::vector<GameFriendData> AskList;
  std::vector<GameFriendData> BlackList;

  EGameFriendAskSetting EAskSettings() const { return static_cast<EGameFriendAskSetting>(AskSetting); }
};
BOOST_DESCRIBE_STRUCT(NetGameFriendData, (),
                      (FriendCode, AskSetting, InviteCount, InviteRewards, Friends, AskList, BlackList))

// The server's own friend records. The client declares them and builds none.
struct GameFriendInfo {
  std::string AID;
  DateTime LastGift = GameFriendData::Yesterday();
};
BOOST_DESCRIBE_STRUCT(GameFriendInfo, (), (AID, LastGift))

struct GameFriendDBData {
  std::string FriendCode;
  std::vector<int> InviteRewards;
  std::vector<GameFriendInfo> Friends;
  int FriendCount = 0;
  DateTime LastLogin = Now();
  int AskSetting = 0;

  EGameFriendAskSetting EAskSettings() const { return static_cast<EGameFriendAskSetting>(AskSetting); }
  static DateTime Now();
};
BOOST_DESCRIBE_STRUCT(GameFriendDBData, (), (FriendCode, InviteRewards, Friends, FriendCount, LastLogin, AskSetting))

struct GameFriendAskData {
  std::string AID;
  std::string TargetAID;
  DateTime Time = GameFriendDBData::Now();
};
BOOST_DESCRIBE_STRUCT(GameFriendAskData, (), (AID, TargetAID, Time))

struct GameFriendBlackData {
  std::string AID;
  std::string TargetAID;
  DateTime Time = GameFriendDBData::Now();
};
BOOST_DESCRIBE_STRUCT(GameFriendBlackData, (), (AID, TargetAID, Time))
