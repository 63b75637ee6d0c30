/*
 * Checks the ad keys, the limits, the video flow and the advertising ids against a recording HTTP
 * client and a scripted ads service. Tests script replies with Reply or errors with Refuse, drive
 * the manager or the panel, then look at the requests sent, the loads asked for and what is on
 * screen. Ad state is static, so the fixture resets it both before and after each test. Ads and
 * Hold reach the current login's manager, which some tests replace halfway.
 */
#include "sdk/AdModManager.h"

#include "app/MiscSetting.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MobileAds.h"
#include "engine/testing/LogCapture.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/testing/ItemScreensFixture.h"
#include "net/ConnectionUI.h"
#include "sdk/MobileAdsControl.h"
#include "sdk/MobileAdsDesktopFake.h"
#include "sdk/SdkKeyManager.h"
#include "sdk/SdkManager.h"
#include "sdk/model/AdMobData.h"
#include "sdk/model/SdkKeySetting.h"
#include "sdk/screens/AdMobPanel.h"
#include "sdk/screens/SdkScreens.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using item_testing::Fill;

class AdModManagerTest : public item_testing::ItemScreensTest {
 protected:
  void SetUp() override {
    ItemScreensTest::SetUp();
    SdkScreens::RegisterTypes();
    AdMobPanel::Install();
    // Resets before the test as well, since the flags, limits and listeners are process-wide and
    // other tests may have left them changed.
    AdModManager::ResetForTests();
    SdkKeyManager::ResetForTests();
    SdkKeySetting::ResetForTests();
    AdMobPanel::isRefresh = false;
    // The key settings must lie under this test's own content root to be found there.
    std::filesystem::copy_file(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "SdkKeySetting.asset",
                               root_ / "content" / "SdkKeySetting.asset");
    // Item 50 is the currency that Gold() reads, so a granted 50 shows up in the account's
    // balance.
    Fill<ItemStaticData>("ID,TYPE,NAME\n50,0,Diamonds\n");
    Account().Info->_id = "a1";
  }
  void TearDown() override {
    AdModManager::ResetForTests();
    SdkKeyManager::ResetForTests();
    SdkKeySetting::ResetForTests();
    engine::JavaBridge::Reset();
    ItemScreensTest::TearDown();
  }
  // Looked up on every call, because a test may swap the manager or the whole root.
  static AdModManager& Ads() { return *GameControl::Instance()->AccountManager->AdModManager; }
  static engine::RewardBasedVideoAd& Video() { return engine::MobileAds::RewardBasedVideo(); }
  // Puts a record in place without a request, as if the server had answered with that many videos
  // watched.
  static void Hold(int count) {
    auto record = std::make_shared<AdMobData>();
    record->Count = count;
    Ads().AdMobData = record;
  }
};

TEST_F(AdModManagerTest, ServerKeysReplaceTheFourAdIdsOnlyAsAWholeAdMobSet) {
  // androidChecks aside, listReplaced says whether a key list was taken at all, and androidApp is
  // the app id expected afterwards: "aa" from the server or the untouched "build".
  struct Case {
    const char* name;
    const char* reply;
    bool listReplaced;
    const char* androidApp;
  };
  const std::vector<Case> cases = {
      {"four keys", R"({"SdkKeyList":[{"Name":"AdMob","KeyList":["aa","ad","ia","id"]}]})", true, "aa"},
      {"case differs", R"({"SdkKeyList":[{"Name":"admob","KeyList":["aa","ad","ia","id"]}]})", true, "build"},
      {"three keys", R"({"SdkKeyList":[{"Name":"AdMob","KeyList":["aa","ad","ia"]}]})", true, "build"},
      {"other sdk", R"({"SdkKeyList":[{"Name":"TapDB","KeyList":["t"]}]})", true, "build"},
      {"empty list", R"({"SdkKeyList":[]})", false, "build"},
  };
  for (const Case& c : cases) {
    SdkKeyManager::ResetForTests();
    MiscSetting& settings = MiscSetting::Instance();
    // All four ids start as the same marker, so any that still reads "build" was not replaced.
    settings.AdMod_Android_AppID = settings.AdMod_Android_AdID = settings.AdMod_Ios_AppID = settings.AdMod_Ios_AdID =
        "build";
    Reply("SdkHandler.QuerySdkKey", c.reply);
    // Constructing the manager sends the key query itself, so the reply has to be scripted first.
    SdkKeyManager keys(GameControl::Instance()->AccountManager.get());
    // Tells only that a list is held, not that AdMob is in it: with "other sdk" the list names
    // TapDB alone and this is still true.
    EXPECT_EQ(SdkKeyManager::GetSdkInfoKeyList("AdMob").has_value(), c.listReplaced) << c.name;
    EXPECT_EQ(settings.AdMod_Android_AppID, c.androidApp) << c.name;
    // Only the complete set gets here, and its four keys must land in order: Android app, Android
    // ad, iOS app, iOS ad.
    if (std::string(c.androidApp) == "aa") {
      EXPECT_EQ(settings.AdMod_Android_AdID, "ad");
      EXPECT_EQ(settings.AdMod_Ios_AppID, "ia");
      EXPECT_EQ(settings.AdMod_Ios_AdID, "id");
    }
  }
  // An empty list leaves the earlier one, and the caller hears the error.
  Reply("SdkHandler.QuerySdkKey", R"({"SdkKeyList":[{"Name":"AdMob","KeyList":["1","2","3","4"]}]})");
  SdkKeyManager keys(GameControl::Instance()->AccountManager.get());
  Reply("SdkHandler.QuerySdkKey", R"({"SdkKeyList":[]})");
  keys.QuerySdkKey(nullptr);
  // The first key is still "1", from the list that came before the empty one.
  EXPECT_EQ(SdkKeyManager::GetSdkInfoKeyList("AdMob")->at(0), "1");
  Refuse("SdkHandler.QuerySdkKey", "E9");
  std::string heard;
  // Three outcomes stay apart: the error's id, "none" for a call with other arguments, and an
  // empty text if the callback never ran.
  keys.QuerySdkKey([&](const WWWError* e, const AdMobData* d) { heard = e && !d ? e->ID : "none"; });
  EXPECT_EQ(heard, "E9");
}

TEST_F(AdModManagerTest, TheServerLimitsDefaultTheMissingKeysAndAnErrorKeepsThem) {
  Reply("SdkHandler.QueryAdMobServerData", R"({"Reward":7})");
  Ads().QueryAdMobServerData(nullptr);
  // The reply left MaxCount out, so it takes the reply type's default of 5 instead of keeping the
  // earlier 10.
  EXPECT_EQ(AdModManager::MaxCount, 5);
  EXPECT_EQ(AdModManager::RewardCount, 7);
  Refuse("SdkHandler.QueryAdMobServerData", "E1");
  // A scripted error outranks a scripted reply, so the 9 here must not be read; if it were, the
  // check below would see it.
  Reply("SdkHandler.QueryAdMobServerData", R"({"Reward":9,"MaxCount":9})");
  Ads().QueryAdMobServerData(nullptr);
  EXPECT_EQ(AdModManager::MaxCount, 5);
}

TEST_F(AdModManagerTest, StartsTheServiceOnceAndTestServersLoadTheTestUnitForThisDevice) {
  MiscSetting::Instance().AdMod_Android_AppID = "app-1";
  MiscSetting::Instance().AdMod_Android_AdID = "server-unit";
  Ads().Start();
  Ads().Start();
  EXPECT_EQ(engine::MobileAds::initializeCount(), 1);
  EXPECT_EQ(engine::MobileAds::appId(), "app-1");
  // One listener after two starts: a second would report each watched video twice.
  EXPECT_EQ(Video().OnAdRewarded.size(), 1u);

  Ads().RequestRewardBasedVideo();
  // The reset left test mode on, so the first load was a test load and the second is a live one.
  AdModManager::IsTestServer = false;
  Ads().RequestRewardBasedVideo();
  ASSERT_EQ(Video().loads().size(), 2u);
  EXPECT_EQ(Video().loads()[0].unitId, "ca-app-pub-3940256099942544/5224354917");
  EXPECT_EQ(Video().loads()[0].request.testDevices, std::vector<std::string>{AdModManager::DeviceIdForAdmob()});
  EXPECT_EQ(Video().loads()[1].unitId, "server-unit");
  // A live load must not name the device as a test device.
  EXPECT_TRUE(Video().loads()[1].request.testDevices.empty());
  // The well-known MD5 digest of "abc", in lower case, unlike the device id, which is in capitals.
  EXPECT_EQ(AdModManager::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(AdModManagerTest, TheWatchButtonAsksTheServiceOnlyWhileVideosAreLeft) {
  Ads().Start();
  Reply("SdkHandler.QueryAdMob", R"({"Count":1})");
  // No record yet: it is asked for again and nothing is loaded.
  AdMobPanel panel;
  // The reply comes at once, so a record is held by the end of this press, yet the press itself
  // loads nothing; only a later one can.
  panel.OnShowAd();
  EXPECT_TRUE(Video().loads().empty());
  ASSERT_NE(Ads().AdMobData, nullptr);
  EXPECT_EQ(http->Routes("SdkHandler.QueryAdMob").size(), 1u);

  // With the limit at 10, a count of 10 is already too many and 9 still allows one more video.
  Hold(AdModManager::MaxCount);
  panel.OnShowAd();
  EXPECT_TRUE(Video().loads().empty());
  // A refused press must not leave the busy overlay up, as no event would come to hide it.
  EXPECT_FALSE(ConnectionUI::IsShow());
  Hold(AdModManager::MaxCount - 1);
  panel.OnShowAd();
  EXPECT_EQ(Video().loads().size(), 1u);
}

// The lobby opens the window over its main screen, outside the tool bar's
// history, so its close button closes it itself.
TEST_F(AdModManagerTest, TheWindowOpenedOverTheLobbyClosesWithItsCloseButton) {
  Reply("SdkHandler.QueryAdMob", R"({"Count":1})");
  AdMobPanel* shown = nullptr;
  AdMobPanel::ShowPanel([&](AdMobPanel* inPanel) { shown = inPanel; });
  ASSERT_TRUE(Until([&] { return shown != nullptr; }, 2));
  ASSERT_TRUE(shown->gameObject()->activeInHierarchy());
  shown->OnClose();
  // Looks at the window's own flag, so a hidden parent could not make this pass.
  EXPECT_FALSE(shown->gameObject()->activeSelf());
}

TEST_F(AdModManagerTest, ALoadedEventPlaysTheVideoOrTellsThereIsNone) {
  Texts({{"AdMob_noAd", "No video"}, {"UI_MsgBox_Confirm", "Confirm"}});
  Ads().Start();
  // Being loaded is set apart from the event, which lets the test raise the event with nothing to
  // play.
  Video().SetLoaded(true);
  Video().FireLoaded();
  EXPECT_EQ(Video().shows(), 1);
  EXPECT_EQ(Box(), nullptr);
  // The first showing used the video up, so this second event finds none and brings the message
  // box instead.
  Video().FireLoaded();
  EXPECT_EQ(Video().shows(), 1);
  EXPECT_EQ(BoxText(), "Confirm|No video");
}

TEST_F(AdModManagerTest, TheDesktopServiceAnswersEveryLoadAsTheServiceWould) {
  Texts({{"AdMob_noAd", "No video"}, {"UI_MsgBox_Confirm", "Confirm"}});
  Reply("SdkHandler.UpdateAdMob", R"({"Count":1,"Reward":[{"_StaticID":"50","Count":20}]})");
  Ads().Start();
  // One scripted outcome of a load, with the box text, the showings and the reported rewards it
  // should lead to.
  struct Case {
    const char* what;
    std::function<void()> script;
    std::string box;
    int shows;
    std::size_t rewards;
  };
  const Case cases[] = {
      {"nothing to play (the desktop's own answer)", [] {}, "Confirm|No video", 0, 0},
      {"a failed load", [] { Video().ScriptFailure("No fill"); }, "", 0, 0},
      {"a video", [] { Video().ScriptVideo(); }, "", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh service. Start must follow the resets to register listeners
    // again, and the script must follow them too, or it would be wiped.
    engine::MobileAds::Reset();
    AdModManager::ResetForTests();
    Ads().Start();
    c.script();
    // Earlier cases' requests are dropped, so the count of updates below belongs to this case
    // alone.
    http->sent.clear();
    engine::testing::LogCapture log;
    // No videos watched yet, so the panel asks for a load and not for the record.
    Hold(0);
    AdMobPanel panel;
    panel.OnShowAd();
    // The overlay is still up right after the press: the service answers in a later frame, not
    // inside the call.
    EXPECT_TRUE(ConnectionUI::IsShow());
    Frames(3);
    EXPECT_FALSE(ConnectionUI::IsShow()) << "answered: the busy overlay goes";
    EXPECT_EQ(BoxText(), c.box);
    EXPECT_EQ(Video().shows(), c.shows);
    EXPECT_EQ(http->Routes("SdkHandler.UpdateAdMob").size(), c.rewards) << "a video watched to its end is reported";
    // This case shows no box, so the log is the only trace of the reason.
    if (std::string_view(c.what) == "a failed load") {
      EXPECT_TRUE(log.Contains("請求未能加載: No fill"));
    }
    // Closes what the case left open, so that the next one's box text starts empty.
    if (MessageBoxControl* box = Box()) box->OnOKButtonClick();
    ExtraRewardUIControl::HidePanel();
    Frames(2);
  }
}

TEST_F(AdModManagerTest, TheDeviceIdsComeThroughTheActivitysResolverAndContext) {
  engine::testing::LogCapture log;
  const std::string expected = [] {
    // Built from the lower-case digest and then put in capitals, so a change of case in the device
    // id would fail the comparison.
    std::string id = AdModManager::Md5Sum(engine::JavaBridge::DesktopAndroidID);
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return id;
  }();
  EXPECT_EQ(AdModManager::DeviceIdForAdmob(), expected) << "the desktop's android id, hashed";
  ASSERT_EQ(engine::JavaBridge::RecordsOf("getString").size(), 1u);
  // The resolver must come from the activity and be passed first, with the setting's name second.
  EXPECT_EQ(engine::JavaBridge::RecordsOf("getString")[0].args,
            (std::vector<std::string>{"object:android.content.ContentResolver", "android_id"}));

  // The fake must be in place before the component exists, because the component asks for the id
  // by itself.
  MobileAdsDesktopFake::Install();
  engine::GameObject::Create(std::string(MobileAdsControl::ObjectName))->AddComponent<MobileAdsControl>();
  ASSERT_TRUE(Until([&] { return !http->Routes("SdkHandler.SaveGoogleAdsID").empty(); }, 5));
  EXPECT_EQ(engine::JavaBridge::RecordsOf("queryAdsId").at(0).args,
            (std::vector<std::string>{"object:android.content.Context"}));
  EXPECT_EQ(http->Last("SdkHandler.SaveGoogleAdsID")->at("GoogleAdsID").as_string(), MobileAdsDesktopFake::DesktopAdsID);
  EXPECT_FALSE(log.Contains("no Java class"));
}

TEST_F(AdModManagerTest, ARewardedVideoBooksWhatTheServerGrantedOnTheCurrentLogin) {
  Ads().Start();
  // A new login since the service started: its manager takes the event.
  auto& root = *GameControl::Instance()->AccountManager;
  // The old manager is destroyed here while the listeners it registered stay. An event bound to it
  // would reach a dead object; it has to find the new one.
  root.AdModManager = std::make_unique<AdModManager>(&root);
  Reply("SdkHandler.UpdateAdMob", R"({"Count":3,"Reward":[{"_StaticID":"50","Count":30}]})");
  const int before = Account().Info->Gold();
  Video().FireRewarded();
  ASSERT_NE(root.AdModManager->AdMobData, nullptr);
  EXPECT_EQ(root.AdModManager->AdMobData->Count, 3);
  // The reply grants 30 and RewardCount is 20, so a balance raised by 20 would show that the
  // client's own figure was used.
  EXPECT_EQ(Account().Info->Gold(), before + 30) << "the server's grant, not the client's RewardCount";
  EXPECT_TRUE(Until([] { return ExtraRewardUIControl::IsShow(); }, 2));
  EXPECT_TRUE(AdMobPanel::isRefresh);

  // A refused update books nothing.
  ExtraRewardUIControl::HidePanel();
  AdMobPanel::isRefresh = false;
  // The earlier reply is still scripted, but the error takes precedence over it.
  Refuse("SdkHandler.UpdateAdMob", "AdMobMaxCount");
  Video().FireRewarded();
  EXPECT_EQ(Account().Info->Gold(), before + 30);
  EXPECT_FALSE(AdMobPanel::isRefresh);
}

// The record and the watched video's answers that come after a return to
// the login screen, when the login's account root (and the manager with it)
// is gone: dropped, with nothing written or shown.
TEST_F(AdModManagerTest, AnAnswerAfterTheLoginEndedIsDropped) {
  // Holds each request's answer until the test gives it.
  class HoldingHttpClient : public app_testing::RecordingHttpClient {
   public:
    // Stores the callback without calling it, so the test decides when the answer arrives.
    void request(const std::string& inRoute, const boost::json::object&, const RequestCallback& inCallBack) override {
      held.emplace_back(inRoute, inCallBack);
    }
    std::vector<std::pair<std::string, RequestCallback>> held;
  };
  // The fixture's login and the screens' hook come back whatever happens.
  struct Restore {
    // Moves the fixture's root out as soon as it is built, leaving the game without a login until
    // the loop makes one.
    std::unique_ptr<::AccountManager> root = std::move(GameControl::Instance()->AccountManager);
    AdModManager::Hooks hooks = AdModManager::Screens;
    // A destructor does this because a failed ASSERT returns from the test early, and the
    // fixture's teardown still needs its root.
    ~Restore() {
      GameControl::Instance()->AccountManager = std::move(root);
      AdModManager::Screens = hooks;
    }
  } restore;
  int hookCalls = 0;
  AdModManager::Screens.VideoRewarded = [&](const std::vector<ItemData>&) { ++hookCalls; };
  GameControl& game = *GameControl::Instance();
  for (const char* route : {"SdkHandler.QueryAdMob", "SdkHandler.UpdateAdMob"}) {
    SCOPED_TRACE(route);
    // Each round needs its own root, since the round ends by destroying it.
    game.AccountManager = std::make_unique<::AccountManager>();
    auto holding = std::make_shared<HoldingHttpClient>();
    // The test shares ownership of the client, so the held callback outlives the root that asked.
    game.AccountManager->HttpManager->HttpClient = holding;
    int callbacks = 0;
    // The update goes through the rewarded handler, not a direct call, so that the handler's own
    // answer, which uses the account root, is covered too.
    if (std::string_view(route) == "SdkHandler.QueryAdMob")
      game.AccountManager->AdModManager->QueryAdMobData([&](const WWWError*, const AdMobData*) { ++callbacks; });
    else
      game.AccountManager->AdModManager->HandleRewardBasedVideoRewarded();
    ASSERT_EQ(holding->held.size(), 1u);
    EXPECT_EQ(holding->held.front().first, route);

    // The order is the point of the test: the login ends first, and only then does the answer
    // arrive.
    game.AccountManager.reset();
    const boost::json::object reply = boost::json::parse(R"({"Count":2,"Reward":[{"_StaticID":"50","Count":30}]})").as_object();
    // Without the WhileAlive guard this call would write to a manager that no longer exists.
    holding->held.front().second(nullptr, &reply);
    // Counts only in the query round; in the update round the hook count and the reward window are
    // the evidence.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(hookCalls, 0);
    EXPECT_FALSE(ExtraRewardUIControl::IsShow());
  }
}

TEST_F(AdModManagerTest, AnAdvertisingIdIsSentOnlyWhenItIsNew) {
  SdkManager& sdk = *GameControl::Instance()->SdkManager();
  Account().Info->SocialInfo = SocialInfo{};
  Account().Info->SocialInfo->GoogleAdsID = "held";
  int calls = 0;
  sdk.SaveGoogleAdsID("", [&](bool) { ++calls; });
  sdk.SaveGoogleAdsID("held", [&](bool) { ++calls; });
  // An empty or unchanged id is not even answered: the callback stays silent and nothing is sent.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(http->Routes("SdkHandler.SaveGoogleAdsID").empty());

  // Keeps the answers in order, so the accepted id and the refused one can be told apart.
  std::vector<bool> answers;
  sdk.SaveGoogleAdsID("new-id", [&](bool ok) { answers.push_back(ok); });
  Refuse("SdkHandler.SaveAppleIDFA", "E1");
  sdk.SaveAppleIDFA("idfa", [&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  const auto body = http->Last("SdkHandler.SaveGoogleAdsID");
  ASSERT_TRUE(body);
  EXPECT_EQ(body->at("GoogleAdsID").as_string(), "new-id");
  EXPECT_EQ(Account().Info->GoogleAdsID(), "held") << "the account copy is the server's to change";
}

TEST_F(AdModManagerTest, TheAdsObjectAsksForTheIdAndAThrowingPlatformOnlyLogs) {
  struct Throwing : engine::JavaClassFake {
    engine::JavaValue Call(std::string_view, const std::vector<engine::JavaValue>&) override {
      throw engine::JavaException("no play services");
    }
  };
  // Registered before the component is added, so that the component's own request meets the
  // throwing class.
  engine::JavaBridge::RegisterClass(std::string(MobileAdsControl::AdsIdClassName),
                                    [] { return std::make_shared<Throwing>(); });
  auto* control = engine::GameObject::Create("_MobileAds")->AddComponent<MobileAdsControl>();
  Frames(1);
  EXPECT_EQ(engine::JavaBridge::RecordsOf("queryAdsId").size(), 1u);
  // The exception must stay inside the component and not switch it off.
  EXPECT_TRUE(control->enabled());
  // An id that is delivered later is still sent on, even though the first request for it threw.
  control->OnGoogleAdsId("device-id");
  EXPECT_EQ(http->Routes("SdkHandler.SaveGoogleAdsID").size(), 1u);
}

}  // namespace
