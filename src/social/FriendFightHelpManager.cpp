/*
 * Answers questions about borrowed friend heroes from memory where it can and from the server
 * otherwise. TodaysUse decides whether the held use record still counts, and both queries depend
 * on it: the helper list is served from memory only while such a record exists to check its
 * lenders against. Successful answers replace the held data before the callback runs, so the
 * callback receives a pointer to the held copy.
 */
#include "social/FriendFightHelpManager.h"

#include "engine/core/Log.h"
#include "foundation/core/TimeHelper.h"
#include "net/HttpManager.h"
#include "social/SocialReplies.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>

namespace {

constexpr std::string_view kService = "FriendFightHelpManager";
constexpr std::string_view kQueryData = "FriendFightHelpHandler.QueryData";
constexpr std::string_view kQueryFriendHelper = "FriendFightHelpHandler.QueryFriendHelper";

}  // namespace

FriendFightHelpManager::FriendFightHelpManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {
  s_Instance = this;
}

// When a newer manager has already taken over Instance, destroying the older one must not clear
// it.
FriendFightHelpManager::~FriendFightHelpManager() {
  if (s_Instance == this) s_Instance = nullptr;
}

void FriendFightHelpManager::SetFriendFightHelpData(const ::FriendFightHelpData& inData) {
  m_FriendFightHelpData = inData;
  m_TakenOnDay = TimeHelper::GetDays(TimeHelper::NowTime());
}

const ::FriendFightHelpData* FriendFightHelpManager::TodaysUse() const {
  if (!m_FriendFightHelpData) return nullptr;
  const DateTime now = TimeHelper::NowTime();
  // Both tests are needed. The first rejects a record taken on another date, even one with the
  // same day number in another year; the second rejects a record taken today that describes
  // another day, such as Day 69 received on day 70.
  if (m_TakenOnDay != TimeHelper::GetDays(now) || m_FriendFightHelpData->Day != now.DayOfYear()) return nullptr;
  return &*m_FriendFightHelpData;
}

void FriendFightHelpManager::QueryFriendHelpData(HelpDataCallback inCallback) {
  if (const ::FriendFightHelpData* today = TodaysUse()) {
    if (inCallback) inCallback(today);
    return;
  }
  AccountManager->HttpManager->Request(
      std::string(kQueryData), boost::json::object{},
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<::FriendFightHelpData> data =
            social_replies::ReplyAs<::FriendFightHelpData>(kService, kQueryData, inError, inReply);
        if (!data) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        SetFriendFightHelpData(*data);
        engine::Log::Infof("[FriendFightHelpManager] {} answered: day {}, {} friends used", kQueryData, data->Day,
                           data->UsedAIDs.size());
        if (inCallback) inCallback(&*m_FriendFightHelpData);
      }));
}

void FriendFightHelpManager::QueryFriendHelper(HelperListCallback inCallback) {
  // Without a use record for today there is no way to tell whether a lender has been used, so the
  // list is requested again even when one is held.
  if (const ::FriendFightHelpData* today = TodaysUse(); today && GameFriendFightDataList) {
    const auto& used = today->UsedAIDs;
    // An empty held list has no used lender, so it is served from memory as well.
    const bool anyUsed = std::any_of(GameFriendFightDataList->List.begin(), GameFriendFightDataList->List.end(),
                                     [&used](const GameFriendFightData& helper) {
                                       const std::string lender = helper.FightAccountData.ID();
                                       return std::find(used.begin(), used.end(), lender) != used.end();
                                     });
    if (!anyUsed) {
      if (inCallback) inCallback(&*GameFriendFightDataList);
      return;
    }
  }
  AccountManager->HttpManager->Request(
      std::string(kQueryFriendHelper), boost::json::object{},
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<::GameFriendFightDataList> list =
            social_replies::ReplyAs<::GameFriendFightDataList>(kService, kQueryFriendHelper, inError, inReply);
        if (!list) {
          if (inCallback) inCallback(nullptr);
          return;
        }
        // This replaces the elements, so pointers obtained earlier from FindLenderAccount or from
        // a callback must not be kept across a helper query.
        GameFriendFightDataList = std::move(*list);
        engine::Log::Infof("[FriendFightHelpManager] {} answered: {} helpers", kQueryFriendHelper,
                           GameFriendFightDataList->List.size());
        if (inCallback) inCallback(&*GameFriendFightDataList);
      }));
}

const ::AccountData* FriendFightHelpManager::FindLenderAccount(const RoleData& inRole) const {
  // The check on the id keeps a hero without one from matching a helper whose hero has none
  // either.
  if (!GameFriendFightDataList || inRole._id.empty()) return nullptr;
  for (const GameFriendFightData& helper : GameFriendFightDataList->List)
    if (helper.Role()._id == inRole._id) return &helper.FightAccountData;
  return nullptr;
}
