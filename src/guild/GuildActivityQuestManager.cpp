/*
 * Sends the guild activity quest requests and keeps the latest good reply for the guild, the
 * member and the two rankings. Send hands a handler null for each kind of failure and Mapped turns
 * null into an empty optional, so a failed request leaves the stored state as it was. The queries
 * answer at once from that state unless inForce is set or nothing is stored yet. The pointers they
 * pass to callbacks refer to the stored members, whose contents a later good reply replaces.
 */
#include "guild/GuildActivityQuestManager.h"

#include "engine/core/Log.h"
#include "events/ActivityManager.h"
#include "guild/GuildManager.h"
#include "items/ItemManager.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "startup/AccountManager.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr std::string_view kService = "GuildActivityQuestManager";

template <class T>
std::optional<T> Mapped(const boost::json::object* inReply, std::string_view inRoute) {
  return inReply ? MapReply<T>(*inReply, kService, inRoute) : std::nullopt;
}

}  // namespace

GuildActivityQuestManager::GuildActivityQuestManager(::AccountManager* inAccountManager)
    : AccountManager(inAccountManager) {}

// Calls inHandler once for a reply, with null on failure; without an account or HTTP manager it
// does so before returning. The handlers below capture this as a plain pointer, so this object
// must still exist when they run. The route is copied into a string because inRoute is only a view
// and the reply may come after Send has returned.
void GuildActivityQuestManager::Send(std::string_view inRoute, boost::json::object inBody,
                                     std::function<void(const boost::json::object*)> inHandler) {
  if (!AccountManager || !AccountManager->HttpManager) {
    if (inHandler) inHandler(nullptr);
    return;
  }
  AccountManager->HttpManager->Request(
      std::string(inRoute), std::move(inBody),
      AccountManager->WhileAlive([route = std::string(inRoute), inHandler](const WWWError* inError,
                                                                           const boost::json::object* inReply) {
        if (inError) {
          // Both refusals fall through to the null call at the end; only the good branch returns
          // early, which keeps the handler from running twice.
          engine::Log::Warningf("[{}] {} failed: {} {}", kService, route, inError->ID, inError->Message);
        } else if (inReply && inReply->contains(ActivityManager::Error_Time)) {
          engine::Log::Warningf("[{}] {} refused: the activity is closed today", kService, route);
        } else {
          if (inHandler) inHandler(inReply ? inReply : nullptr);
          return;
        }
        if (inHandler) inHandler(nullptr);
      }));
}

void GuildActivityQuestManager::QueryGuildQuestInfo(bool inForce, GuildInfoCallback inCallback) {
  if (!inForce && GuildActivityQuest_GuildInfo) {
    if (inCallback) inCallback(&*GuildActivityQuest_GuildInfo);
    return;
  }
  constexpr std::string_view route = "GuildActivityQuestHandler.QueryGuildActivityQuest";
  Send(route, {}, [this, route, inCallback](const boost::json::object* inReply) {
    // The leading :: is needed because the member of the same name hides the type inside the
    // class.
    std::optional<::GuildActivityQuest_GuildInfo> info = Mapped<::GuildActivityQuest_GuildInfo>(inReply, route);
    if (info) GuildActivityQuest_GuildInfo = std::move(info);
    // Moving from an optional leaves it engaged, so info still tells whether the mapping worked.
    // After a failure the callback gets null even if older info is still stored.
    if (inCallback) inCallback(info ? &*GuildActivityQuest_GuildInfo : nullptr);
  });
}

void GuildActivityQuestManager::QueryMemberQuestInfo(bool inForce, MemberInfoCallback inCallback) {
  if (!inForce && GuildActivityQuest_MemberInfo) {
    if (inCallback) inCallback(&*GuildActivityQuest_MemberInfo);
    return;
  }
  constexpr std::string_view route = "GuildActivityQuestHandler.QueryMemberActivityQuest";
  Send(route, {}, [this, route, inCallback](const boost::json::object* inReply) {
    // A member outside a guild, or without a record, is answered by a key.
    if (inReply && (inReply->contains(Guild::GuildManager::GuildError) || inReply->contains(ErrorMemberInfo)))
      inReply = nullptr;
    // With inReply cleared, an answer carrying an error key counts as a failure and cannot
    // overwrite the stored record.
    std::optional<::GuildActivityQuest_MemberInfo> info = Mapped<::GuildActivityQuest_MemberInfo>(inReply, route);
    if (info) GuildActivityQuest_MemberInfo = std::move(info);
    if (inCallback) inCallback(info ? &*GuildActivityQuest_MemberInfo : nullptr);
  });
}

void GuildActivityQuestManager::QueryMemberGuildRank(bool inForce, MemberRankCallback inCallback) {
  if (!inForce && GuildActivityQuestRankData) {
    if (inCallback) inCallback(&*GuildActivityQuestRankData);
    return;
  }
  constexpr std::string_view route = "GuildActivityQuestHandler.QueryMemberGuildRank";
  Send(route, {}, [this, route, inCallback](const boost::json::object* inReply) {
    std::optional<GuildActivityQuestMemberRankData> ranking = Mapped<GuildActivityQuestMemberRankData>(inReply, route);
    if (ranking) {
      // Sorted once, before storing, with the highest score first. The stable sort keeps the
      // reply's order among equals: scores 30, 50, 30 become 50, 30, 30 with the first 30 still
      // ahead of the other.
      std::stable_sort(ranking->List.begin(), ranking->List.end(),
                       [](const ::GuildActivityQuest_MemberInfo& a, const ::GuildActivityQuest_MemberInfo& b) {
                         return a.Score > b.Score;
                       });
      GuildActivityQuestRankData = std::move(ranking);
    }
    if (inCallback) inCallback(ranking ? &*GuildActivityQuestRankData : nullptr);
  });
}

void GuildActivityQuestManager::QueryGuildWorldRank(bool inForce, GuildRankCallback inCallback) {
  if (!inForce && GuildActivityQuestGuildRankData) {
    if (inCallback) inCallback(&*GuildActivityQuestGuildRankData);
    return;
  }
  constexpr std::string_view route = "GuildActivityQuestHandler.QueryGuildWorldRank";
  Send(route, {}, [this, route, inCallback](const boost::json::object* inReply) {
    std::optional<::GuildActivityQuestGuildRankData> ranking = Mapped<::GuildActivityQuestGuildRankData>(inReply, route);
    if (ranking) GuildActivityQuestGuildRankData = std::move(ranking);
    if (inCallback) inCallback(ranking ? &*GuildActivityQuestGuildRankData : nullptr);
  });
}

// The callback takes no argument and runs after a failure too, so a caller cannot tell from it
// whether the quest was reset.
void GuildActivityQuestManager::ResetQeust(int32_t inStaticID, std::function<void()> inCallback) {
  constexpr std::string_view route = "GuildActivityQuestHandler.ResetQeust";
  boost::json::object body;
  body[QuestIDKey] = inStaticID;
  Send(route, std::move(body), [this, route, inCallback](const boost::json::object* inReply) {
    if (auto info = Mapped<::GuildActivityQuest_GuildInfo>(inReply, route)) GuildActivityQuest_GuildInfo = std::move(info);
    if (inCallback) inCallback();
  });
}

// Takes over only the parts the result carries: one with just MInfo leaves the guild's info
// untouched.
void GuildActivityQuestManager::StoreResult(const GuildActivityQuestResult& inResult) {
  if (inResult.GInfo) GuildActivityQuest_GuildInfo = inResult.GInfo;
  if (inResult.MInfo) GuildActivityQuest_MemberInfo = inResult.MInfo;
}

void GuildActivityQuestManager::MemberGetQeust(int32_t inStaticID, std::function<void()> inCallback) {
  constexpr std::string_view route = "GuildActivityQuestHandler.MemberGetQeust";
  boost::json::object body;
  body[QuestIDKey] = inStaticID;
  Send(route, std::move(body), [this, route, inCallback](const boost::json::object* inReply) {
    if (auto result = Mapped<GuildActivityQuestResult>(inReply, route)) StoreResult(*result);
    if (inCallback) inCallback();
  });
}

void GuildActivityQuestManager::GiveUpQuest(std::function<void()> inCallback) {
  constexpr std::string_view route = "GuildActivityQuestHandler.GiveUpQuest";
  Send(route, {}, [this, route, inCallback](const boost::json::object* inReply) {
    // Only the member's record is replaced here; the stored guild info stays as it was until
    // another reply brings it.
    if (auto info = Mapped<::GuildActivityQuest_MemberInfo>(inReply, route))
      GuildActivityQuest_MemberInfo = std::move(info);
    if (inCallback) inCallback();
  });
}

void GuildActivityQuestManager::GMResetGuildActivityQuest(std::function<void()> inCallback) {
  constexpr std::string_view route = "GuildActivityQuestHandler.GMResetQeust";
  boost::json::object body;
  // The body is built before Send makes its own check for a missing account manager, so the
  // pointers have to be tested here as well.
  body[::AccountManager::IDKey] = AccountManager && AccountManager->AccountData ? AccountManager->AccountData->ID() : "";
  Send(route, std::move(body), [this, route, inCallback](const boost::json::object* inReply) {
    if (auto info = Mapped<::GuildActivityQuest_GuildInfo>(inReply, route)) GuildActivityQuest_GuildInfo = std::move(info);
    if (inCallback) inCallback();
  });
}

void GuildActivityQuestManager::ResolveQuest(ItemsCallback inCallback) {
  constexpr std::string_view route = "GuildActivityQuestHandler.ResolveQuest";
  Send(route, {}, [this, route, inCallback](const boost::json::object* inReply) {
    std::optional<GuildActivityQuestResult> result = Mapped<GuildActivityQuestResult>(inReply, route);
    if (!result) {
      if (inCallback) inCallback(nullptr);
      return;
    }
    // The new state is stored and the items are processed before the callback, which can therefore
    // read both. The pointer it gets refers to the local result and is valid only during the call,
    // so a callback that needs the items later must copy them.
    StoreResult(*result);
    if (AccountManager && AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(result->Items, "");
    if (inCallback) inCallback(&result->Items);
  });
}

// Gives -1 until both the ranking and the member's own record are stored. The rank is looked up by
// the member's score, not by identity.
int32_t GuildActivityQuestManager::GetMemberRank() const {
  if (!GuildActivityQuestRankData || !GuildActivityQuest_MemberInfo) return -1;
  return GuildActivityQuestRankData->RankOf(GuildActivityQuest_MemberInfo->Score);
}

int32_t GuildActivityQuestManager::GetGuildRank() const {
  return GuildActivityQuestGuildRankData ? GuildActivityQuestGuildRankData->MyRank : -1;
}
