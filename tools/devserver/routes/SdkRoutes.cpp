/*
 * Registers the ad and advertising-id handlers on the server, six names in all. The two that
 * answer with fixed data are registered directly; the other four go through the account access, so
 * they get the account object to read or change. The daily video count lives in that object, and
 * both video handlers reach it through one helper that renews it when the day changes.
 */
#include "routes/SdkRoutes.h"

#include "rules/AccountJson.h"
#include "world/GameClock.h"

#include <utility>

namespace devserver {

namespace {

using Request = const ReceivedRequest&;
using Account = boost::json::object&;

constexpr const char* kDiamonds = "50";

// "yyyy/M/d" of the game clock's today.
std::string Today() {
  const std::string now = DateText(GameNow());
  // Keeps the part before the first space; a text with no space is kept whole, since find then
  // gives npos.
  return now.substr(0, now.find(' '));
}

boost::json::object& AdMobOf(Account inAccount) {
  boost::json::object& record = ObjectAt(inAccount, "DevAdMob");
  // A first use and a change of day take the same path: the stored day differs from today, so the
  // record is rebuilt with a zero count.
  if (Text(record, "Day") != Today()) record = {{"_id", Text(InfoOf(inAccount), "_id")}, {"Day", Today()}, {"Count", 0}};
  return record;
}

// The same key names the field in the request and the field in the social record. An empty id is
// refused before the account is touched, so an id kept earlier stays.
Reply SaveSocialID(Request inRequest, Account inAccount, const char* inKey) {
  const std::string id = Text(inRequest.data, inKey);
  if (id.empty()) return Reply::Error("NoID", "no id to keep");
  ObjectAt(InfoOf(inAccount), "SocialInfo")[inKey] = id;
  return Reply::Ok();
}

}  // namespace

void RegisterSdkRoutes(DevServer& inServer, const SdkAccountAccess& inAccess, SdkGrant inGrant) {
  inServer.On("SdkHandler.QuerySdkKey", [](Request) {
    // Tips and keys are parallel lists of four, so a change to one needs the same change at the
    // same position in the other.
    boost::json::object admob{{"_id", "dev-admob"},
                              {"Name", "AdMob"},
                              {"TipList", boost::json::array{"Android app", "Android rewarded video", "iOS app",
                                                             "iOS rewarded video"}},
                              {"KeyList", boost::json::array{"ca-app-pub-3940256099942544~3347511713",
                                                             "ca-app-pub-3940256099942544/5224354917",
                                                             "ca-app-pub-3940256099942544~1458002511",
                                                             "ca-app-pub-3940256099942544/1712485313"}}};
    return Reply::Json({{"SdkKeyList", boost::json::array{std::move(admob)}}});
  });
  inServer.On("SdkHandler.QueryAdMobServerData", [](Request) {
    return Reply::Json({{"Time", 1}, {"Reward", kAdMobReward}, {"MaxCount", kAdMobMaxCount}});
  });
  inServer.On("SdkHandler.QueryAdMob", inAccess([](Request, Account account) {
                // A copy, so that the empty reward list goes into the answer and not into the
                // account.
                boost::json::object answer = AdMobOf(account);
                answer["Reward"] = boost::json::array{};
                return Reply::Json(answer);
              }));
  inServer.On("SdkHandler.UpdateAdMob", inAccess([grant = std::move(inGrant)](Request, Account account) {
                boost::json::object& record = AdMobOf(account);
                // The test comes before the increment: a count of 5 passes and becomes 6, and the
                // next request is refused.
                if (Number(record, "Count") >= kAdMobMaxCount)
                  return Reply::Error("AdMobMaxCount", "no more rewarded videos today");
                record["Count"] = Number(record, "Count") + 1;
                // Copied after the increment, so the answer shows the new count while the reward
                // stays out of the stored record. The record is not used again once the grant
                // runs.
                boost::json::object answer = record;
                answer["Reward"] = boost::json::array{grant(account, kDiamonds, kAdMobReward)};
                return Reply::Json(answer);
              }));
  inServer.On("SdkHandler.SaveGoogleAdsID",
              inAccess([](Request request, Account account) { return SaveSocialID(request, account, "GoogleAdsID"); }));
  inServer.On("SdkHandler.SaveAppleIDFA",
              inAccess([](Request request, Account account) { return SaveSocialID(request, account, "AppleIDFA"); }));
}

}  // namespace devserver
