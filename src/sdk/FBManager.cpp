/*
 * Sends the invite and share requests through the account root's HttpManager and turns each reply
 * into a typed record or a failure. Read is the common gate: an answer must pass it before it
 * reaches the cached FBInviteData and FBShareData or the inventory. State is changed before the
 * callback runs, so a callback already sees the new record on the manager. The share routes go
 * through two helpers, ShareRequest for those answering with a record and ItemsRequest for those
 * answering with items. InviteReward consults the last invite record, so a query normally comes
 * before a claim.
 */
#include "sdk/FBManager.h"

#include "engine/core/Log.h"
#include "items/ItemManager.h"
#include "items/model/CreateItemResult.h"
#include "net/HttpManager.h"
#include "net/ReplyMapping.h"
#include "net/WWWError.h"
#include "sdk/model/FBInviteRewardStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace {

constexpr std::string_view kService = "FBManager";
constexpr std::string_view kQueryFBInviteData = "FBInviteHandler.QueryFBInviteData";
constexpr std::string_view kInviteReward = "FBInviteHandler.InviteReward";
constexpr std::string_view kInviteCount = "FBInviteHandler.InviteCount";
constexpr std::string_view kQueryFBShareData = "FBShareHandler.QueryAccountFBShareData";
constexpr std::string_view kGetFBShareReward = "FBShareHandler.GetFBShareReward";
constexpr std::string_view kGetFBShareRewardData = "FBShareHandler.GetFBShareRewardData";
constexpr std::string_view kUpdateFBShareData = "FBShareHandler.UpdateAccountFBShare";
constexpr std::string_view kInviteCountKey = "InviteCount";

// A request that answered nothing is a failure the callers can tell from
// success: they get an error record, never (null, null).
const WWWError& NoAnswer() {
  // Static, so the address handed to a callback stays valid after the call has returned.
  static const WWWError error(WWWError::WWW_ERROR, "no answer");
  return error;
}

// Yields a record only when there is no error and the reply is a non-empty object; {} fails just
// like a missing reply. Such failures are logged here with their route, so callers only have to
// pass the result on.
template <class T>
std::optional<T> Read(std::string_view inRoute, const WWWError* inError, const boost::json::object* inReply) {
  if (inError || !inReply || inReply->empty()) {
    engine::Log::Warningf("[{}] {} failed: {}", kService, inRoute, inError ? inError->ToString() : "no answer");
    return std::nullopt;
  }
  return MapReply<T>(*inReply, kService, inRoute);
}

}  // namespace

FBManager::FBManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

// A missing root or missing account data gives an empty string, so the callers need no null check
// of their own.
std::string FBManager::AccountID() const {
  const ::AccountData* data = AccountManager ? AccountManager->AccountData.get() : nullptr;
  return data ? data->ID() : std::string();
}

void FBManager::QueryFBInviteData(InviteDataCallback inCallback) {
  // The lambda holds a bare this, which is valid only while the owning root exists; WhileAlive
  // keeps it from running later.
  AccountManager->HttpManager->Request(
      std::string(kQueryFBInviteData), boost::json::object{},
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        // FBInviteData alone would name the member here; the leading :: picks the type.
        std::optional<::FBInviteData> record = Read<::FBInviteData>(kQueryFBInviteData, inError, inReply);
        if (!record) {
          // The request's own error is passed on when there is one; NoAnswer fills in when the
          // request reported none but still gave no record.
          if (inCallback) inCallback(inError ? inError : &NoAnswer(), nullptr);
          return;
        }
        // Sorts downwards, so [5, 20, 10] becomes [20, 10, 5]. It has to happen before the record
        // is shared, because callbacks receive it as const.
        std::sort(record->GetedList.begin(), record->GetedList.end(), std::greater<>());
        // A new object takes the place of the old one, so whoever still holds the earlier record
        // keeps it as it was.
        FBInviteData = std::make_shared<::FBInviteData>(std::move(*record));
        engine::Log::Infof("[FBManager] {} answered: {} invited, {} claimed", kQueryFBInviteData,
                           FBInviteData->InviteCount, FBInviteData->GetedList.size());
        if (inCallback) inCallback(nullptr, FBInviteData);
      }));
}

void FBManager::InviteReward(int inInviteCount, RewardCallback inCallback) {
  if (!Game::FBInviteRewardStaticData::GetStaticData(inInviteCount)) return;
  // With no record held yet this check is skipped and the request is sent.
  if (FBInviteData && std::ranges::find(FBInviteData->GetedList, inInviteCount) != FBInviteData->GetedList.end())
    return;
  boost::json::object body;
  body[::FBInviteData::AIDKey] = FBInviteData ? FBInviteData->AID : std::string();
  body[kInviteCountKey] = inInviteCount;
  AccountManager->HttpManager->Request(
      std::string(kInviteReward), std::move(body),
      AccountManager->WhileAlive(
          [this, inInviteCount, inCallback](const WWWError* inError, const boost::json::object* inReply) {
            std::optional<CreateItemResult> granted = Read<CreateItemResult>(kInviteReward, inError, inReply);
            if (!granted) {
              if (inCallback) inCallback(false, nullptr);
              return;
            }
            if (AccountManager->ItemManager) AccountManager->ItemManager->ProcessCreateItemResult(*granted);
            // The record may have been replaced while the request was under way, so the count is
            // looked up again and not entered twice. New counts go to the end: [5] becomes [5, 10]
            // after claiming 10.
            if (FBInviteData && std::ranges::find(FBInviteData->GetedList, inInviteCount) == FBInviteData->GetedList.end())
              FBInviteData->GetedList.push_back(inInviteCount);
            // Points into the local granted, which ends with this lambda; a callback that needs
            // the items later must copy them.
            if (inCallback) inCallback(true, &granted->Items);
          }));
}

void FBManager::InviteCount(int inInviteCount,
                            std::function<void(bool, std::shared_ptr<const ::FBInviteData>)> inCallback) {
  boost::json::object body;
  body[kInviteCountKey] = inInviteCount;
  AccountManager->HttpManager->Request(
      std::string(kInviteCount), std::move(body),
      AccountManager->WhileAlive([this, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<::FBInviteData> record = Read<::FBInviteData>(kInviteCount, inError, inReply);
        if (!record) {
          // The callback learns only that it failed; the reason goes to the log, written by Read.
          if (inCallback) inCallback(false, nullptr);
          return;
        }
        FBInviteData = std::make_shared<::FBInviteData>(std::move(*record));
        if (inCallback) inCallback(true, nullptr);
      }));
}

void FBManager::QueryFBShareData(ShareDataCallback inCallback) { ShareRequest(kQueryFBShareData, std::move(inCallback)); }

void FBManager::UpdateFBShareData(ShareDataCallback inCallback) {
  ShareRequest(kUpdateFBShareData, std::move(inCallback));
}

// Captures inRoute as a view, not a copy of the text. That holds because the callers pass the
// constants above, which live as long as the program; a route built at run time would dangle by
// the time the answer comes.
void FBManager::ShareRequest(std::string_view inRoute, ShareDataCallback inCallback) {
  boost::json::object body;
  body[::FBInviteData::AIDKey] = AccountID();
  AccountManager->HttpManager->Request(
      std::string(inRoute), std::move(body),
      AccountManager->WhileAlive([this, inRoute, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        std::optional<::FBShareData> record = Read<::FBShareData>(inRoute, inError, inReply);
        // Returning before the assignment is what keeps the earlier FBShareData after a failure.
        if (!record) {
          if (inCallback) inCallback(inError ? inError : &NoAnswer(), nullptr);
          return;
        }
        FBShareData = std::make_shared<::FBShareData>(std::move(*record));
        engine::Log::Infof("[FBManager] {} answered", inRoute);
        if (inCallback) inCallback(nullptr, FBShareData);
      }));
}

void FBManager::GetFBShareReward(ItemsCallback inCallback) { ItemsRequest(kGetFBShareReward, std::move(inCallback)); }

void FBManager::GetFBShareRewardData(ItemsCallback inCallback) {
  ItemsRequest(kGetFBShareRewardData, std::move(inCallback));
}

void FBManager::ItemsRequest(std::string_view inRoute, ItemsCallback inCallback) {
  boost::json::object body;
  body[::FBInviteData::AIDKey] = AccountID();
  AccountManager->HttpManager->Request(
      std::string(inRoute), std::move(body),
      AccountManager->WhileAlive([inRoute, inCallback](const WWWError* inError, const boost::json::object* inReply) {
        // Read comes before the callback check so that a failure is logged even when nobody
        // listens. No this is captured, as nothing on the manager changes.
        std::optional<CreateItemResult> granted = Read<CreateItemResult>(inRoute, inError, inReply);
        if (!inCallback) return;
        if (!granted) {
          inCallback(inError ? inError : &NoAnswer(), nullptr);
          return;
        }
        inCallback(nullptr, &granted->Items);
      }));
}
