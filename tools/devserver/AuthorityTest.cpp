/*
 * Runs the game routes on a real loopback server and checks which account a request may read or
 * change. Login gives a Device, and Signed puts that device's account id and session into later
 * requests, so a test forges a request simply by writing the pair by hand. Post sends the request
 * and cuts the server time from the reply, which lets tests compare whole replies as text;
 * PostJson parses that same reply. Accounts live in the fixture's server, so within one test an
 * earlier login can end the session a later step relies on.
 */
#include "Authority.h"
#include "DevServer.h"
#include "GameRoutes.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <utility>

namespace devserver {
namespace {

// Shared by the server's verifier in SetUp and by Credential: the two must agree, or the
// credentials meant to be accepted would be refused.
constexpr const char* kKey = "a key of the providers' stand-ins";

// The game routes on a loopback port, with "Gm" the one GM by name and the
// providers' stand-ins signing with kKey; requests are posted as the client
// posts them.
class AuthorityTest : public ::testing::Test {
 protected:
  // The GM name goes in before the options are moved into the routes, and the routes are
  // registered before the server starts. Port 0 takes a free port, which the client then learns
  // from server.port().
  void SetUp() override {
    GameRoutesOptions options;
    options.gmAccounts = std::make_shared<GmAccounts>();
    options.gmAccounts->AddName("Gm");
    options.signIn = SignInVerifier(kKey);
    RegisterGameRoutes(server, std::move(options));
    ASSERT_GT(server.Start(0), 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
  }

  // The reply's body: a JSON object, or an error text "ID_message".
  std::string Post(const std::string& inRoute, const boost::json::object& inData) {
    // The route travels inside the body beside its data, so each request goes to the same path.
    const std::string body = boost::json::serialize(boost::json::object{{"data", inData}, {"route", inRoute}});
    httplib::Result result = client->Post(DevServer::kDefaultPath, body, "application/json");
    if (!result) return "no answer";
    // Every answer object opens with the server time; the rest is the route's.
    std::string answer = result->body;
    if (answer.rfind("{\"Utc\":", 0) == 0) {
      // The digits start at index 7, just past the prefix. {"Utc":1700000000,"HeadPic":"9"} has
      // end at 17, on the comma, so 17 characters go and {"HeadPic":"9"} is left. With the time
      // alone, end is on the brace, 16 characters go and {} is left.
      const std::size_t end = answer.find_first_not_of("0123456789", 7);
      answer.erase(1, end - 1 + (end < answer.size() && answer[end] == ',' ? 1 : 0));
    }
    return answer;
  }
  // An error text fails the test here, but the call still returns, with an empty object: gtest's
  // ASSERT macros cannot be used in a function that returns a value.
  boost::json::object PostJson(const std::string& inRoute, const boost::json::object& inData) {
    const std::string reply = Post(inRoute, inData);
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(reply, ec);
    EXPECT_TRUE(!ec && parsed.is_object()) << inRoute << " -> " << reply;
    return !ec && parsed.is_object() ? parsed.as_object() : boost::json::object{};
  }

  // One signed-in device: the account id and the session its login gave.
  struct Device {
    std::string aid;
    std::string session;
    // Compared between two logins of one provider's user, to show that both reached the same
    // account.
    std::string cuid;
  };
  // NSession asks for a new session, which ends the account's earlier one: a Device obtained
  // before this call for the same account is stale afterwards.
  Device Login(boost::json::object inData) {
    inData["NSession"] = 1;
    const boost::json::object reply = PostJson("AccountHandler.Login", inData);
    // A missing or non-text member reads as empty, so a refused login shows up as a Device with an
    // empty aid.
    auto text = [&](const char* key) {
      const boost::json::value* value = reply.if_contains(key);
      return value && value->is_string() ? std::string(value->get_string()) : std::string();
    };
    return {text("AID"), text("SessionID"), text("CUID")};
  }
  // A login with no id at all makes a fresh account. The name matters for rights: "Gm" is the one
  // SetUp lists as a GM. A leading brace tells an answer object from an error text.
  Device NewPlayer(const std::string& inName) {
    Device device = Login({});
    EXPECT_EQ(Post("AccountHandler.SetName", Signed(device, {{"Name", inName}})).front(), '{');
    return device;
  }
  // Overwrites an AID or SessionID already in the data, so requests with a mismatched pair are
  // built without it.
  static boost::json::object Signed(const Device& inDevice, boost::json::object inData) {
    inData["AID"] = inDevice.aid;
    inData["SessionID"] = inDevice.session;
    return inData;
  }
  // The account as its own device reads it again.
  boost::json::object Info(const Device& inDevice) {
    // Leaves NSession out, so the device's session stays valid and a test may call Info between
    // two signed requests.
    boost::json::object account = PostJson("AccountHandler.Login", Signed(inDevice, {}));
    return account["Info"].is_object() ? account["Info"].as_object() : boost::json::object{};
  }

  // Signs with the server's own key, which leaves the issuer and the user to decide whether a
  // credential fits a login.
  static std::string Credential(const char* inIssuer, const std::string& inUser) {
    return SignInVerifier(kKey).Sign(inIssuer, inUser, "0123456789abcdef0123456789abcdef");
  }

  // Declared before the client, so the client is destroyed first, while the server still exists.
  DevServer server;
  std::unique_ptr<httplib::Client> client;
};

// Checks the start of the reply alone; the message after the underscore is free to change.
bool IsSessionError(const std::string& inReply) { return inReply.rfind("SessionError_", 0) == 0; }

TEST_F(AuthorityTest, ARequestCarryingAnotherAccountsSessionIsRefusedAndChangesNothing) {
  const Device ann = NewPlayer("Ann");
  const Device bo = NewPlayer("Bo");
  // Copied into a string because Info returns a temporary, and as_string refers into it.
  const std::string annPic = std::string(Info(ann)["HeadPic"].as_string());
  const std::string boPic = std::string(Info(bo)["HeadPic"].as_string());

  // Bo's device names Ann's account with its own session, with none, and
  // with a made-up one.
  for (const std::string& session : {bo.session, std::string(), std::string(32, 'a')}) {
    const std::string reply =
        Post("AccountHandler.SetHeadPic", {{"AID", ann.aid}, {"SessionID", session}, {"HeadPic", "9"}});
    EXPECT_TRUE(IsSessionError(reply)) << "session '" << session << "' -> " << reply;
  }
  EXPECT_TRUE(IsSessionError(Post("AccountHandler.Login", {{"AID", ann.aid}, {"SessionID", bo.session}})))
      << "reading another's account is refused too";
  // A refusal text alone would not prove that nothing was written, so both accounts are read back.
  EXPECT_EQ(Info(ann)["HeadPic"].as_string(), annPic);
  EXPECT_EQ(Info(bo)["HeadPic"].as_string(), boPic);

  // The same change with Ann's own session succeeds, which shows that the refusals above came from
  // the session and not from the route or the value.
  EXPECT_EQ(Post("AccountHandler.SetHeadPic", Signed(ann, {{"HeadPic", "9"}})), R"({"HeadPic":"9"})");
  EXPECT_EQ(Info(ann)["HeadPic"].as_string(), "9");
  EXPECT_EQ(Info(bo)["HeadPic"].as_string(), boPic);
}

TEST_F(AuthorityTest, ASecondLoginEndsTheAccountsEarlierSession) {
  const Device first = NewPlayer("Ann");
  // Names the account without a session; Login adds NSession, so this counts as a new login and
  // not as a use of the old session.
  const Device second = Login({{"AID", first.aid}});
  ASSERT_EQ(second.aid, first.aid);
  ASSERT_NE(second.session, first.session);

  const std::string stale = Post("AccountHandler.SetHeadPic", Signed(first, {{"HeadPic", "7"}}));
  EXPECT_TRUE(IsSessionError(stale)) << stale;
  // Info keeps the second session alive, so the next request can still use it.
  EXPECT_NE(Info(second)["HeadPic"].as_string(), "7");
  EXPECT_EQ(Post("AccountHandler.SetHeadPic", Signed(second, {{"HeadPic", "7"}})), R"({"HeadPic":"7"})");

  // Leaving ends the session as well.
  EXPECT_EQ(Post("AccountHandler.RemoveSession", Signed(second, {})), "{}");
  // This session was accepted two requests earlier, so the refusal can be put down to
  // RemoveSession.
  EXPECT_TRUE(IsSessionError(Post("AccountHandler.SetHeadPic", Signed(second, {{"HeadPic", "8"}}))));
}

TEST_F(AuthorityTest, GmRightsFollowTheSessionsAccountNotTheNamedOne) {
  const Device gm = NewPlayer("Gm");
  const Device player = NewPlayer("Player");
  // The balances are read first because the checks below compare against them and assume no
  // starting amount.
  const std::int64_t gmMoney = Info(gm)["Money"].as_int64();
  const std::int64_t playerMoney = Info(player)["Money"].as_int64();

  const std::string borrowed =
      Post("AccountHandler.GMAddMoney", {{"AID", gm.aid}, {"SessionID", player.session}, {"Money", 500}});
  EXPECT_TRUE(IsSessionError(borrowed)) << borrowed;
  // A different error from the one above: this session is valid for its account, but the account
  // lacks the right.
  EXPECT_EQ(Post("AccountHandler.GMAddMoney", Signed(player, {{"Money", 500}})).rfind("Version Disable_", 0), 0u)
      << "the player's own session is no GM's";
  EXPECT_EQ(Info(gm)["Money"].as_int64(), gmMoney);
  EXPECT_EQ(Info(player)["Money"].as_int64(), playerMoney);

  // The expected text is built from the balance read earlier: with 1000 at the start, the reply
  // must be {"Money":1500}.
  EXPECT_EQ(Post("AccountHandler.GMAddMoney", Signed(gm, {{"Money", 500}})),
            R"({"Money":)" + std::to_string(gmMoney + 500) + "}");
  EXPECT_EQ(Info(player)["Money"].as_int64(), playerMoney);
}

TEST_F(AuthorityTest, OnlyTheRoutesBeforeASessionAnswerWithoutOne) {
  // Empty data is posted to each route. The check rules out a session error and nothing more, so a
  // route may still answer with another error.
  for (const char* route : {"AccountHandler.LoginBulletin", "AccountHandler.ServerStatus", "AccountHandler.GetDBList",
                            "AccountHandler.LoginLog", "ServerSettingsHandler.GamePatchList", "SdkHandler.QuerySdkKey",
                            "SdkHandler.QueryAdMobServerData"})
    EXPECT_FALSE(IsSessionError(Post(route, {}))) << route;
  // Login is in this list because the data here lacks NSession, so it is treated as a request on
  // an existing session.
  for (const char* route : {"AccountHandler.Login", "StageHandler.EndGame", "GMHandler.AddItem", "MailHandler.QueryMail"})
    EXPECT_TRUE(IsSessionError(Post(route, {}))) << route;
}

// A provider's user signs in by its credential: refused without one or
// with one issued for another user or by another provider, and found again
// from a second device once proven.
TEST_F(AuthorityTest, AProvidersUserSignsInByItsCredentialIntoTheAccountOfItsFirstLogin) {
  // The two keys name the login's members for the id and the credential; wrongIssuer is a provider
  // whose credential must not open that kind of id.
  struct Case {
    const char* idKey;
    const char* tokenKey;
    const char* issuer;
    const char* wrongIssuer;
  };
  // A GoogleID is accepted from two issuers, "google" and "games", hence two cases with the same
  // keys.
  for (const Case& c : {Case{"GoogleID", "GoogleToken", "google", "facebook"},
                        Case{"GoogleID", "GoogleToken", "games", "facebook"},
                        Case{"FBID", "FBToken", "facebook", "google"}}) {
    SCOPED_TRACE(c.issuer);
    // The issuer is part of the user's id because the cases share one server: with a common id,
    // the second Google case would find the first one's account.
    const std::string user = std::string("user-of-") + c.issuer;
    // Four ways to fail: no credential, one for another user, one from the wrong provider, and one
    // signed with a different key.
    for (const boost::json::object& forged :
         {boost::json::object{{c.idKey, user}},
          boost::json::object{{c.idKey, user}, {c.tokenKey, Credential(c.issuer, "someone-else")}},
          boost::json::object{{c.idKey, user}, {c.tokenKey, Credential(c.wrongIssuer, user)}},
          boost::json::object{{c.idKey, user}, {c.tokenKey, SignInVerifier("another key entirely").Sign(
                                                                c.issuer, user, "0123456789abcdef0123456789abcdef")}}}) {
      boost::json::object login = forged;
      // With a new session asked for, the refusal must come from the credential, as LoginError_
      // and not SessionError_.
      login["NSession"] = 1;
      const std::string reply = Post("AccountHandler.Login", login);
      EXPECT_EQ(reply.rfind("LoginError_", 0), 0u) << boost::json::serialize(forged) << " -> " << reply;
    }

    const boost::json::object proven{{c.idKey, user}, {c.tokenKey, Credential(c.issuer, user)}, {"FBName", "Fay"}};
    const Device first = Login(proven);
    ASSERT_FALSE(first.aid.empty());
    const Device second = Login(proven);
    // The same data is sent twice: the first login makes the account and the second must find it.
    EXPECT_EQ(second.aid, first.aid);
    EXPECT_EQ(second.cuid, first.cuid);
    EXPECT_TRUE(IsSessionError(Post("AccountHandler.SetHeadPic", Signed(first, {{"HeadPic", "3"}}))))
        << "the second device's login ends the first's session";
  }
}

TEST_F(AuthorityTest, BindingTakesAProvidersIdOnlyWithItsCredentialAndOnlyOnce) {
  const Device ann = NewPlayer("Ann");
  const Device bo = NewPlayer("Bo");
  EXPECT_EQ(Post("AccountHandler.BindGoogleID", Signed(ann, {{"GoogleID", "g-ann"}})).rfind("BindError_", 0), 0u);
  // The credential is genuine but was issued for f-bo, so it does not prove f-ann.
  EXPECT_EQ(Post("AccountHandler.BindFBID", Signed(ann, {{"FBID", "f-ann"}, {"FBToken", Credential("facebook", "f-bo")}}))
                .rfind("BindError_", 0),
            0u);

  EXPECT_EQ(Post("AccountHandler.BindGoogleID",
                 Signed(ann, {{"GoogleID", "g-ann"}, {"GoogleToken", Credential("google", "g-ann")}})),
            "{}");
  // Bo's credential is valid here, so the refusal rests on the id already being Ann's.
  EXPECT_EQ(Post("AccountHandler.BindGoogleID",
                 Signed(bo, {{"GoogleID", "g-ann"}, {"GoogleToken", Credential("google", "g-ann")}}))
                .rfind("BindError_", 0),
            0u)
      << "an id bound to another account stays there";
  // Signing in by the bound id reaches Ann's account, which proves that the bind was stored.
  EXPECT_EQ(Login({{"GoogleID", "g-ann"}, {"GoogleToken", Credential("google", "g-ann")}}).aid, ann.aid);

  const boost::json::object fb{{"FBID", "f-bo"}, {"FBToken", Credential("facebook", "f-bo")}};
  ASSERT_EQ(PostJson("AccountHandler.BindFBID", Signed(bo, fb))["Accounts"].as_array().size(), 1u);
  // The Google login above began a new session of Ann's.
  const Device annAgain = Login({{"AID", ann.aid}});
  const boost::json::array both = PostJson("AccountHandler.BindFBID", Signed(annAgain, fb))["Accounts"].as_array();
  ASSERT_EQ(both.size(), 2u) << "a Facebook id bound to another account lists both to choose from";
  // The asking account comes first in the list and the account that holds the id second.
  EXPECT_EQ(both[1].as_object().at("_id").as_string(), bo.aid);
  EXPECT_FALSE(both[1].as_object().contains("SocialInfo") || both[1].as_object().contains("FreeGold"))
      << "the other account as other players see it";
  // Listing both accounts moved nothing: the Facebook id still opens Bo's.
  EXPECT_EQ(Login(fb).aid, bo.aid);
}

// The first check is the control: the credential passes with the right key, user and issuer. Each
// later check changes one thing: no key, an empty user, or a credential one character short.
TEST(SignInVerifier, WithoutAKeyNothingVerifies) {
  const std::string credential = SignInVerifier(kKey).Sign("google", "g-1", "0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(SignInVerifier(kKey).Verify(credential, "g-1", {"google"}));
  EXPECT_FALSE(SignInVerifier().Verify(credential, "g-1", {"google"}));
  EXPECT_FALSE(SignInVerifier(kKey).Verify(credential, "", {"google"}));
  EXPECT_FALSE(SignInVerifier(kKey).Verify(credential.substr(0, credential.size() - 1), "g-1", {"google"}));
}

}  // namespace
}  // namespace devserver
