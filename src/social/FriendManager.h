#pragma once

#include "events/ActivityManager.h"
#include "foundation/core/DateTime.h"
#include "net/WWWError.h"
#include "social/model/FriendData.h"
#include "social/model/GameFriendData.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AccountManager;
struct AccountData;
struct ItemData;

// The in-game friends of one login: the friends, the requests received, the
// black list, the friend code entered and the request setting, as the last
// "FriendHandler.QueryGameFriends" answer gave them. Every change is a
// request; the copy changes only once the server has taken it.
//
// An operation whose precondition does not hold against the copy (no copy
// yet, a player not in the list) sends nothing and never calls back;
// AskSetting alone answers false at once. A refusal reaches the callback as
// the server's error name (the error's Message, one of the ids below) and
// leaves the copy as it was; an agreed request refused with
// ErrorAlreadyFriend is dropped all the same. Every list is kept by last
// login, latest first. The black list is mirrored by name into the chat's
// ChatManager::Blacklist.
//
// Made by the account root, with itself; the one built last is Instance.
// Answers that arrive after the root has gone are dropped. Main thread only;
// several requests may be out at once, each answer works on the lists as
// they are when it arrives.
class FriendManager {
 public:
  // The friend list's capacity the screens show; the server enforces it.
  static constexpr int MaxFriendCount = 50;
  static constexpr std::string_view TargetAIDKey = "TargetAID";
  static constexpr std::string_view FriendCodeKey = "FriendCode";
  static constexpr std::string_view AskSettingKey = "AskSetting";
  static constexpr std::string_view InviteCountKey = "InviteCount";
  // Hours added to a time before its gift day is taken: the activities'
  // shift, so that gifts and events turn the day together.
  static constexpr int TimeShift = ActivityManager::TimeShift;

  // The server's refusals; the screens show "UI_Friend_" and the name.
  static constexpr std::string_view ErrorData = "ErrorData";
  static constexpr std::string_view ErrorStaticData = "ErrorStaticData";
  static constexpr std::string_view ErrorHaveGetReward = "ErrorHaveGetReward";
  static constexpr std::string_view ErrorAlreadyFriend = "ErrorAlreadyFriend";
  static constexpr std::string_view ErrorSelfFriendFull = "ErrorSelfFriendFull";
  static constexpr std::string_view ErrorTargetNotFound = "ErrorTargetNotFound";
  static constexpr std::string_view ErrorTargetFriendFull = "ErrorTargetFriendFull";
  static constexpr std::string_view ErrorTargetAskFull = "ErrorTargetAskFull";
  static constexpr std::string_view ErrorTargetNotAccept = "ErrorTargetNotAccept";
  static constexpr std::string_view ErrorAskExisted = "ErrorAskExisted";
  static constexpr std::string_view ErrorAskNotFound = "ErrorAskNotFound";
  static constexpr std::string_view ErrorSendGift = "ErrorSendGift";
  static constexpr std::string_view ErrorSendGiftCount = "ErrorSendGiftCount";
  static constexpr std::string_view ErrorFriendCode = "ErrorFriendCode";
  static constexpr std::string_view ErrorFriendCodeNotEmpty = "ErrorFriendCodeNotEmpty";
  static constexpr std::string_view ErrorBlackExisted = "ErrorBlackExisted";
  static constexpr std::string_view ErrorBlackNotFound = "ErrorBlackNotFound";
  static constexpr std::string_view ErrorNoJoinGuild = "ErrorNoJoinGuild";

  using OkCallback = std::function<void(bool inSuccess)>;
  // The error text is empty on success.
  using OkErrorCallback = std::function<void(bool inSuccess, const std::string& inError)>;
  // The items granted, null on failure; they live for the call.
  using ItemsCallback =
      std::function<void(bool inSuccess, const std::vector<ItemData>* inItems, const std::string& inError)>;
  // The player found, null on failure; it lives for the call.
  using FoundCallback = std::function<void(const ::GameFriendData* inFound, const std::string& inError)>;
  using ListCallback = std::function<void(const std::vector<::GameFriendData>* inList)>;

  // The manager built last; null before the first and after it is gone.
  static FriendManager* Instance() { return s_Instance; }

  explicit FriendManager(::AccountManager* inAccountManager);
  virtual ~FriendManager();
  FriendManager(const FriendManager&) = delete;
  FriendManager& operator=(const FriendManager&) = delete;

  ::AccountManager* AccountManager = nullptr;
  // The last successful QueryGameFriends; none until then.
  std::optional<NetGameFriendData> GameFriendData;

  ::AccountData* AccountData() const;

  // "FriendHandler.QueryGameFriends": replaces the copy; the callback may be
  // null.
  virtual void QueryGameFriends(OkCallback inCallback);
  void DeleteGameFriend(const std::string& inAID, OkCallback inCallback);
  void SendGameFriendGift(const std::string& inAID, OkErrorCallback inCallback);
  // Sent for any friend list that is not empty, gifted today or not.
  void SendAllGameFriendGift(OkCallback inCallback);
  // False at once without a copy or for the setting already held.
  void AskSetting(EGameFriendAskSetting inSetting, OkCallback inCallback);
  void AskSetting(int inSetting, OkCallback inCallback);
  void AskGameFriend(const std::string& inAID, OkErrorCallback inCallback);
  // The request by display name, sent under TargetAIDKey as well.
  void AskGameFriendByName(const std::string& inName, OkErrorCallback inCallback);
  void AgreeAskGameFriend(const std::string& inAID, OkErrorCallback inCallback);
  // The answer's friend list becomes the friend list.
  void AgreeAllAskGameFriend(OkCallback inCallback);
  void RejectAskGameFriend(const std::string& inAID, OkCallback inCallback);
  void RejectAllAskGameFriend(OkCallback inCallback);
  // Silent for an empty code and for the player's own code (the account
  // root's CUID); the granted items go through the inventory.
  void InputFriendCode(const std::string& inFriendCode, ItemsCallback inCallback);
  // By display name; silent when a black-listed player has that name.
  void AddGameFriendBlack(const std::string& inName, OkErrorCallback inCallback);
  void RemoveGameFriendBlack(const std::string& inAID, OkCallback inCallback);
  // By friend code; needs no copy.
  void FindGameFriend(const std::string& inCUID, FoundCallback inCallback);
  // Sorted; needs no copy and does not change it.
  void QueryRecommendGameFriends(ListCallback inCallback);

  // The social-network friends' side. QueryFriendList sends the account's
  // social record and takes the friends back; on failure the account's
  // social id and name are dropped. A gift for a friend not in the list or
  // gifted today, and a gift to all when nobody with a game account is due,
  // report success without a request. After a gift the quests hear how
  // many friends are gifted today in all. The invite rewards are silent
  // for a count without a table row; GFInviteReward also for a claimed
  // count and before the in-game friend data is loaded. Neither tests
  // whether enough were invited: the screens do.
  void QueryFriendList(const FriendDBData& inDataList, OkCallback inCallback);
  void SendGift(const std::string& inFBID, OkCallback inCallback);
  void SendAllGift(OkCallback inCallback);
  using RewardCallback = std::function<void(bool inSuccess, const std::vector<ItemData>* inItems)>;
  void InviteReward(int inInviteCount, RewardCallback inCallback);
  void GFInviteReward(int inInviteCount, RewardCallback inCallback);

  // The friend's last gift fell on today's gift day (the game clock shifted
  // by TimeShift, whole dates compared).
  static bool IsGiftedToday(const ::FriendData& inFriend);
  static bool HasNoAccount(const ::FriendData& inFriend);

  // The chat's ban list takes every black-listed name it lacks; a name
  // given here is first taken off it. Nothing without a copy. The mirror
  // never removes a name it was not given.
  void ProcessBlackListToChatPanel(const std::string& inRemoveAccount);

  // The player is one of the friends of the copy.
  bool IsGameFriend(std::string_view inAID) const;
  // The friends' names, in list order; none without a copy.
  std::vector<std::string> FriendNames() const;

  // Latest login first.
  static void SortByLastLogin(std::vector<::GameFriendData>& ioList);

 private:
  using Reply = std::function<void(const WWWError*, const boost::json::object*)>;
  void Send(std::string_view inRoute, boost::json::object inBody, Reply inHandler);
  bool HasEntry(const std::vector<::GameFriendData>& inList, std::string_view inAID) const;
  void AskByKey(std::string_view inRoute, const std::string& inTarget, OkErrorCallback inCallback);
  void ReportGiftsToQuests();
  void RewardRequest(std::string_view inRoute, int inInviteCount, std::function<void()> inOnSuccess,
                     RewardCallback inCallback);

  static inline FriendManager* s_Instance = nullptr;
};
