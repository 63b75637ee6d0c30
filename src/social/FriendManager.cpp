/*
 * Sends the player's friend requests and carries the results over into held data when the answers
 * arrive. In-game friends, requests and black list live in GameFriendData, which QueryGameFriends
 * fills and many operations need before they do anything; friends from the social network live in
 * the account's own list. Every request goes through Send. A call whose precondition fails sends
 * nothing, and what the caller hears then differs: several methods return without the callback,
 * AskSetting reports false, and the social gift methods report true. Black-list changes are also
 * passed on to the chat's list of names.
 */
#include "social/FriendManager.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/TimeHelper.h"
#include "items/ItemManager.h"
#include "items/model/CreateItemResult.h"
#include "net/HttpManager.h"
#include "quests/QuestManager.h"
#include "quests/model/QuestType.h"
#include "sdk/model/FBInviteRewardStaticData.h"
#include "social/ChatManager.h"
#include "social/SocialReplies.h"
#include "social/model/FriendGiftDay.h"
#include "social/model/GFInviteRewardStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>

namespace {

constexpr std::string_view kService = "FriendManager";
constexpr std::string_view kQueryGameFriends = "FriendHandler.QueryGameFriends";
constexpr std::string_view kDeleteGameFriends = "FriendHandler.DeleteGameFriends";
constexpr std::string_view kSendGameFriendGift = "FriendHandler.SendGameFriendGift";
constexpr std::string_view kSendAllGameFriendGift = "FriendHandler.SendAllGameFriendGift";
constexpr std::string_view kAskSetting = "FriendHandler.AskSetting";
constexpr std::string_view kAskGameFriend = "FriendHandler.AskGameFriend";
constexpr std::string_view kAskGameFriendByName = "FriendHandler.AskGameFriendByName";
constexpr std::string_view kAgreeAskGameFriend = "FriendHandler.AgreeAskGameFriend";
constexpr std::string_view kAgreeAllAskGameFriend = "FriendHandler.AgreeAllAskGameFriend";
constexpr std::string_view kRejectAskGameFriend = "FriendHandler.RejectAskGameFriend";
constexpr std::string_view kRejectAllAskGameFriend = "FriendHandler.RejectAllAskGameFriend";
constexpr std::string_view kInputFriendCode = "FriendHandler.InputFriendCode";
constexpr std::string_view kAddGameFriendBlack = "FriendHandler.AddGameFriendBlack";
constexpr std::string_view kRemoveGameFriendBlack = "FriendHandler.RemoveGameFriendBlack";
constexpr std::string_view kFindGameFriend = "FriendHandler.FindGameFriend";
constexpr std::string_view kQueryRecommendGameFriends = "FriendHandler.QueryRecommendGameFriends";
constexpr std::string_view kQueryFriends = "FriendHandler.QueryFriends";
constexpr std::string_view kSendGift = "FriendHandler.SendGift";
constexpr std::string_view kSendAllGift = "FriendHandler.SendAllGift";
constexpr std::string_view kInviteReward = "FriendHandler.InviteReward";
constexpr std::string_view kGFInviteReward = "FriendHandler.GFInviteReward";

using social_replies::MessageOf;

// For routes where only success matters and the content of the reply is not read.
bool Succeeded(std::string_view inRoute, const WWWError* inError, const boost::json::object* inReply) {
  return social_replies::Answer(kService, inRoute, inError, inReply) != nullptr;
}

template <class T>
std::optional<T> ReplyAs(std::string_view inRoute, const WWWError* inError, const boost::json::object* inReply) {
  return social_replies::ReplyAs<T>(kService, inRoute, inError, inReply);
}

// Erases the entries of that account id; true when there was one.
bool EraseEntry(std::vector<GameFriendData>& ioList, std::string_view inAID) {
  return std::erase_if(ioList, [inAID](const GameFriendData& entry) { return entry.AID() == inAID; }) > 0;
}

}  // namespace

FriendManager::FriendManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {
  s_Instance = this;
}

// Clears Instance only while it still points here, so a manager built later stays reachable.
FriendManager::~FriendManager() {
  if (s_Instance == this) s_Instance = nullptr;
}

::AccountData* FriendManager::AccountData() const {
  // Looked up again on each call rather than held, so an answer handler works on the account data
  // of the moment it runs.
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

// Latest login first. std::sort does not keep the order of equal elements, so friends with the
// same login time may change places between two sorts.
void FriendManager::SortByLastLogin(std::vector<::GameFriendData>& ioList) {
  std::sort(ioList.begin(), ioList.end(), [](const ::GameFriendData& a, const ::GameFriendData& b) {
    return a.LastLogin() > b.LastLogin();
  });
}

bool FriendManager::HasEntry(const std::vector<::GameFriendData>& inList, std::string_view inAID) const {
  return std::any_of(inList.begin(), inList.end(),
                     [inAID](const ::GameFriendData& entry) { return entry.AID() == inAID; });
}

// False until the first successful QueryGameFriends, and for an empty id, which could otherwise
// match an entry that has no id itself.
bool FriendManager::IsGameFriend(std::string_view inAID) const {
  return GameFriendData && !inAID.empty() && HasEntry(GameFriendData->Friends, inAID);
}

// Names come in the held order, latest login first. Entries without Info are left out, so the
// result can be shorter than the friend list and its positions must not be used as indexes into
// it.
std::vector<std::string> FriendManager::FriendNames() const {
  std::vector<std::string> names;
  if (!GameFriendData) return names;
  for (const ::GameFriendData& entry : GameFriendData->Friends)
    if (entry.Info) names.push_back(entry.Info->Name);
  return names;
}

// Puts the account's id into the body first and then the caller's fields, so a field of the same
// name in inBody replaces it. Without account data the id is sent as an empty string.
// AccountManager must be set, as it is used here without a check.
void FriendManager::Send(std::string_view inRoute, boost::json::object inBody, Reply inHandler) {
  boost::json::object body;
  const ::AccountData* data = AccountData();
  body[AccountManager::IDKey] = data ? data->ID() : std::string();
  for (auto& entry : inBody) body[entry.key()] = std::move(entry.value());
  // The handlers capture this manager, so they are wrapped by the account root and run only while
  // that is alive.
  AccountManager->HttpManager->Request(std::string(inRoute), std::move(body),
                                       AccountManager->WhileAlive(std::move(inHandler)));
}

// Replaces all held lists at once with the server's, each sorted by login. On failure nothing is
// touched, so the lists of an earlier query remain usable and the callback gets false.
void FriendManager::QueryGameFriends(OkCallback inCallback) {
  Send(kQueryGameFriends, {}, [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
    std::optional<NetGameFriendData> data = ReplyAs<NetGameFriendData>(kQueryGameFriends, inError, inReply);
    if (!data) {
      if (inCallback) inCallback(false);
      return;
    }
    SortByLastLogin(data->Friends);
    SortByLastLogin(data->AskList);
    SortByLastLogin(data->BlackList);
    GameFriendData = std::move(*data);
    // Has to come after the assignment above, because it reads the black list from GameFriendData.
    ProcessBlackListToChatPanel("");
    engine::Log::Infof("[FriendManager] {} answered: {} friends, {} requests, {} black-listed", kQueryGameFriends,
                       GameFriendData->Friends.size(), GameFriendData->AskList.size(),
                       GameFriendData->BlackList.size());
    if (inCallback) inCallback(true);
  });
}

// An id that is not in the held friend list ends the call without a request or a callback.
// Otherwise the entry is erased only once the server has agreed, so a refusal leaves the list as
// it was.
void FriendManager::DeleteGameFriend(const std::string& inAID, OkCallback inCallback) {
  if (!GameFriendData || !HasEntry(GameFriendData->Friends, inAID)) return;
  Send(kDeleteGameFriends, {{TargetAIDKey, inAID}},
       [this, inAID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         const bool ok = Succeeded(kDeleteGameFriends, inError, inReply);
         // The held data is examined again instead of being captured, since a query answered in
         // the meantime may have replaced it.
         if (ok && GameFriendData) EraseEntry(GameFriendData->Friends, inAID);
         if (inCallback) inCallback(ok);
       });
}

// Works only for a held friend; for anyone else there is neither a request nor a callback. It does
// not check whether a gift was already sent today, so that decision lies with the server or the
// caller.
void FriendManager::SendGameFriendGift(const std::string& inAID, OkErrorCallback inCallback) {
  if (!GameFriendData || !HasEntry(GameFriendData->Friends, inAID)) return;
  Send(kSendGameFriendGift, {{TargetAIDKey, inAID}},
       [this, inAID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         if (!Succeeded(kSendGameFriendGift, inError, inReply)) {
           if (inCallback) inCallback(false, MessageOf(inError));
           return;
         }
         // The reply brings no time that is used here; the gift is stamped with the game clock at
         // the moment the answer arrives.
         if (GameFriendData)
           for (::GameFriendData& entry : GameFriendData->Friends)
             if (entry.AID() == inAID) entry.LastGift = TimeHelper::NowTime();
         if (inCallback) inCallback(true, std::string());
       });
}

void FriendManager::SendAllGameFriendGift(OkCallback inCallback) {
  if (!GameFriendData || GameFriendData->Friends.empty()) return;
  Send(kSendAllGameFriendGift, {}, [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
    const bool ok = Succeeded(kSendAllGameFriendGift, inError, inReply);
    if (ok && GameFriendData) {
      // The clock is read once, so all friends get exactly the same gift time.
      const DateTime now = TimeHelper::NowTime();
      for (::GameFriendData& entry : GameFriendData->Friends) entry.LastGift = now;
    }
    if (inCallback) inCallback(ok);
  });
}

void FriendManager::AskSetting(EGameFriendAskSetting inSetting, OkCallback inCallback) {
  // The cast selects the int overload. Without it the call would resolve to this same method and
  // never end.
  AskSetting(static_cast<int>(inSetting), std::move(inCallback));
}

void FriendManager::AskSetting(int inSetting, OkCallback inCallback) {
  // Setting the value already held is reported as false, just like missing data or a refusal, so
  // false does not always mean that the server said no.
  if (!GameFriendData || GameFriendData->AskSetting == inSetting) {
    if (inCallback) inCallback(false);
    return;
  }
  Send(kAskSetting, {{AskSettingKey, inSetting}},
       [this, inSetting, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         const bool ok = Succeeded(kAskSetting, inError, inReply);
         if (ok && GameFriendData) GameFriendData->AskSetting = inSetting;
         if (inCallback) inCallback(ok);
       });
}

// Shared by the request by id and the request by name: both send the target under TargetAIDKey,
// and the route tells the server how to read it. Nothing held changes, because the other player
// has yet to agree. The handler may capture inRoute as a view since both callers pass constants
// that last for the whole program.
void FriendManager::AskByKey(std::string_view inRoute, const std::string& inTarget, OkErrorCallback inCallback) {
  if (!GameFriendData) return;
  Send(inRoute, {{TargetAIDKey, inTarget}},
       [inRoute, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         const bool ok = Succeeded(inRoute, inError, inReply);
         if (inCallback) inCallback(ok, ok ? std::string() : MessageOf(inError));
       });
}

void FriendManager::AskGameFriend(const std::string& inAID, OkErrorCallback inCallback) {
  AskByKey(kAskGameFriend, inAID, std::move(inCallback));
}

void FriendManager::AskGameFriendByName(const std::string& inName, OkErrorCallback inCallback) {
  AskByKey(kAskGameFriendByName, inName, std::move(inCallback));
}

// Moves one player from the requests to the friends. The reply carries the new friend's entry,
// which is used instead of the held request. An id without a held request ends the call with no
// callback.
void FriendManager::AgreeAskGameFriend(const std::string& inAID, OkErrorCallback inCallback) {
  if (!GameFriendData || !HasEntry(GameFriendData->AskList, inAID)) return;
  Send(kAgreeAskGameFriend, {{TargetAIDKey, inAID}},
       [this, inAID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         std::optional<::GameFriendData> added = ReplyAs<::GameFriendData>(kAgreeAskGameFriend, inError, inReply);
         // Read before the branches because the already-friends case depends on the message. In
         // that case the request disappears from the list although the callback still reports
         // failure.
         const std::string error = MessageOf(inError);
         if (!added) {
           // The two are friends already: the request has nothing left to ask.
           if (error == ErrorAlreadyFriend && GameFriendData) {
             EraseEntry(GameFriendData->AskList, inAID);
             SortByLastLogin(GameFriendData->AskList);
           }
           if (inCallback) inCallback(false, error);
           return;
         }
         if (GameFriendData) {
           EraseEntry(GameFriendData->AskList, inAID);
           SortByLastLogin(GameFriendData->AskList);
           // The new friend is appended and then sorted into place by login time, since the list
           // is kept in that order.
           GameFriendData->Friends.push_back(std::move(*added));
           SortByLastLogin(GameFriendData->Friends);
         }
         if (inCallback) inCallback(true, std::string());
       });
}

// Unlike the single agreement, the reply brings the complete friend list, which replaces the held
// one instead of being added to it. The request list is emptied in the same step, and the black
// list stays as it is. With no requests held, nothing is sent and the callback does not run.
void FriendManager::AgreeAllAskGameFriend(OkCallback inCallback) {
  if (!GameFriendData || GameFriendData->AskList.empty()) return;
  Send(kAgreeAllAskGameFriend, {}, [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
    std::optional<NetGameFriendData> reply = ReplyAs<NetGameFriendData>(kAgreeAllAskGameFriend, inError, inReply);
    if (!reply) {
      if (inCallback) inCallback(false);
      return;
    }
    if (GameFriendData) {
      GameFriendData->AskList.clear();
      GameFriendData->Friends = std::move(reply->Friends);
      SortByLastLogin(GameFriendData->Friends);
    }
    if (inCallback) inCallback(true);
  });
}

// The request is dropped only after the server's agreement. Nothing happens, and no callback runs,
// for an id that has no held request.
void FriendManager::RejectAskGameFriend(const std::string& inAID, OkCallback inCallback) {
  if (!GameFriendData || !HasEntry(GameFriendData->AskList, inAID)) return;
  Send(kRejectAskGameFriend, {{TargetAIDKey, inAID}},
       [this, inAID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         const bool ok = Succeeded(kRejectAskGameFriend, inError, inReply);
         if (ok && GameFriendData) {
           EraseEntry(GameFriendData->AskList, inAID);
           SortByLastLogin(GameFriendData->AskList);
         }
         if (inCallback) inCallback(ok);
       });
}

// Like the single rejection, but the whole list is cleared on success; an empty list ends the call
// without a callback.
void FriendManager::RejectAllAskGameFriend(OkCallback inCallback) {
  if (!GameFriendData || GameFriendData->AskList.empty()) return;
  Send(kRejectAllAskGameFriend, {}, [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
    const bool ok = Succeeded(kRejectAllAskGameFriend, inError, inReply);
    if (ok && GameFriendData) GameFriendData->AskList.clear();
    if (inCallback) inCallback(ok);
  });
}

// An empty code, the player's own code or missing friend data ends the call silently, without the
// callback. On success the code is remembered in GameFriendData and the granted items are handed
// on.
void FriendManager::InputFriendCode(const std::string& inFriendCode, ItemsCallback inCallback) {
  if (!GameFriendData || inFriendCode.empty() || inFriendCode == AccountManager->CUID) return;
  Send(kInputFriendCode, {{FriendCodeKey, inFriendCode}},
       [this, inFriendCode, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         std::optional<CreateItemResult> granted = ReplyAs<CreateItemResult>(kInputFriendCode, inError, inReply);
         if (!granted) {
           if (inCallback) inCallback(false, nullptr, MessageOf(inError));
           return;
         }
         if (GameFriendData) GameFriendData->FriendCode = inFriendCode;
         // The items are booked before the callback runs, so a screen that refreshes itself there
         // already sees them. The pointer to the items handed over next is valid only during that
         // callback.
         if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(*granted);
         if (inCallback) inCallback(true, &granted->Items, std::string());
       });
}

// Takes a player's name, not an id, although the name travels under TargetAIDKey. A name already
// on the held black list ends the call without a request or a callback; entries without Info
// cannot be compared and are passed over.
void FriendManager::AddGameFriendBlack(const std::string& inName, OkErrorCallback inCallback) {
  if (!GameFriendData) return;
  const auto& black = GameFriendData->BlackList;
  if (std::any_of(black.begin(), black.end(),
                  [&inName](const ::GameFriendData& entry) { return entry.Info && entry.Info->Name == inName; }))
    return;
  Send(kAddGameFriendBlack, {{TargetAIDKey, inName}},
       [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         std::optional<::GameFriendData> added = ReplyAs<::GameFriendData>(kAddGameFriendBlack, inError, inReply);
         if (!added) {
           if (inCallback) inCallback(false, MessageOf(inError));
           return;
         }
         if (GameFriendData) {
           // The server's entry is added first, because the update of the chat names below walks
           // through this list.
           GameFriendData->BlackList.push_back(std::move(*added));
           SortByLastLogin(GameFriendData->BlackList);
           ProcessBlackListToChatPanel("");
         }
         if (inCallback) inCallback(true, std::string());
       });
}

// Goes by account id, while the chat knows blocked players by name, so the name has to be taken
// from the entry on the way.
void FriendManager::RemoveGameFriendBlack(const std::string& inAID, OkCallback inCallback) {
  if (!GameFriendData || !HasEntry(GameFriendData->BlackList, inAID)) return;
  Send(kRemoveGameFriendBlack, {{TargetAIDKey, inAID}},
       [this, inAID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         const bool ok = Succeeded(kRemoveGameFriendBlack, inError, inReply);
         if (ok && GameFriendData) {
           auto& black = GameFriendData->BlackList;
           auto it = std::find_if(black.begin(), black.end(),
                                  [&inAID](const ::GameFriendData& entry) { return entry.AID() == inAID; });
           if (it != black.end()) {
             // Copied before the erase, which destroys the entry it belongs to. The erase must in
             // turn come before the chat update: that adds the names of all remaining entries and
             // would put this one straight back.
             const std::string name = it->Info ? it->Info->Name : std::string();
             black.erase(it);
             SortByLastLogin(black);
             ProcessBlackListToChatPanel(name);
           }
         }
         if (inCallback) inCallback(ok);
       });
}

// Needs no held friend data and changes none. The found entry is a local of the handler, so a
// callback that wants to keep it has to copy it.
void FriendManager::FindGameFriend(const std::string& inCUID, FoundCallback inCallback) {
  Send(kFindGameFriend, {{FriendCodeKey, inCUID}},
       [inCallback](const WWWError* inError, const boost::json::object* inReply) {
         std::optional<::GameFriendData> found = ReplyAs<::GameFriendData>(kFindGameFriend, inError, inReply);
         if (!inCallback) return;
         if (found)
           inCallback(&*found, std::string());
         else
           inCallback(nullptr, MessageOf(inError));
       });
}

// The suggestions are sorted and handed over but not stored, and the pointer ends with the
// callback. A failure is told by a null list, while an empty list means that there is nobody to
// suggest.
void FriendManager::QueryRecommendGameFriends(ListCallback inCallback) {
  Send(kQueryRecommendGameFriends, {}, [inCallback](const WWWError* inError, const boost::json::object* inReply) {
    std::optional<NetGameFriendData> reply =
        ReplyAs<NetGameFriendData>(kQueryRecommendGameFriends, inError, inReply);
    if (!inCallback) return;
    if (!reply) {
      inCallback(nullptr);
      return;
    }
    SortByLastLogin(reply->Friends);
    inCallback(&reply->Friends);
  });
}

// Merges the black list into the names that the chat keeps in a static list. A non-empty
// inRemoveAccount is taken out first, then each missing name is added once. If two blocked players
// share the name "Bo" and one is released, "Bo" is removed and then added again for the other.
// Names no longer on the black list are not dropped unless they are passed in.
void FriendManager::ProcessBlackListToChatPanel(const std::string& inRemoveAccount) {
  if (!GameFriendData) return;
  std::vector<std::string>& names = ChatManager::Blacklist;
  if (!inRemoveAccount.empty()) std::erase(names, inRemoveAccount);
  for (const ::GameFriendData& entry : GameFriendData->BlackList) {
    if (!entry.Info) continue;
    if (std::find(names.begin(), names.end(), entry.Info->Name) == names.end()) names.push_back(entry.Info->Name);
  }
}

// A friend without FriendInfo has no gift time and counts as not gifted.
bool FriendManager::IsGiftedToday(const ::FriendData& inFriend) {
  return inFriend.FriendInfo && FriendGiftDay::IsToday(inFriend.FriendInfo->LastGift, TimeShift);
}

// Such an entry carries the error text behind an at sign in place of a name. SendAllGift leaves
// these entries out when it looks for someone who is still due a gift.
bool FriendManager::HasNoAccount(const ::FriendData& inFriend) {
  return inFriend.Name == "@" + std::string(AccountManager::NoAccountError);
}

// Sends the friends known from the social network and replaces the account's list with the
// server's answer. The account data is fetched when the answer arrives and may be missing by then;
// the callback still reports success in that case.
void FriendManager::QueryFriendList(const FriendDBData& inDataList, OkCallback inCallback) {
  boost::json::object body = JsonSerializer::s_JsonSerializer.SerializeToJson(inDataList);
  Send(kQueryFriends, std::move(body), [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
    std::optional<FriendDataList> list = ReplyAs<FriendDataList>(kQueryFriends, inError, inReply);
    ::AccountData* data = AccountData();
    if (!list) {
      // The error can be null even though there is no list, so it is tested before its message is
      // read.
      if (inError && !inError->Message.empty())
        engine::Log::Errorf("[FriendManager] {} refused: {}", kQueryFriends, inError->Message);
      // The social link the server would not take is no link.
      if (data && data->Info && data->Info->SocialInfo) {
        data->Info->SocialInfo->FBID.clear();
        data->Info->SocialInfo->FBName.clear();
      }
      if (inCallback) inCallback(false);
      return;
    }
    if (data) data->Friends = std::move(list->Friends);
    if (inCallback) inCallback(true);
  });
}

void FriendManager::SendGift(const std::string& inFBID, OkCallback inCallback) {
  ::AccountData* data = AccountData();
  // The first friend with this FBID decides. An unknown FBID, a friend already gifted today and
  // missing account data all count as not due; the callback then gets true without a request, so
  // true does not prove that a gift has just been sent.
  const auto due = [&] {
    if (!data) return false;
    for (const ::FriendData& entry : data->Friends)
      if (entry.FriendInfo && entry.FriendInfo->FBID == inFBID) return !IsGiftedToday(entry);
    return false;
  }();
  if (!due) {
    if (inCallback) inCallback(true);
    return;
  }
  Send(kSendGift, {{AccountManager::FBIDKey, inFBID}},
       [this, inFBID, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         std::optional<FriendInfo> info = ReplyAs<FriendInfo>(kSendGift, inError, inReply);
         if (!info) {
           if (inCallback) inCallback(false);
           return;
         }
         // The reply is the friend's new record including its gift time, so the held one is
         // replaced as a whole. Only the first match is updated, in line with the check made
         // before sending.
         if (::AccountData* now = AccountData())
           for (::FriendData& entry : now->Friends)
             if (entry.FriendInfo && entry.FriendInfo->FBID == inFBID) {
               entry.FriendInfo = *info;
               break;
             }
         ReportGiftsToQuests();
         if (inCallback) inCallback(true);
       });
}

// One request serves all friends, so it is sent as soon as a single one with an account is still
// due. When nobody is, the callback gets true at once.
void FriendManager::SendAllGift(OkCallback inCallback) {
  const ::AccountData* data = AccountData();
  const bool anyDue = data && std::any_of(data->Friends.begin(), data->Friends.end(), [](const ::FriendData& entry) {
                        return !HasNoAccount(entry) && !IsGiftedToday(entry);
                      });
  if (!anyDue) {
    if (inCallback) inCallback(true);
    return;
  }
  Send(kSendAllGift, {}, [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
    std::optional<FriendDataList> list = ReplyAs<FriendDataList>(kSendAllGift, inError, inReply);
    if (!list) {
      if (inCallback) inCallback(false);
      return;
    }
    // The new list must be in place before the quests are told, since the gifts are counted from
    // it.
    if (::AccountData* now = AccountData()) now->Friends = std::move(list->Friends);
    ReportGiftsToQuests();
    if (inCallback) inCallback(true);
  });
}

// The quests count every friend gifted today, not only the ones just gifted.
void FriendManager::ReportGiftsToQuests() {
  const ::AccountData* data = AccountData();
  if (!data || !AccountManager->QuestManager) return;
  // The quests receive a total, not an increase: with three friends gifted earlier today and one
  // just now, 4 is reported. Calling this again without a new gift reports the same number.
  const int gifted = static_cast<int>(std::count_if(data->Friends.begin(), data->Friends.end(),
                                                    [](const ::FriendData& entry) { return IsGiftedToday(entry); }));
  AccountManager->QuestManager->ProcessQuestProgress(QuestType::SendEnergy, gifted, 0);
}

// Common path of both invitation rewards. On success the items are booked first, then inOnSuccess
// records the claim, and the callback comes last, so it sees both. inOnSuccess may be empty.
// inRoute is kept as a view until the answer arrives, so it must name text that lives that long,
// as the route constants do.
void FriendManager::RewardRequest(std::string_view inRoute, int inInviteCount, std::function<void()> inOnSuccess,
                                  RewardCallback inCallback) {
  Send(inRoute, {{InviteCountKey, inInviteCount}},
       [this, inRoute, inOnSuccess, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         std::optional<CreateItemResult> granted = ReplyAs<CreateItemResult>(inRoute, inError, inReply);
         if (!granted) {
           if (inCallback) inCallback(false, nullptr);
           return;
         }
         if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(*granted);
         if (inOnSuccess) inOnSuccess();
         if (inCallback) inCallback(true, &granted->Items);
       });
}

// Only a count that has a row in the reward table is sent; any other ends the call without a
// callback. No claim is recorded here, so a repeated call sends the request again.
void FriendManager::InviteReward(int inInviteCount, RewardCallback inCallback) {
  if (!Game::FBInviteRewardStaticData::GetStaticData(inInviteCount)) return;
  RewardRequest(kInviteReward, inInviteCount, nullptr, std::move(inCallback));
}

// Besides the table row, this one needs the held friend data and a count not yet claimed. If 5 is
// already among InviteRewards, asking for 5 again returns without a request or a callback.
void FriendManager::GFInviteReward(int inInviteCount, RewardCallback inCallback) {
  if (!GameFriendData || !Game::GFInviteRewardStaticData::GetStaticData(inInviteCount)) return;
  const std::vector<int>& claimed = GameFriendData->InviteRewards;
  if (std::find(claimed.begin(), claimed.end(), inInviteCount) != claimed.end()) return;
  RewardRequest(
      kGFInviteReward, inInviteCount,
      [this, inInviteCount] {
        if (!GameFriendData) return;
        std::vector<int>& rewards = GameFriendData->InviteRewards;
        // Searched again because the friend data may have been queried anew while the request was
        // under way and may already contain this claim; adding it blindly would list it twice.
        if (std::find(rewards.begin(), rewards.end(), inInviteCount) == rewards.end()) rewards.push_back(inInviteCount);
      },
      std::move(inCallback));
}
