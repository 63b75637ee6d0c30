/*
 * Drives FBHelper against the SDK's scripted answers and checks what is stored, shown, logged and
 * called back. Each test scripts the SDK first, then starts a call and moves time on with Step,
 * because answers to logins and queries arrive in later frames. The fixture counts Login's
 * callbacks and collects KoreaLogin's answers in two vectors that share an index. Frames are a
 * tenth of a second, so frame counts stand for waiting times.
 */
#include "sdk/FBHelper.h"

#include "app/GameControl.h"
#include "engine/platform/Application.h"
#include "engine/platform/SignInCredential.h"
#include "engine/platform/SocialNetworkSDK.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/WallClock.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/EngineHelper.h"
#include "net/ConnectionUI.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

using SDK = engine::SocialNetworkSDK;

// Frames of a tenth of a second, with the device clock stepping along, so
// the game clock's deadlines and the game time's waits agree.
class FBHelperTest : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    Canvases();
    engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(1'700'000'000'000)));
    // The game has to exist before Instance, which adds the component to the game's object.
    game = Game();
    helper = FBHelper::Instance();
  }
  void TearDown() override {
    // The web client is set through a static call, so it is put back here to keep one test's fake
    // out of the next.
    EngineHelper::SetWebClient(nullptr);
    LoginTest::TearDown();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The device clock moves before the frame runs, so code in that frame already sees the new
      // time. Advancing only one of the two clocks would let deadlines and waits drift apart.
      engine::WallClock::Advance(std::chrono::milliseconds(100));
      rt().RunFrames(1, 0.1f);
    }
  }
  // Counts as one initialisation request, and the frame afterwards lets the answer arrive. Tests
  // that use it find the SDK up, so Login does not ask again.
  void Initialised() {
    SDK::Init({}, {});
    Step();
  }
  void Login() {
    game->StartCoroutine(helper->Login([this](const FriendDataList&) { ++friendCalls; }, [this] { ++idCalls; }));
  }
  void KoreaLogin() {
    game->StartCoroutine(helper->KoreaLogin([this](const std::optional<std::string>& inID,
                                                   const std::optional<std::string>& inName,
                                                   const std::optional<std::string>& inAccessToken) {
      korea.emplace_back(inID, inName);
      koreaTokens.push_back(inAccessToken);
    }));
  }
  // Gives the store values from an earlier login, so a test can tell a kept value from a replaced
  // one.
  static void Kept(const std::string& inID, const std::string& inName) {
    FBHelper::SetFBIDFromFBLogin(inID);
    FBHelper::SetFBNameFromFBLogin(inName);
  }
  // Builds a friend reply; without a next address it has no "paging" entry and is therefore the
  // last page.
  static SDK::GraphResult Page(boost::json::array inFriends, std::optional<std::string> inNext) {
    boost::json::object page{{"data", std::move(inFriends)}};
    if (inNext) page["paging"] = boost::json::object{{"next", *inNext}};
    SDK::GraphResult result;
    result.ResultDictionary = std::move(page);
    return result;
  }

  GameControl* game = nullptr;
  FBHelper* helper = nullptr;
  int idCalls = 0;
  int friendCalls = 0;
  std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> korea;
  std::vector<std::optional<std::string>> koreaTokens;
};

TEST_F(FBHelperTest, InstanceIsTheOneComponentOfTheApplicationObject) {
  EXPECT_EQ(helper->gameObject(), game->gameObject());
  EXPECT_EQ(FBHelper::Instance(), helper);
  EXPECT_EQ(game->gameObject()->GetComponents<FBHelper>().size(), 1u);
}

TEST_F(FBHelperTest, WithTheSDKUpLoginLogsInAtOnceAndKeepsTheIdBeforeAskingTheName) {
  Initialised();
  Kept("old", "Old");
  login_testing::ScriptFacebookUser("fb-42", "Fay");
  engine::testing::LogCapture log;
  Login();
  // No frame has run yet: starting the coroutine carries it straight to the login request when the
  // SDK is up.
  EXPECT_EQ(SDK::logins().size(), 1u) << "no poll, no wait";
  EXPECT_THAT(SDK::logins()[0], ElementsAre("public_profile"));
  EXPECT_EQ(SDK::initCount(), 1);

  // The first frame brings the login answer, which stores the id and sends the name query; the
  // second brings the name. Checking between them shows the order of the two.
  Step();
  ASSERT_THAT(SDK::queries(), ElementsAre("/me?fields=id,name"));
  EXPECT_EQ(FBHelper::FBIDFromFBLogin(), "fb-42") << "kept before the name query";
  EXPECT_EQ(FBHelper::FBNameFromFBLogin(), "Old");
  EXPECT_TRUE(ConnectionUI::IsShow()) << "while the name is asked for";
  EXPECT_EQ(idCalls, 0);

  Step();
  EXPECT_EQ(FBHelper::FBNameFromFBLogin(), "Fay");
  EXPECT_EQ(idCalls, 1);
  EXPECT_EQ(friendCalls, 0) << "the login itself fetches no friends";
  EXPECT_FALSE(ConnectionUI::IsShow());
  EXPECT_EQ(log.Count("fb-token-5ecret"), 0);
  EXPECT_EQ(log.Count("fb-42"), 0) << "ids are logged masked";
  EXPECT_EQ(log.Count("Fay"), 0);
}

TEST_F(FBHelperTest, ACancelledLoginWarnsAndKeepsWhatTheDeviceHad) {
  Initialised();
  Kept("old", "Old");
  // No user is scripted, so the login fails and both stored values must survive.
  Login();
  Step(2);
  EXPECT_EQ(BoxText(OpenBox()), "UI_Friend_FBFail");
  EXPECT_EQ(OpenBox()->TitleText->text, "UI_MsgBox_Msg");
  EXPECT_EQ(FBHelper::FBIDFromFBLogin(), "old");
  EXPECT_EQ(FBHelper::FBNameFromFBLogin(), "Old");
  EXPECT_EQ(idCalls, 0);
  EXPECT_FALSE(ConnectionUI::IsShow());
}

TEST_F(FBHelperTest, AProfileReplyWithoutADictionaryKeepsTheIdAndRunsTheIdCallbackOnce) {
  Initialised();
  Kept("old", "Old");
  login_testing::ScriptFacebookUser("fb-42", "Fay");
  // Scripted after the user, so that the name query answers with an error and no dictionary while
  // the login itself still succeeds.
  SDK::ScriptGraph(std::string(FBHelper::NameQuery), SDK::GraphResult{"server error", "", std::nullopt});
  Login();
  Step(3);
  EXPECT_EQ(FBHelper::FBIDFromFBLogin(), "fb-42");
  EXPECT_EQ(FBHelper::FBNameFromFBLogin(), "Old");
  EXPECT_EQ(idCalls, 1);
}

TEST_F(FBHelperTest, AnSDKThatNeverComesUpIsAskedFourTimesAndTheLoginGivesUpAfterAboutTenSeconds) {
  SDK::ScriptInitialises(false);
  Login();
  int frames = 0;
  // The cap of 200 frames, or 20 s, ends the loop if the callback never comes.
  while (idCalls == 0 && frames < 200) {
    Step();
    ++frames;
  }
  // Login's own request plus three retries.
  EXPECT_EQ(SDK::initCount(), 4);
  // 100 to 120 frames are 10 to 12 s, which leaves room for the half-second polls to fall after a
  // deadline.
  EXPECT_GE(frames, 100);
  EXPECT_LE(frames, 120);
  // Another 5 s show that the callback does not run again and no late login is sent.
  Step(50);
  EXPECT_EQ(idCalls, 1);
  EXPECT_TRUE(SDK::logins().empty());
  EXPECT_EQ(BoxText(OpenBox()), "UI_Friend_FBFail");
  EXPECT_FALSE(ConnectionUI::IsShow());
}

TEST_F(FBHelperTest, ALaterLoginTakesOverTheCallbackSlots) {
  Initialised();
  login_testing::ScriptFacebookUser("fb-42", "Fay");
  int first = 0;
  // This login is already sent when the second one replaces the slots. The first name reply then
  // runs the second callback and empties the slot, so the other reply finds nothing to run: 0 and
  // 1 calls.
  game->StartCoroutine(helper->Login(nullptr, [&] { ++first; }));
  Login();
  Step(4);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(idCalls, 1);
}

TEST_F(FBHelperTest, KoreaLoginAnswersTheUserWithItsAccessTokenAndKeepsNothing) {
  engine::SignInCredential::SetKey("the providers' key of the test");
  login_testing::ScriptFacebookUser("fb-42", "Fay");
  engine::testing::LogCapture log;
  KoreaLogin();
  // The SDK starts out down here, so the frames cover its start, the login and the name query.
  Step(5);
  ASSERT_EQ(korea.size(), 1u);
  EXPECT_EQ(korea[0].first, "fb-42");
  EXPECT_EQ(korea[0].second, "Fay");
  ASSERT_TRUE(koreaTokens[0]);
  // The token has to verify for the very id that was answered, not merely be present.
  EXPECT_TRUE(engine::SignInCredential::Verify("the providers' key of the test", *koreaTokens[0], "fb-42",
                                               {engine::SignInCredential::kFacebook}));
  EXPECT_EQ(log.Count(*koreaTokens[0]), 0) << "the token is never logged";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(FBHelper::FBIDKey));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(FBHelper::FBNameKey));
  EXPECT_FALSE(ConnectionUI::IsShow());
}

TEST_F(FBHelperTest, KoreaLoginFailsWithNonesAfterTenSecondsOfAnSDKThatNeverComesUp) {
  SDK::ScriptInitialises(false);
  KoreaLogin();
  // 95 frames are 9.5 s, just inside the 10 s wait; the next 15 bring it to 11 s, past the limit.
  Step(95);
  EXPECT_TRUE(korea.empty()) << "still waiting";
  Step(15);
  ASSERT_EQ(korea.size(), 1u);
  EXPECT_FALSE(korea[0].first);
  EXPECT_FALSE(korea[0].second);
  EXPECT_FALSE(koreaTokens[0]);
  EXPECT_EQ(BoxText(OpenBox()), "UI_Friend_FBFail");
}

TEST_F(FBHelperTest, KoreaLoginInTheEditorAnswersItsTestUserWithoutTheSDK) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
  KoreaLogin();
  // Checked without a single frame, since the editor's answer comes before the coroutine first
  // suspends.
  ASSERT_EQ(korea.size(), 1u);
  EXPECT_EQ(korea[0].first, "DI3327");
  EXPECT_EQ(korea[0].second, "AL0340B");
  EXPECT_EQ(SDK::initCount(), 0);
  EXPECT_FALSE(ConnectionUI::IsShow());
}

TEST_F(FBHelperTest, AnAppRequestReportsHowManyFriendsWereInvited) {
  struct Case {
    std::optional<std::vector<std::string>> to;
    int count;
  };
  // The second case is a cancelled request: it has no recipient list, and the callback must still
  // run, with 0.
  for (const Case& c : {Case{std::vector<std::string>{"a", "b", "c"}, 3}, Case{std::nullopt, 0}}) {
    SDK::ScriptAppRequest(SDK::AppRequestResult{"", !c.to, "{}", c.to});
    std::vector<int> counts;
    helper->InviteFriend([&](int n) { counts.push_back(n); });
    Step();
    EXPECT_THAT(counts, ElementsAre(c.count));
  }
  const SDK::AppRequest& sent = SDK::appRequests().back();
  EXPECT_EQ(sent.message, "UI_Friend_InviteMessage");
  EXPECT_THAT(sent.filters, ElementsAre("app_non_users"));
  EXPECT_TRUE(sent.to.empty());
  EXPECT_FALSE(sent.maxRecipients);
}

TEST_F(FBHelperTest, FriendPagesAreGatheredInOrderAndTheListCallbackRunsAfterTheLastOne) {
  const std::string next2 = "https://graph.facebook.com/v1/me/friends?after=2&access_token=t0k";
  const std::string next3 = "https://graph.facebook.com/v1/me/friends?after=3&access_token=t0k";
  SDK::ScriptGraph(next2, Page({boost::json::object{{"id", "f2"}, {"name", "Bo"}}}, next3));
  // The third page has no next address, so it is the one that lets the list callback run.
  SDK::ScriptGraph(next3, Page({boost::json::object{{"id", "f3"}, {"name", "Cy"}}}, std::nullopt));
  auto data = std::make_shared<::AccountData>();
  // The account already knows f2 under an old name and with a game-side id, which tells a reused
  // entry from a fresh one.
  FriendData known;
  known.AID = "a-2";
  known.FriendInfo = FriendInfo{"f2", "old name"};
  data->Friends.push_back(known);
  game->AccountManager->AccountData = data;
  std::vector<FriendDataList> lists;
  helper->LoadFriendCallback = [&](const FriendDataList& inList) { lists.push_back(inList); };
  engine::testing::LogCapture log;

  // The first page is handed in directly; the other two are fetched through the SDK by their
  // scripted addresses.
  helper->GetFriendCallback(Page({boost::json::object{{"id", "f1"}, {"name", "Al"}}}, next2));
  Step(3);
  ASSERT_EQ(lists.size(), 1u);
  std::vector<std::string> ids;
  for (const FriendData& entry : lists[0].Friends) ids.push_back(entry.FriendInfo->FBID);
  EXPECT_THAT(ids, ElementsAre("f1", "f2", "f3"));
  EXPECT_EQ(lists[0].Friends[1].AID, "a-2") << "a friend the account knows keeps its game side";
  // The account's own entry is renamed too, because the callback writes through a reference to it.
  EXPECT_EQ(data->Friends[0].FriendInfo->FBName, "Bo");
  EXPECT_EQ(log.Count("t0k"), 0) << "the page address carries the token";
}

TEST_F(FBHelperTest, AFriendPageLeadingOffTheGraphHostEndsTheList) {
  std::vector<std::size_t> lists;
  helper->LoadFriendCallback = [&](const FriendDataList& inList) { lists.push_back(inList.Friends.size()); };
  // Each address breaks the rule differently: no https, a host name that goes on past the expected
  // one, a user part before the host, and a scheme that is not a web address.
  for (const char* next : {"http://graph.facebook.com/next", "https://graph.facebook.com.evil.example/next",
                           "https://me@graph.facebook.com/next", "file:///etc/passwd"}) {
    helper->GetFriendCallback(Page({boost::json::object{{"id", "f1"}, {"name", "Al"}}}, std::string(next)));
    Step();
  }
  EXPECT_TRUE(SDK::queries().empty());
  // The helper keeps its list between calls, so each refused page adds one friend to those before:
  // 1, 2, 3, 4.
  EXPECT_THAT(lists, ElementsAre(1u, 2u, 3u, 4u));
}

// Records each address and answers Get at once with a 404, so a test sees both the request and how
// its failure is handled.
class FakeWeb : public EngineHelper::WebClient {
 public:
  std::vector<std::string> asked;
  void Get(const std::string& url, std::function<void(EngineHelper::WebResponse)> done) override {
    asked.push_back(url);
    done(EngineHelper::WebResponse{false, 404, "", "not found"});
  }
  EngineHelper::WebResponse GetBlocking(const std::string& url) override {
    asked.push_back(url);
    return {};
  }
};

TEST_F(FBHelperTest, AFailedPictureDownloadHandsBackTheBlankTexture) {
  auto web = std::make_shared<FakeWeb>();
  EngineHelper::SetWebClient(web);
  std::shared_ptr<engine::Texture2D> picture;
  // The id contains slashes on purpose: they must arrive encoded, so that the whole id stays one
  // path segment.
  game->StartCoroutine(helper->LoadFBPicture("10/../me", [&](std::shared_ptr<engine::Texture2D> t) { picture = t; }));
  Step(2);
  ASSERT_NE(picture, nullptr);
  // The blank texture has the 200 x 200 size that LoadFBPicture passes to the loader.
  EXPECT_EQ(picture->width(), 200);
  EXPECT_EQ(picture->height(), 200);
  EXPECT_THAT(web->asked, ElementsAre("https://graph.facebook.com/10%2F..%2Fme/picture?type=large"));
}

TEST_F(FBHelperTest, TheSDKsOwnScreenPausesTheGameAndAResumeWakesTheSDK) {
  SDK::ScriptInitialises(false);
  helper->Init();
  // Works although the SDK is not up, because the visibility handler was handed over with the Init
  // request.
  SDK::ShowGame(false);
  EXPECT_TRUE(GameControl::IsPauseGame());
  SDK::ShowGame(true);
  EXPECT_FALSE(GameControl::IsPauseGame());

  rt().SendApplicationPause(false);
  EXPECT_EQ(SDK::initCount(), 2) << "not up yet: asked again";
  SDK::ScriptInitialises(true);
  rt().SendApplicationPause(false);
  Step();
  EXPECT_TRUE(SDK::IsInitialized());
  // The SDK is up by now, so this resume only activates the app and does not initialise again.
  rt().SendApplicationPause(false);
  EXPECT_EQ(SDK::activateAppCount(), 2) << "the resumed init's own answer, then the resume itself";
}

}  // namespace
