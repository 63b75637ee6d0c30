#include "sdk/AdModManager.h"

#include "engine/core/Log.h"
#include "foundation/core/JsonSerializer.h"
#include "net/HttpManager.h"
#include "sdk/model/AdMobServerData.h"
#include "startup/AccountManager.h"

AdModManager::AdModManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void AdModManager::QueryAdMobServerData(std::function<void(const WWWError*)> inCallback) {
  AccountManager->HttpManager->Request(
      "SdkHandler.QueryAdMobServerData", boost::json::object{},
      [inCallback](const WWWError* inError, const boost::json::object* inReply) {
        if (!inError && inReply) {
          JsonResult<AdMobServerData> data = JsonSerializer::s_JsonSerializer.Deserialize<AdMobServerData>(*inReply);
          if (data) {
            MaxCount = data->MaxCount;
            RewardCount = data->Reward;
          } else {
            engine::Log::Errorf("[AdModManager] SdkHandler.QueryAdMobServerData: the answer does not map: {}",
                                data.error().ToString());
          }
        }
        if (inCallback) inCallback(inError);
      });
}

void AdModManager::ResetForTests() {
  IsTestServer = true;
  MaxCount = 10;
  RewardCount = 20;
}
