/*
 * Sends the account's guild requests and writes the answers into the account copy and this
 * manager's own fields. Requests go out through Send, mostly by way of SendPlain, which reports
 * only the error, SendStoringGuild, which keeps the returned guild, or SendMembers, which hands on
 * an account list. Replies that carry more are unpacked by their own handlers. State is written
 * before the callback runs, so a caller can redraw from the account at once. Joining a guild ends
 * in QueryAllMember, the one place that fills the guild, its members and the check-in together.
 */
#include "guild/GuildManager.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "items/ItemManager.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "quests/QuestManager.h"
#include "social/FriendManager.h"
#include "startup/AccountManager.h"
#include "startup/AccountRequest.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Guild {

namespace {

// Names this manager in the log line of a failed request and in the MapReply calls.
constexpr std::string_view kService = "GuildManager";

// The error for a request that succeeded but whose reply is absent or does not map. It is static
// because callbacks receive its address, which has to stay valid after the handler returns.
const WWWError& BadReply() {
  static const WWWError error(WWWError::WWW_ERROR, "the reply does not map");
  return error;
}

// An empty object counts as no reply. What that means depends on the caller: SendStoringGuild
// reports it as an error, while JoinGuild and JoinFriendGuild take it as a success that has not
// yet made the account a member.
bool HasObject(const boost::json::object* inReply) { return inReply && !inReply->empty(); }

// Moves the first member of that id to the position; false when none has it.
bool MoveTo(std::vector<::AccountInfo>& ioMembers, std::string_view inID, std::size_t inPosition) {
  // A guild without a vice leader gives an empty id here, which must not match a member whose own
  // id is empty.
  if (inID.empty()) return false;
  auto it = std::find_if(ioMembers.begin(), ioMembers.end(), [&](const ::AccountInfo& m) { return m._id == inID; });
  if (it == ioMembers.end()) return false;
  ::AccountInfo member = std::move(*it);
  // The member is moved out first, because erasing invalidates the iterator. The position
  // therefore counts in the list without that member, and is capped at its end: in a list of one,
  // position 1 becomes 0.
  ioMembers.erase(it);
  ioMembers.insert(ioMembers.begin() + static_cast<std::ptrdiff_t>(std::min(inPosition, ioMembers.size())),
                   std::move(member));
  return true;
}

// Refuses an empty id just as MoveTo does, so the two agree on who is found.
bool Holds(const std::vector<::AccountInfo>& inMembers, std::string_view inID) {
  return !inID.empty() &&
         std::any_of(inMembers.begin(), inMembers.end(), [&](const ::AccountInfo& m) { return m._id == inID; });
}

}  // namespace

GuildManager::GuildManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* GuildManager::AccountData() const { return AccountManager ? AccountManager->AccountData.get() : nullptr; }

// Without an account the key is still sent, with an empty id.
boost::json::object GuildManager::OwnID() const {
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  return body;
}

// The common way out for this manager's requests. A failure is logged here once, so the handlers
// only have to pass it on, and a missing handler is allowed.
void GuildManager::Send(std::string_view inRoute, boost::json::object inBody,
                        std::function<void(const WWWError*, const boost::json::object*)> inHandler) {
  // The route is copied into a string because the view may be gone when the answer comes. Handlers
  // that capture this rely on RequestWhileAlive to hold back an answer once the account root is
  // gone.
  RequestWhileAlive(AccountManager, inRoute, std::move(inBody),
                    [route = std::string(inRoute), inHandler](const WWWError* inError, const boost::json::object* inReply) {
                      if (inError)
                        engine::Log::Warningf("[{}] {} failed: {} {}", kService, route, inError->ID, inError->Message);
                      if (inHandler) inHandler(inError, inReply);
                    });
}

// For requests where only success or failure matters: the reply body is ignored and nothing is
// stored.
void GuildManager::SendPlain(std::string_view inRoute, boost::json::object inBody, ErrorCallback inCallback) {
  Send(inRoute, std::move(inBody), [inCallback](const WWWError* inError, const boost::json::object*) {
    if (inCallback) inCallback(inError);
  });
}

// Replaces the account's whole guild, or does nothing without an account copy. The guild id in
// Info is not touched here; QueryAllMember and LeaveGuild keep that one in step.
void GuildManager::StoreGuild(const GuildData& inGuild) {
  if (::AccountData* data = AccountData()) data->Guild = inGuild;
}

// For routes whose whole reply is the changed guild. On an error or a bad reply the stored guild
// stays as it was and the callback gets a null guild.
void GuildManager::SendStoringGuild(std::string_view inRoute, boost::json::object inBody,
                                    ResultCallback<GuildData> inCallback) {
  Send(inRoute, std::move(inBody),
       [this, route = std::string(inRoute), inCallback](const WWWError* inError, const boost::json::object* inReply) {
         if (inError) {
           if (inCallback) inCallback(inError, nullptr);
           return;
         }
         // An empty object is refused before the mapping, so that it cannot replace the stored
         // guild with a blank one.
         std::optional<GuildData> guild =
             HasObject(inReply) ? MapReply<GuildData>(*inReply, kService, route) : std::nullopt;
         if (!guild) {
           if (inCallback) inCallback(&BadReply(), nullptr);
           return;
         }
         StoreGuild(*guild);
         // Points at the guild inside the account, not at the local copy, so the caller may use it
         // after the callback, until the stored guild is next replaced or cleared.
         if (inCallback) inCallback(nullptr, &*AccountData()->Guild);
       });
}

// For routes that answer with a list of accounts. The list is not stored and lives only as long as
// the callback, so a caller that needs it later has to copy it.
void GuildManager::SendMembers(std::string_view inRoute, boost::json::object inBody,
                               ResultCallback<::AccountInfoList> inCallback) {
  Send(inRoute, std::move(inBody),
       [route = std::string(inRoute), inCallback](const WWWError* inError, const boost::json::object* inReply) {
         if (inError) {
           if (inCallback) inCallback(inError, nullptr);
           return;
         }
         // Only an absent reply is refused here. An empty object goes on to the mapping, unlike in
         // SendStoringGuild.
         std::optional<::AccountInfoList> list =
             inReply ? MapReply<::AccountInfoList>(*inReply, kService, route) : std::nullopt;
         if (inCallback) list ? inCallback(nullptr, &*list) : inCallback(&BadReply(), nullptr);
       });
}

// Tells the sign-in quest 1 when the account has checked in and 0 when it has not. Called wherever
// fresh check-in data is stored, so that quest and guild screen show the same state.
void GuildManager::ReportCheckin(const GuildCheckinData& inCheckin) {
  if (AccountManager && AccountManager->QuestManager)
    AccountManager->QuestManager->ProcessQuestProgress(QuestType::GuildSignIn, inCheckin.Checkined ? 1 : 0, 0);
}

// The full guild goes out as the request body. What is stored afterwards is the server's version
// of it, never the one passed in.
void GuildManager::CreateGuild(const GuildData& inGuild, ResultCallback<GuildData> inCallback) {
  Send("GuildHandler.Create", JsonSerializer::s_JsonSerializer.SerializeToJson(inGuild),
       [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         if (inError) {
           if (inCallback) inCallback(inError, nullptr);
           return;
         }
         std::optional<CreateGuildResult> result =
             HasObject(inReply) ? MapReply<CreateGuildResult>(*inReply, kService, "GuildHandler.Create") : std::nullopt;
         if (!result) {
           if (inCallback) inCallback(&BadReply(), nullptr);
           return;
         }
         // The reply holds both the new guild and the account as it is after the founding. Both
         // are stored before the callback, so the caller does not see the one without the other.
         StoreGuild(result->Guild);
         AccountManager->ReplaceAccountInfo(std::move(result->Account));
         if (inCallback) inCallback(nullptr, &*AccountData()->Guild);
       });
}

void GuildManager::DeleteGuild(ErrorCallback inCallback) { SendPlain("GuildHandler.DeleteGuild", {}, std::move(inCallback)); }

// Has two kinds of success. An empty reply means the account is not a member yet, and the callback
// runs at once with no error. A reply with content means it was taken, and the callback waits for
// the member query.
void GuildManager::JoinGuild(const std::string& inGuild, ErrorCallback inCallback) {
  boost::json::object body;
  body[GuildIDKey] = inGuild;
  Send("GuildHandler.Join", std::move(body),
       [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         // With no error and no content, inError is null here, which tells the caller that the
         // request went through.
         if (inError || !HasObject(inReply)) {
           if (inCallback) inCallback(inError);
           return;
         }
         // Taken at once: the caller hears of it once the members are known,
         // whatever that answer is.
         QueryAllMember([inCallback](const WWWError*, const GuildMembersResult*) {
           if (inCallback) inCallback(nullptr);
         });
       });
}

void GuildManager::QueryGuildJoinRequests(ResultCallback<::AccountInfoList> inCallback) {
  SendMembers("GuildHandler.QueryGuildJoinRequest", {}, std::move(inCallback));
}

// Asks for one step of the guild list. The answer replaces the list kept from the step before; it
// is not appended, so a caller that shows several steps together has to collect them itself.
void GuildManager::QueryAccountJoinRequests(int32_t inStep, ResultCallback<Guild::QueryAllGuildResult> inCallback) {
  boost::json::object body;
  body[QueryStepKey] = inStep;
  Send("GuildHandler.QueryAccountJoinRequest", std::move(body),
       [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         if (inError) {
           if (inCallback) inCallback(inError, nullptr);
           return;
         }
         // The type is written with its namespace because the manager has a field of the same
         // name, which would be found first.
         std::optional<Guild::QueryAllGuildResult> result =
             inReply ? MapReply<Guild::QueryAllGuildResult>(*inReply, kService, "GuildHandler.QueryAccountJoinRequest")
                     : std::nullopt;
         if (!result) {
           if (inCallback) inCallback(&BadReply(), nullptr);
           return;
         }
         QueryAllGuildResult = std::move(*result);
         // Points at the kept field, which stays valid after the callback but changes with the
         // next successful step.
         if (inCallback) inCallback(nullptr, &QueryAllGuildResult);
       });
}

// Highest level first, then the larger count. Guilds given as level and count 3/10, 2/30 and 3/20
// come out as 3/20, 3/10, 2/30. Guilds equal in both keep no defined order, since std::sort is not
// stable.
void GuildManager::SortSearch(std::vector<GuildData>& ioGuilds) {
  std::sort(ioGuilds.begin(), ioGuilds.end(), [](const GuildData& a, const GuildData& b) {
    if (a.Level != b.Level) return a.Level > b.Level;
    return a.Count > b.Count;
  });
}

// Unlike the stepwise query, a search leaves the kept QueryAllGuildResult alone, so the list
// behind it survives. The sorted result exists only during the callback.
void GuildManager::QueryAccountJoinRequestByName(const std::string& inName,
                                                 ResultCallback<Guild::QueryAllGuildResult> inCallback) {
  boost::json::object body;
  body[GuildNameKey] = inName;
  Send("GuildHandler.QueryAccountJoinRequestByName", std::move(body),
       [inCallback](const WWWError* inError, const boost::json::object* inReply) {
         if (inError) {
           if (inCallback) inCallback(inError, nullptr);
           return;
         }
         std::optional<Guild::QueryAllGuildResult> result =
             inReply ? MapReply<Guild::QueryAllGuildResult>(*inReply, kService,
                                                            "GuildHandler.QueryAccountJoinRequestByName")
                     : std::nullopt;
         if (!result) {
           if (inCallback) inCallback(&BadReply(), nullptr);
           return;
         }
         SortSearch(result->Guilds);
         if (inCallback) inCallback(nullptr, &*result);
       });
}

void GuildManager::DeleteGuildJoinRequests(const std::string& inAccount, ResultCallback<::AccountInfoList> inCallback) {
  boost::json::object body;
  body[JoinIDKey] = inAccount;
  SendMembers("GuildHandler.DeleteGuildJoinRequest", std::move(body), std::move(inCallback));
}

void GuildManager::DeleteGuildJoinRequestsAll(ResultCallback<::AccountInfoList> inCallback) {
  SendMembers("GuildHandler.DeleteGuildJoinRequestAll", OwnID(), std::move(inCallback));
}

// The guild goes under GuildKey here, while JoinGuild sends it under GuildIDKey.
void GuildManager::DeleteAccountJoinRequests(const std::string& inGuild, ErrorCallback inCallback) {
  boost::json::object body;
  body[GuildKey] = inGuild;
  SendPlain("GuildHandler.DeleteAccountJoinRequest", std::move(body), std::move(inCallback));
}

// Gives back only success or failure. ConfirmJoinAll, in contrast, answers with an account list.
void GuildManager::ConfirmJoin(const std::string& inAccountID, ErrorCallback inCallback) {
  boost::json::object body;
  body[JoinIDKey] = inAccountID;
  SendPlain("GuildHandler.ConfirmJoin", std::move(body), std::move(inCallback));
}

void GuildManager::ConfirmJoinAll(ResultCallback<::AccountInfoList> inCallback) {
  SendMembers("GuildHandler.ConfirmJoinAll", OwnID(), std::move(inCallback));
}

// Works like JoinGuild but reports a flag and a message. True with an empty text stands both for a
// request that is still waiting and for a completed join, so a caller that needs to know which
// looks at the stored guild.
void GuildManager::JoinFriendGuild(const std::string& inName,
                                   std::function<void(bool, const std::string&)> inCallback) {
  boost::json::object body;
  body[FriendManager::TargetAIDKey] = inName;
  Send("GuildHandler.JoinTargetAccountGuild", std::move(body),
       [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         if (inError) {
           if (inCallback) inCallback(false, inError->Message);
           return;
         }
         if (!HasObject(inReply)) {
           if (inCallback) inCallback(true, std::string());
           return;
         }
         // The outcome of the member query is dropped on purpose: the join itself has already
         // succeeded, and a failed refresh must not turn it into a failure.
         QueryAllMember([inCallback](const WWWError*, const GuildMembersResult*) {
           if (inCallback) inCallback(true, std::string());
         });
       });
}

// The callback gets only the error. The new ranks are in the account's guild, which is stored by
// then; the order of GuildMembers changes only with the next member query.
void GuildManager::Promotion(const std::string& inID, ErrorCallback inCallback) {
  boost::json::object body;
  body[MemberIDKey] = inID;
  SendStoringGuild("GuildHandler.Promotion", std::move(body),
                   [inCallback](const WWWError* inError, const GuildData*) {
                     if (inCallback) inCallback(inError);
                   });
}

void GuildManager::Inherit(const std::string& inID, ErrorCallback inCallback) {
  boost::json::object body;
  body[MemberIDKey] = inID;
  SendStoringGuild("GuildHandler.Inherit", std::move(body), [inCallback](const WWWError* inError, const GuildData*) {
    if (inCallback) inCallback(inError);
  });
}

void GuildManager::Appoint(const std::string& inID, ErrorCallback inCallback) {
  boost::json::object body;
  body[MemberIDKey] = inID;
  SendStoringGuild("GuildHandler.Appoint", std::move(body), [inCallback](const WWWError* inError, const GuildData*) {
    if (inCallback) inCallback(inError);
  });
}

// Puts the leader first, then the vice leader, then the own account, and leaves the others in the
// order sent. With leader L, vice leader V and own account S, the list A, S, V, L becomes L, V, S,
// A. If the own account or the leader is not in the list, this step is skipped.
void GuildManager::OrderMembers(std::vector<::AccountInfo>& ioMembers, const GuildData& inGuild,
                                std::string_view inSelf) {
  // Asked once before the moves: they reorder the list but do not change who is in it.
  const bool selfFound = Holds(ioMembers, inSelf);
  if (selfFound && Holds(ioMembers, inGuild.Leader)) {
    MoveTo(ioMembers, inGuild.Leader, 0);
    if (inSelf != inGuild.Leader) MoveTo(ioMembers, inSelf, 1);
    // Has to come after the own account's move. Both aim at position 1, and the later one pushes
    // the earlier one to 2. If the own account is the vice leader, this changes nothing.
    MoveTo(ioMembers, inGuild.ViceLeader, 1);
  }
  // In a system guild the own account leads the list, even ahead of the leader: L, V, S, A becomes
  // S, L, V, A. This needs no leader among the members.
  if (inGuild.IsSystemGuild && selfFound) MoveTo(ioMembers, inSelf, 0);
}

// Refreshes everything kept about the own guild from one reply, and is also how the client learns
// that it has none. On an error or a bad reply the stored state stays untouched.
void GuildManager::QueryAllMember(ResultCallback<GuildMembersResult> inCallback) {
  Send("GuildHandler.QueryAllMember", {},
       [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         if (inError) {
           if (inCallback) inCallback(inError, nullptr);
           return;
         }
         // An empty object is let through to the mapping, since here it can be a valid answer: no
         // guild.
         std::optional<GuildMembersResult> result =
             inReply ? MapReply<GuildMembersResult>(*inReply, kService, "GuildHandler.QueryAllMember") : std::nullopt;
         ::AccountData* data = AccountData();
         if (!result || !data || !data->Info) {
           if (inCallback) inCallback(&BadReply(), nullptr);
           return;
         }
         // Tests the raw reply as well as the mapped id, since a reply without the key and a guild
         // with an empty id both mean no guild. This is a success, so the callback gets the result
         // and no error.
         if (!inReply->contains(GuildKey) || result->Guild._id.empty()) {
           // The account is in no guild (any more): nothing of a guild stays.
           GuildMembers.reset();
           data->Guild.reset();
           data->Info->Guild.clear();
           if (inCallback) inCallback(nullptr, &*result);
           return;
         }
         // Sorted before it is copied, so that the kept list and the one handed to the callback
         // have the same order.
         OrderMembers(result->Members, result->Guild, data->ID());
         GuildMembers = ::AccountInfoList{};
         GuildMembers->Accounts = result->Members;
         data->Guild = result->Guild;
         // The id is kept a second time in the account info and must change together with the
         // guild, here as in the two places that clear it.
         data->Info->Guild = result->Guild._id;
         // The check-in state is kept twice, whole in this manager and its data part in the
         // account; GetCheckinReward updates the same pair.
         GuildCheckinDataResult = result->CheckinResult;
         data->GuildCheckinData = result->CheckinResult.CheckinData;
         ReportCheckin(result->CheckinResult.CheckinData);
         if (inCallback) inCallback(nullptr, &*result);
       });
}

// Clears the members, the guild and the id in the account info, the same three that QueryAllMember
// clears when it finds no guild. This happens only on success: after a failure the account is
// still shown as a member.
void GuildManager::LeaveGuild(ErrorCallback inCallback) {
  Send("GuildHandler.LeaveGuild", {}, [this, inCallback](const WWWError* inError, const boost::json::object*) {
    if (!inError) {
      GuildMembers.reset();
      if (::AccountData* data = AccountData()) {
        data->Guild.reset();
        if (data->Info) data->Info->Guild.clear();
      }
    }
    if (inCallback) inCallback(inError);
  });
}

// Stores the returned guild but does not take the member out of GuildMembers; that list follows
// with the next QueryAllMember.
void GuildManager::KickMember(const std::string& inMemberID, ErrorCallback inCallback) {
  boost::json::object body;
  body[MemberIDKey] = inMemberID;
  SendStoringGuild("GuildHandler.KickMember", std::move(body),
                   [inCallback](const WWWError* inError, const GuildData*) {
                     if (inCallback) inCallback(inError);
                   });
}

// Sends the guild whole, so the caller should start from the stored one and change only the fields
// it means to.
void GuildManager::UpdateGuildInfo(const GuildData& inGuild, ResultCallback<GuildData> inCallback) {
  SendStoringGuild("GuildHandler.UpdateGuildInfo", JsonSerializer::s_JsonSerializer.SerializeToJson(inGuild),
                   std::move(inCallback));
}

// A skill level changes the guild, the account and the store products, and the reply brings all
// three.
void GuildManager::SkillLevelUp(int32_t inSkillIndex, ResultCallback<GuildData> inCallback) {
  boost::json::object body;
  body[SkillIndexKey] = inSkillIndex;
  Send("GuildHandler.SkillLevelUp", std::move(body),
       [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         if (inError) {
           if (inCallback) inCallback(inError, nullptr);
           return;
         }
         std::optional<GuildSkillUpResult> result =
             HasObject(inReply) ? MapReply<GuildSkillUpResult>(*inReply, kService, "GuildHandler.SkillLevelUp") : std::nullopt;
         if (!result) {
           if (inCallback) inCallback(&BadReply(), nullptr);
           return;
         }
         // The three parts are stored before the callback, so a screen that redraws from the
         // account sees them together. A reply that does not map changes none of them.
         StoreGuild(result->GuildData);
         AccountManager->ReplaceAccountInfo(std::move(result->AccountInfo));
         AccountData()->StoreProducts = std::move(result->StoreProducts);
         if (inCallback) inCallback(nullptr, &*AccountData()->Guild);
       });
}

void GuildManager::LevelUp(ResultCallback<GuildData> inCallback) {
  SendStoringGuild("GuildHandler.LevelUp", {}, std::move(inCallback));
}

void GuildManager::UpdateGuildExamineType(eExamineType inType, ResultCallback<GuildData> inCallback) {
  boost::json::object body;
  // The enum travels as its number, so its values are part of the protocol and must not be
  // renumbered on one side alone.
  body[ExamineTypeKey] = static_cast<int32_t>(inType);
  SendStoringGuild("GuildHandler.UpdateGuildExamineType", std::move(body), std::move(inCallback));
}

// Takes the reward and the new check-in state from one reply: the state is stored, the quest is
// told, and then the items go to the item manager.
void GuildManager::GetCheckinReward(ResultCallback<CreateItemResult> inCallback) {
  Send("GuildHandler.GetCheckinReward", {},
       [this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
         if (inError) {
           if (inCallback) inCallback(inError, nullptr);
           return;
         }
         std::optional<Guild::GuildCheckinDataResult> result =
             HasObject(inReply) ? MapReply<Guild::GuildCheckinDataResult>(*inReply, kService, "GuildHandler.GetCheckinReward")
                     : std::nullopt;
         if (!result) {
           if (inCallback) inCallback(&BadReply(), nullptr);
           return;
         }
         // A copy, and it has to come before the items are moved out below; afterwards the local
         // result has lost them.
         GuildCheckinDataResult = *result;
         if (::AccountData* data = AccountData()) data->GuildCheckinData = result->CheckinData;
         ReportCheckin(result->CheckinData);
         CreateItemResult items;
         items.Items = std::move(result->Items);
         // Runs before the callback, so the caller can count on the items having been processed.
         // The pointer it then gets is to a local, valid only during the callback.
         if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(items);
         if (inCallback) inCallback(nullptr, &items);
       });
}

void GuildManager::GM_DeleteGuildByName(const std::string& inGuild, ErrorCallback inCallback) {
  boost::json::object body;
  body[GuildNameKey] = inGuild;
  SendPlain("GuildHandler.GM_DeleteGuildByName", std::move(body), std::move(inCallback));
}

// The stored guild is not updated by this request, so new points show only once a later reply
// brings the guild again.
void GuildManager::GM_AddPoint(int32_t inPoint, ErrorCallback inCallback) {
  boost::json::object body;
  body[PointKey] = inPoint;
  SendPlain("GuildHandler.GM_AddPoint", std::move(body), std::move(inCallback));
}

void GuildManager::GM_CheckinDay(ErrorCallback inCallback) {
  // The route is named differently from the method. The server goes by this text, so renaming the
  // method must leave it as it is.
  SendPlain("GuildHandler.GM_CreateLastDayCheckin", {}, std::move(inCallback));
}

}  // namespace Guild
