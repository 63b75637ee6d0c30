/*
 * Plays rewarded videos and books what the server grants for them. Start hooks the process-wide
 * ads service once; RequestRewardBasedVideo asks for a load, and the outcome comes back as an
 * event. A loaded event shows the video, and a rewarded event sends an update whose reply holds
 * the grant, which is booked and then handed to the screens. Events look up the manager of the
 * current login each time, while server answers for the daily record are tied to the login that
 * asked.
 */
#include "sdk/AdModManager.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MobileAds.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/ItemManager.h"
#include "net/ConnectionUI.h"
#include "net/HttpManager.h"
#include "sdk/model/AdMobData.h"
#include "sdk/model/AdMobServerData.h"
#include "sdk/model/SdkKeySetting.h"
#include "startup/AccountManager.h"
#include "startup/patch/GamePatchHelper.h"
#include "tables/LocalizationText.h"

#include <algorithm>
#include <cctype>
#include <vector>

GAME_HOOKS(AdModManager, Screens);

namespace {
constexpr std::string_view kQueryAdMob = "SdkHandler.QueryAdMob";
constexpr std::string_view kUpdateAdMob = "SdkHandler.UpdateAdMob";
constexpr std::string_view kQueryAdMobServerData = "SdkHandler.QueryAdMobServerData";

// The manager of the login now running: a video may end after a re-login.
AdModManager* CurrentManager() {
  // Looked up anew for each event; the pointer is not kept, since the manager goes with its
  // account root.
  GameControl* game = GameControl::Instance();
  if (!game || !game->AccountManager) return nullptr;
  return game->AccountManager->AdModManager.get();
}

// Runs a handler that takes no arguments on the current login's manager. With no login the event
// is logged and lost, not queued.
void Dispatch(void (AdModManager::*inHandler)()) {
  if (AdModManager* manager = CurrentManager()) {
    (manager->*inHandler)();
  } else {
    engine::Log::Warning("[AdModManager] an ads event with no login to take it");
  }
}
}  // namespace

AdModManager::AdModManager(::AccountManager* inAccountManager) : AccountManager(inAccountManager) {}

void AdModManager::Start() {
  // The flag is static, so a manager made by a later login returns here. Without it each login
  // would add another set of listeners, and one watched video would be reported several times.
  if (isStart) return;
  isStart = true;
  // The app id is read only on this first call; a value that MiscSetting takes later does not
  // reach the running service.
  engine::MobileAds::Initialize(MiscSetting::Instance().AdMod_Android_AppID);
  rewardBasedVideo = &engine::MobileAds::RewardBasedVideo();
  // The service keeps its listeners for the process, and the manager that
  // started it goes with its login: the events reach the current login's.
  rewardBasedVideo->OnAdLoaded.push_back([] { Dispatch(&AdModManager::HandleRewardBasedVideoLoaded); });
  // This event carries a message, which Dispatch cannot pass on, so it finds the manager itself
  // and is dropped without a warning when there is none.
  rewardBasedVideo->OnAdFailedToLoad.push_back([](const std::string& message) {
    if (AdModManager* manager = CurrentManager()) manager->HandleRewardBasedVideoFailedToLoad(message);
  });
  rewardBasedVideo->OnAdRewarded.push_back([] { Dispatch(&AdModManager::HandleRewardBasedVideoRewarded); });
  rewardBasedVideo->OnAdClosed.push_back([] { Dispatch(&AdModManager::HandleRewardBasedVideoClosed); });
  engine::Log::Info("[AdModManager] the ads service started");
}

// Only starts the load. The loaded or failed event ends it, and both of those handlers take the
// busy overlay down.
void AdModManager::RequestRewardBasedVideo() {
  // No load starts here, so no event would follow to hide the overlay; it has to be hidden now.
  if (!rewardBasedVideo) {
    engine::Log::Warning("[AdModManager] a video was asked for before the ads service started");
    ConnectionUI::Hide();
    return;
  }
  engine::AdRequest request;
  // The flag starts out true, so until it is cleared loads go to the test unit.
  if (IsTestServer) {
    request.testDevices.push_back(DeviceIdForAdmob());
    rewardBasedVideo->LoadAd(std::move(request), SdkKeySetting::Instance().AdMobKey.Test_Rewarded_AdID);
  } else {
    rewardBasedVideo->LoadAd(std::move(request), MiscSetting::Instance().AdMod_Android_AdID);
  }
}

std::string AdModManager::DeviceIdForAdmob() {
  std::string androidID;
  // A Java exception is logged and goes no further, so the load request that needs this id is
  // still made.
  try {
    std::shared_ptr<engine::JavaObject> activity = engine::JavaBridge::CurrentActivity();
    engine::JavaValue resolver = activity ? activity->Call("getContentResolver") : engine::JavaValue{};
    if (auto secure = engine::JavaObject::New("android.provider.Settings$Secure"))
      androidID = secure->CallStaticString("getString", {resolver, std::string("android_id")});
  } catch (const engine::JavaException& e) {
    engine::Log::Errorf("[AdModManager] the device id could not be read: {}", e.what());
  }
  // The test-device id is the digest in capitals, as the patch helper spells it.
  return GamePatchHelper::CreateMD5(androidID);
}

std::string AdModManager::Md5Sum(std::string_view inText) {
  std::string text = GamePatchHelper::CreateMD5(inText);
  // CreateMD5 spells its digits in capitals. The unsigned char parameter matters because tolower
  // is undefined for negative values.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

void AdModManager::HandleRewardBasedVideoLoaded() {
  engine::Log::Info("AD請求成功");
  ConnectionUI::Hide();
  // The event alone does not prove that there is something to play: the service can raise it with
  // no video ready, and then the player gets a message instead.
  if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
    rewardBasedVideo->Show();
    return;
  }
  MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Confirm"), LocalizationText::Get("AdMob_noAd"),
                                 [](MessageBoxControl::eMessageBoxResult) {});
}

// A failed load shows the player no message; it is only logged and the overlay goes.
void AdModManager::HandleRewardBasedVideoFailedToLoad(const std::string& inMessage) {
  engine::Log::Info("請求未能加載: " + inMessage);
  ConnectionUI::Hide();
}

void AdModManager::HandleRewardBasedVideoRewarded() {
  // Runs only while the login lives (QueryRecord), so the root is whole.
  ::AccountManager* root = AccountManager;
  UpdateAdMobData([root](const WWWError* inError, const ::AdMobData* inData) {
    // On an error nothing is booked and the screens are not told.
    if (inError || !inData) return;
    // The server grants the reward; the client books and shows exactly that.
    std::vector<ItemData> granted = inData->Reward;
    // Booking comes before the hook, so the screens see the new balance. An empty grant skips
    // booking but still reaches the hook, which gets the record's own list and not this copy.
    if (root && root->ItemManager && !granted.empty()) root->ItemManager->ProcessCreateItemResult(granted, "");
    if (Screens.VideoRewarded) Screens.VideoRewarded(inData->Reward);
  });
}

// Closing changes nothing: the update is sent from the rewarded event, so a video closed before
// that earns nothing.
void AdModManager::HandleRewardBasedVideoClosed() { engine::Log::Info("HandleRewardBasedVideoClosed event received"); }

// The shared path of both record routes. The callback gets either an error or a record, never both
// and never neither.
void AdModManager::QueryRecord(std::string_view inRoute, DataCallback inCallback) {
  // This answer is given before the function returns. The error lives on the stack, so a callback
  // must not keep the pointer.
  if (!AccountManager || !AccountManager->HttpManager) {
    WWWError error(WWWError::WWW_ERROR, "no connection");
    if (inCallback) inCallback(&error, nullptr);
    return;
  }
  // An answer that comes after a return to the login screen finds this
  // manager and its account root gone: it is dropped, callback and all.
  AccountManager->HttpManager->Request(
      std::string(inRoute), boost::json::object{},
      AccountManager->WhileAlive([this, route = std::string(inRoute), inCallback = std::move(inCallback)](
                                     const WWWError* inError, const boost::json::object* inReply) {
        // A missing reply without an error is turned into one, so callers need not handle two
        // nulls.
        if (inError || !inReply) {
          WWWError missing(WWWError::WWW_ERROR, "no answer");
          if (inCallback) inCallback(inError ? inError : &missing, nullptr);
          return;
        }
        // A reply that does not map leaves the earlier record in place.
        JsonResult<::AdMobData> data = JsonSerializer::s_JsonSerializer.Deserialize<::AdMobData>(*inReply);
        if (!data) {
          engine::Log::Errorf("[AdModManager] {}: the answer does not map: {}", route, data.error().ToString());
          WWWError bad(WWWError::WWW_ERROR, "bad answer");
          if (inCallback) inCallback(&bad, nullptr);
          return;
        }
        engine::Log::Infof("[AdModManager] {} answered: {} of {} rewarded videos watched today", route, data->Count,
                           MaxCount);
        // The local pointer keeps the record alive through the callback, even if that starts
        // another query that replaces AdMobData. The type needs its leading colons because the
        // member of the same name hides it here.
        auto record = std::make_shared<::AdMobData>(std::move(*data));
        AdMobData = record;
        if (inCallback) inCallback(nullptr, record.get());
      }));
}

void AdModManager::QueryAdMobData(DataCallback inCallback) { QueryRecord(kQueryAdMob, std::move(inCallback)); }
void AdModManager::UpdateAdMobData(DataCallback inCallback) { QueryRecord(kUpdateAdMob, std::move(inCallback)); }

void AdModManager::QueryAdMobServerData(std::function<void(const WWWError*)> inCallback) {
  // Not wrapped in WhileAlive: the answer writes only static limits and uses its own copy of the
  // callback, never this manager.
  AccountManager->HttpManager->Request(
      std::string(kQueryAdMobServerData), boost::json::object{},
      [inCallback](const WWWError* inError, const boost::json::object* inReply) {
        if (!inError && inReply) {
          JsonResult<AdMobServerData> data = JsonSerializer::s_JsonSerializer.Deserialize<AdMobServerData>(*inReply);
          // Both limits change together or not at all.
          if (data) {
            MaxCount = data->MaxCount;
            RewardCount = data->Reward;
          } else {
            engine::Log::Errorf("[AdModManager] {}: the answer does not map: {}", kQueryAdMobServerData,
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
  // Cleared together with the service's own reset below, so that the next Start initializes it and
  // registers its listeners again. The Screens hooks stay installed.
  isStart = false;
  rewardBasedVideo = nullptr;
  engine::MobileAds::Reset();
}
