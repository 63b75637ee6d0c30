#include "engine/platform/SocialNetworkSDK.h"

#include "engine/platform/SignInCredential.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace engine {
namespace {

class SocialNetworkSDKTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SocialNetworkSDK::Reset();
  }
  void TearDown() override {
    SocialNetworkSDK::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(SocialNetworkSDKTest, InitialisesInTheNextFrameAndLogsInOnlyOnceInitialised) {
  std::optional<SocialNetworkSDK::LoginResult> early;
  SocialNetworkSDK::LogInWithReadPermissions({"public_profile"}, [&](const auto& r) { early = r; });
  int completes = 0;
  SocialNetworkSDK::Init([&] { ++completes; }, nullptr);
  EXPECT_FALSE(SocialNetworkSDK::IsInitialized());
  rt().RunFrames(1, 0.1f);
  EXPECT_TRUE(SocialNetworkSDK::IsInitialized());
  EXPECT_EQ(completes, 1);
  ASSERT_TRUE(early);
  EXPECT_FALSE(early->Error.empty()) << "a log-in before the SDK is up fails";

  SocialNetworkSDK::LoginResult scripted;
  scripted.ResultDictionary = boost::json::object{{"user_id", "42"}};
  SocialNetworkSDK::ScriptLogin(scripted);
  std::optional<SocialNetworkSDK::LoginResult> login;
  SocialNetworkSDK::LogInWithReadPermissions({"public_profile"}, [&](const auto& r) { login = r; });
  EXPECT_FALSE(login) << "answers come in a later frame";
  rt().RunFrames(1, 0.1f);
  ASSERT_TRUE(login && login->ResultDictionary);
  EXPECT_EQ(login->ResultDictionary->at("user_id"), "42");
  EXPECT_EQ(SocialNetworkSDK::logins().size(), 2u);
}

// A log-in hands out an access token of the stand-in's own for its user,
// which the SDK keeps for the run until a log-out; a failed one changes none.
TEST_F(SocialNetworkSDKTest, ALogInHandsOutAnAccessTokenForItsUserThatTheSDKKeepsUntilLogOut) {
  SignInCredential::SetKey("the providers' key of the test");
  SocialNetworkSDK::Init(nullptr, nullptr);
  rt().RunFrames(1, 0.1f);
  SocialNetworkSDK::LoginResult scripted;
  scripted.ResultDictionary = boost::json::object{{"user_id", "42"}};
  SocialNetworkSDK::ScriptLogin(scripted);
  std::optional<SocialNetworkSDK::LoginResult> login;
  SocialNetworkSDK::LogInWithReadPermissions({"public_profile"}, [&](const auto& r) { login = r; });
  rt().RunFrames(1, 0.1f);
  ASSERT_TRUE(login);
  EXPECT_TRUE(SignInCredential::Verify("the providers' key of the test", login->AccessToken, "42",
                                       {SignInCredential::kFacebook}));
  EXPECT_FALSE(SignInCredential::Verify("the providers' key of the test", login->AccessToken, "43",
                                        {SignInCredential::kFacebook}));
  EXPECT_EQ(SocialNetworkSDK::CurrentAccessToken(), login->AccessToken);

  SocialNetworkSDK::ScriptLogin(SocialNetworkSDK::LoginResult{"denied"});
  SocialNetworkSDK::LogInWithReadPermissions({"public_profile"}, nullptr);
  rt().RunFrames(1, 0.1f);
  EXPECT_EQ(SocialNetworkSDK::CurrentAccessToken(), login->AccessToken);
  SocialNetworkSDK::LogOut();
  EXPECT_FALSE(SocialNetworkSDK::CurrentAccessToken());
  SignInCredential::Reset();
}

TEST_F(SocialNetworkSDKTest, AnSDKThatNeverInitialisesNeverAnswersItsInit) {
  SocialNetworkSDK::ScriptInitialises(false);
  int completes = 0;
  std::vector<bool> shown;
  SocialNetworkSDK::Init([&] { ++completes; }, [&](bool s) { shown.push_back(s); });
  rt().RunFrames(5, 0.1f);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(SocialNetworkSDK::IsInitialized());
  SocialNetworkSDK::ShowGame(false);
  EXPECT_EQ(shown, std::vector<bool>{false}) << "the visibility handler is kept from the first Init";
}

TEST_F(SocialNetworkSDKTest, QueriesAnswerWhatWasScriptedAndAnErrorOtherwise) {
  SocialNetworkSDK::GraphResult me;
  me.ResultDictionary = boost::json::object{{"id", "42"}, {"name", "Fay"}};
  SocialNetworkSDK::ScriptGraph("/me?fields=id,name", me);
  std::vector<SocialNetworkSDK::GraphResult> answers;
  SocialNetworkSDK::API("/me?fields=id,name", [&](const auto& r) { answers.push_back(r); });
  SocialNetworkSDK::API("/me/friends", [&](const auto& r) { answers.push_back(r); });
  rt().RunFrames(1, 0.1f);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[0].Error.empty());
  EXPECT_FALSE(answers[1].Error.empty());
  EXPECT_FALSE(answers[1].ResultDictionary);
}

}  // namespace
}  // namespace engine
