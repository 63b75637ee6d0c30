/*
 * Keeps the sign-in data of one variant at a time and sends the queries, claims and make-up claims
 * that change it. SelectType is the variant last asked for through QuerySignInData, and
 * SignInDataType is the variant the cached data belongs to; the two differ while a reply is
 * pending or after a failure. Replies replace the cached data or its record, whereas successful
 * claims advance the record locally. The plain callbacks carry no result, so callers read
 * SignInData afterwards and cannot tell a failed request from a successful one.
 */
#include "events/SignInManager.h"

#include "engine/core/Log.h"
#include "events/ActivityManager.h"
#include "events/BusinessActivityManager.h"
#include "foundation/core/TimeHelper.h"
#include "startup/AccountManager.h"

namespace {

constexpr std::string_view kService = "SignInManager";

}  // namespace

SignInManager::SignInManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

::AccountData* SignInManager::AccountData() const {
  return AccountManager ? AccountManager->AccountData.get() : nullptr;
}

// The three day tests below take their shift from here, so they agree on where a day begins.
int SignInManager::TimeShift() { return ActivityManager::TimeShift; }

bool SignInManager::IsTheSameDay(DateTime inTime, DateTime inNowTime) {
  return SignInDays::IsTheSameDay(inTime, inNowTime, TimeShift());
}

bool SignInManager::IsTheYesterday(DateTime inTime, DateTime inNowTime) {
  return SignInDays::IsTheYesterday(inTime, inNowTime, TimeShift());
}

bool SignInManager::IsTheReturn(DateTime inTime, DateTime inNowTime, int theReturnDays) {
  return SignInDays::IsTheReturn(inTime, inNowTime, theReturnDays, TimeShift());
}

// Gives the text sent to the server as the variant. A value outside the enum falls through the
// switch and is sent as "NewAccount".
std::string_view SignInManager::TypeName(SevenDaySignIn inType) {
  switch (inType) {
    case SevenDaySignIn::NewAccount:
      return "NewAccount";
    case SevenDaySignIn::Activity:
      return "Activity";
    case SevenDaySignIn::Return:
      return "Return";
  }
  return "NewAccount";
}

// With no data loaded this is true, so nothing is reported as left to claim. With data,
// RewardTimes of 6 gives false and 7 gives true.
bool SignInManager::IsAllComplate() const { return !SignInData || SignInData->SignInRecord.RewardTimes > 6; }

// The cache serves only if it holds the variant asked for, that variant was also the last one
// selected, and its reward was already claimed today. While today's claim is open, each call asks
// the server again.
void SignInManager::QuerySignInData(SevenDaySignIn theSignInType, std::function<void()> inCallback, bool ForceUpdate) {
  if (theSignInType == SelectType && SignInData && SignInDataType == theSignInType && !ForceUpdate &&
      IsTheSameDay(SignInData->SignInRecord.LastRewardTime, TimeHelper::NowTime())) {
    // Claimed today: nothing changes before tomorrow.
    if (inCallback) inCallback();
    return;
  }
  // Set before the request, unlike SignInDataType, which waits for the reply. If Activity is asked
  // for while NewAccount is cached and the request fails, SelectType is Activity and the data
  // stays NewAccount, so the next query for either one goes to the server.
  SelectType = theSignInType;
  if (!AccountManager) {
    if (inCallback) inCallback();
    return;
  }
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  body[theSignInTableType] = TypeName(theSignInType);
  business_activity::Send(*AccountManager, kService, QuerySignInDataRoute, std::move(body),
                          [this, theSignInType, inCallback](const boost::json::object* inReply) {
                            if (inReply) {
                              if (auto data = business_activity::Map<QueryAllSignInData>(*inReply, kService,
                                                                                         QuerySignInDataRoute)) {
                                // Data and variant are changed together, and only when the reply
                                // maps; otherwise the old pair stays, still consistent.
                                SignInData = std::move(data);
                                SignInDataType = theSignInType;
                              }
                            }
                            if (inCallback) inCallback();
                          });
}

void SignInManager::ReciveReward(SevenDaySignIn theSignInType, ItemsCallback inCallback) {
  // The local tests read the cached set, which must be the variant claimed
  // for: a claim would otherwise pass on another variant's record.
  const bool claimable = SignInData && SignInDataType == theSignInType &&
                         !IsTheSameDay(SignInData->SignInRecord.LastRewardTime, TimeHelper::NowTime()) &&
                         SignInData->SignInRecord.RewardTimes <
                             static_cast<int32_t>(SignInData->SignInTable.Rewards.size());
  // A claim that fails the local tests sends no request. With seven rewards in the table,
  // RewardTimes of 6 still allows a claim and 7 does not; without data nothing is claimable.
  if (!claimable || !AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  boost::json::object body;
  body[theSignInTableType] = TypeName(theSignInType);
  business_activity::Claim(
      *AccountManager, kService, ReceiveSignInRewardRoute, std::move(body),
      [this, theSignInType] {
        // Only that variant's record advances, even when another variant's
        // data arrived meanwhile.
        if (!SignInData || SignInDataType != theSignInType) return;
        SignInRecord& record = SignInData->SignInRecord;
        // The record is advanced here without asking for it again. RewardTimes counts toward the
        // table's size and IsAllComplate, so going from 6 to 7 finishes a week of seven.
        ++record.RewardTimes;
        ++record.ContinuousTimes;
        // This closes the day: a second ReciveReward today fails the same-day test, and
        // QuerySignInData can answer from the cache.
        record.LastRewardTime = TimeHelper::NowTime();
      },
      std::move(inCallback));
}

// Claims a missed day for gold. No local test of the gold or the record comes first; an account is
// all that is needed to send the request.
void SignInManager::FillSignInReward(ItemsCallback inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  business_activity::Claim(
      *AccountManager, kService, FillSignInRewardRoute, std::move(body),
      [this] {
        // LastRewardTime is left as it is, so a make-up claim does not use up today's regular one.
        // ContinuousTimes does not change either.
        if (SignInData) ++SignInData->SignInRecord.RewardTimes;
        // The price is taken from the local balance only once the claim has succeeded, and only if
        // the account's info is loaded.
        if (::AccountData* data = AccountData(); data && data->Info)
          data->Info->SetGold(data->Info->Gold() - FillSignInGold);
      },
      std::move(inCallback));
}

// Sends the returning-player request and makes the answer the cached data of the Return variant.
// On an error, or a reply that does not map, the cached data stays as it was.
void SignInManager::SaveReturnLastSignInTime(std::function<void()> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback();
    return;
  }
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  body[theSignInTableType] = TypeName(SevenDaySignIn::Return);
  engine::Log::Infof("[{}] {} sent", kService, SaveReturnSignInDataRoute);
  business_activity::Send(*AccountManager, kService, SaveReturnSignInDataRoute, std::move(body),
                          [this, inCallback](const boost::json::object* inReply) {
                            if (inReply) {
                              if (auto reply = business_activity::Map<QueryAllSignInData>(*inReply, kService,
                                                                                          SaveReturnSignInDataRoute)) {
                                engine::Log::Infof("[{}] {} answered: returning player {}, {} days claimed", kService,
                                                   SaveReturnSignInDataRoute, reply->SignInRecord.IsReturn ? "yes" : "no",
                                                   reply->SignInRecord.RewardTimes);
                                // A new object takes over only the record and the return days; the
                                // reply's reward table is not copied. Holders of the previous data
                                // keep their object unchanged.
                                auto data = std::make_shared<QueryAllSignInData>();
                                data->SignInRecord = reply->SignInRecord;
                                data->ReturnSignInDays = reply->ReturnSignInDays;
                                SignInData = std::move(data);
                                SignInDataType = SevenDaySignIn::Return;
                              }
                            }
                            if (inCallback) inCallback();
                          });
}

// Shared by the three GM calls. The reply is mapped as a bare record and not as the whole data
// set, so the reward table in the cache stays in place.
void SignInManager::SendGM(std::string_view inRoute, SevenDaySignIn inType, std::function<void()> inCallback) {
  if (!AccountManager) {
    if (inCallback) inCallback();
    return;
  }
  boost::json::object body;
  body[::AccountManager::IDKey] = AccountData() ? AccountData()->ID() : std::string();
  body[theSignInTableType] = TypeName(inType);
  // The route is copied into a string because the callback uses it after this call has returned,
  // when the caller's view may no longer be valid.
  business_activity::Send(*AccountManager, kService, inRoute, std::move(body),
                          [this, inType, route = std::string(inRoute),
                           inCallback](const boost::json::object* inReply) {
                            // Another variant's record is left alone.
                            if (inReply && SignInData && SignInDataType == inType) {
                              // A reply that does not map leaves the record untouched, and the
                              // callback still runs.
                              if (auto record = business_activity::Map<SignInRecord>(*inReply, kService, route))
                                SignInData->SignInRecord = *record;
                            }
                            if (inCallback) inCallback();
                          });
}

void SignInManager::GMResetRewardTime(std::function<void()> inCallback) {
  SendGM(GMResetRewardTimeRoute, SevenDaySignIn::NewAccount, std::move(inCallback));
}

void SignInManager::GMUpdateRewardTime(std::function<void()> inCallback) {
  SendGM(GMUpdateRewardTimeRoute, SevenDaySignIn::NewAccount, std::move(inCallback));
}

// Goes out as the Return variant, unlike the two calls above, so it updates the cached record only
// while Return data is loaded.
void SignInManager::GMSetReturnTime(std::function<void()> inCallback) {
  SendGM(GMSetReturnTimeRoute, SevenDaySignIn::Return, std::move(inCallback));
}
