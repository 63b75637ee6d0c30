/*
 * Runs the game routes on a real loopback server and checks who may act for an account: by
 * session, login secret, provider credential or GM right. The fixture starts a fresh server for
 * each test, and its helpers log devices in, sign requests with the account id and session, and
 * return replies without their time stamp so that they can be compared as exact text. Most tests
 * pair a refusal with a request that succeeds or a record read back, so a refusal that still
 * changed something would show. Order matters throughout, because a login that asks for a session
 * ends the account's earlier one. Two small suites check the credential window and the used nonces
 * directly, with fixed times and no server.
 */
#include "rules/Authority.h"
#include "hosts/DevServer.h"
#include "world/GameClock.h"
#include "routes/GameRoutes.h"
#include "engine/platform/SignInCredential.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <utility>

namespace devserver {
namespace {

// The server under test verifies with this key and Credential signs with it by default. A test
// that wants a bad signature passes another key instead.
constexpr const char* kKey = "a key of the providers' stand-ins";

// The game routes on a loopback port, with "Gm" the one GM by name and the
// providers' stand-ins signing with kKey; requests are posted as the client
// posts them.
class AuthorityTest : public ::testing::Test {
 protected:
  // Registers the routes before the server starts listening. Port 0 lets the system choose a free
  // port, so the client must ask the server for the one it got. The options are moved away, so
  // everything has to be set in them first.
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
    // The envelope a request travels in: the route by name beside its data, all posted to one
    // path.
    const std::string body = boost::json::serialize(boost::json::object{{"data", inData}, {"route", inRoute}});
    httplib::Result result = client->Post(DevServer::kDefaultPath, body, "application/json");
    // A transport failure becomes plain text that is neither JSON nor an "ID_message", so PostJson
    // and the exact comparisons fail on it with a readable value.
    if (!result) return "no answer";
    // Every answer object opens with the server time; the rest is the route's.
    std::string answer = result->body;
    // The opening {"Utc": is 7 characters long, so the digits start at index 7. For
    // {"Utc":1700,"HeadPic":"9"} end is 11, the comma; erasing 11 characters from index 1 leaves
    // {"HeadPic":"9"}. With the time alone there is no comma to take, and {} is left. Without this
    // step no exact comparison could hold, as the time changes.
    if (answer.rfind("{\"Utc\":", 0) == 0) {
      const std::size_t end = answer.find_first_not_of("0123456789", 7);
      answer.erase(1, end - 1 + (end < answer.size() && answer[end] == ',' ? 1 : 0));
    }
    // An error text does not start with the time and comes back unchanged, which the prefix checks
    // rely on.
    return answer;
  }
  // An error text or broken JSON fails the test here without stopping it; the caller goes on with
  // an empty object, so its lookups find nothing.
  boost::json::object PostJson(const std::string& inRoute, const boost::json::object& inData) {
    const std::string reply = Post(inRoute, inData);
    boost::system::error_code ec;
    boost::json::value parsed = boost::json::parse(reply, ec);
    EXPECT_TRUE(!ec && parsed.is_object()) << inRoute << " -> " << reply;
    return !ec && parsed.is_object() ? parsed.as_object() : boost::json::object{};
  }

  // One signed-in device: the account id, the session its login gave and
  // the login secret it was given, if any.
  struct Device {
    // Public to other players, so it proves nothing by itself.
    std::string aid;
    // Live only until the account's next login that asks for a session, or until RemoveSession.
    std::string session;
    std::string cuid;
    // Empty in a reply to a login that was itself proven by a secret.
    std::string secret;
  };
  // NSession makes this a login that begins a session, and so one that ends the account's earlier
  // session. The data is taken by value because the flag is added to it.
  Device Login(boost::json::object inData) {
    inData["NSession"] = 1;
    const boost::json::object reply = PostJson("AccountHandler.Login", inData);
    auto text = [&](const char* key) {
      const boost::json::value* value = reply.if_contains(key);
      return value && value->is_string() ? std::string(value->get_string()) : std::string();
    };
    // The values fill Device by position, so their order must follow its fields. A key that is
    // missing or not a string gives an empty text.
    return {text("AID"), text("SessionID"), text("CUID"), text("LoginSecret")};
  }
  // The device's next start: the account it saved and its secret.
  Device LoginAgain(const Device& inDevice) {
    Device again = Login({{"AID", inDevice.aid}, {"LoginSecret", inDevice.secret}});
    // A login by its secret returns no new one, so the old secret is carried over; otherwise the
    // returned Device could not log in a second time.
    if (again.secret.empty()) again.secret = inDevice.secret;
    return again;
  }
  // A login that names nothing makes a new account. Setting the name also uses its session, which
  // tells the server that the secret arrived, so the account counts as held afterwards. The name
  // "Gm" makes the account a GM, as SetUp registered it.
  Device NewPlayer(const std::string& inName) {
    Device device = Login({});
    // Success is a JSON object and an error is "ID_message", so the first character tells them
    // apart.
    EXPECT_EQ(Post("AccountHandler.SetName", Signed(device, {{"Name", inName}})).front(), '{');
    return device;
  }
  // Overwrites any AID and SessionID already in the data. Tests that mix one account's id with
  // another's session therefore write both keys by hand.
  static boost::json::object Signed(const Device& inDevice, boost::json::object inData) {
    inData["AID"] = inDevice.aid;
    inData["SessionID"] = inDevice.session;
    return inData;
  }
  // The account as its own device reads it again.
  boost::json::object Info(const Device& inDevice) {
    // Without NSession the login only reads the account and leaves its session alive, so this may
    // be called between any two steps. It passes the session gate like other routes and needs a
    // live session.
    boost::json::object account = PostJson("AccountHandler.Login", Signed(inDevice, {}));
    return account["Info"].is_object() ? account["Info"].as_object() : boost::json::object{};
  }

  // Credentials are stamped in plain seconds since the epoch, so the game clock's offset is taken
  // off again.
  static std::int64_t Now() { return GameNow() - kGameClockOffset; }
  // A fresh credential, issued that many seconds ago.
  static std::string Credential(const char* inIssuer, const std::string& inUser, std::int64_t inAge = 0,
                                const char* inKey = kKey) {
    // Each call draws its own nonce, so two credentials for the same user are two different ones
    // and both can be taken. A negative age puts the issue time ahead of the clock.
    return SignInVerifier(inKey).Sign(inIssuer, inUser, Now() - inAge, engine::SignInCredential::RandomHex(16));
  }

  // Declared before the client, so the client is destroyed first and its connection is gone when
  // the server goes down.
  DevServer server;
  std::unique_ptr<httplib::Client> client;
};

// The underscore ends the id in an error text, so a longer id with the same beginning does not
// match.
bool IsSessionError(const std::string& inReply) { return inReply.rfind("SessionError_", 0) == 0; }

TEST_F(AuthorityTest, ARequestCarryingAnotherAccountsSessionIsRefusedAndChangesNothing) {
  const Device ann = NewPlayer("Ann");
  const Device bo = NewPlayer("Bo");
  // Copied into a string because Info returns a temporary object.
  const std::string annPic = std::string(Info(ann)["HeadPic"].as_string());
  const std::string boPic = std::string(Info(bo)["HeadPic"].as_string());

  // Bo's device names Ann's account with its own session, with none, and
  // with a made-up one.
  for (const std::string& session : {bo.session, std::string(), std::string(32, 'a')}) {
    // All three sessions must get the same refusal: one that is live but belongs to Bo, an empty
    // one, and one of plausible length that was not issued.
    const std::string reply =
        Post("AccountHandler.SetHeadPic", {{"AID", ann.aid}, {"SessionID", session}, {"HeadPic", "9"}});
    EXPECT_TRUE(IsSessionError(reply)) << "session '" << session << "' -> " << reply;
  }
  // A login without NSession hands out the account's data, so it has to be gated like a write.
  EXPECT_TRUE(IsSessionError(Post("AccountHandler.Login", {{"AID", ann.aid}, {"SessionID", bo.session}})))
      << "reading another's account is refused too";
  EXPECT_EQ(Info(ann)["HeadPic"].as_string(), annPic);
  EXPECT_EQ(Info(bo)["HeadPic"].as_string(), boPic);

  // The same route and value with Ann's own session succeed, which shows that the refusals above
  // came from the session and not from the request.
  EXPECT_EQ(Post("AccountHandler.SetHeadPic", Signed(ann, {{"HeadPic", "9"}})), R"({"HeadPic":"9"})");
  EXPECT_EQ(Info(ann)["HeadPic"].as_string(), "9");
  EXPECT_EQ(Info(bo)["HeadPic"].as_string(), boPic);
}

TEST_F(AuthorityTest, ASecondLoginEndsTheAccountsEarlierSession) {
  const Device first = NewPlayer("Ann");
  // Fatal, because LoginAgain below can prove the account only with this secret.
  ASSERT_EQ(first.secret.size(), 64u) << "a new account comes with its login secret";
  const Device second = LoginAgain(first);
  ASSERT_EQ(second.aid, first.aid);
  ASSERT_NE(second.session, first.session);

  // Sent with the first device's session after the second login, so the id is right and only the
  // session is out of date.
  const std::string stale = Post("AccountHandler.SetHeadPic", Signed(first, {{"HeadPic", "7"}}));
  EXPECT_TRUE(IsSessionError(stale)) << stale;
  // Read through the second session, as the first can no longer read anything.
  EXPECT_NE(Info(second)["HeadPic"].as_string(), "7");
  EXPECT_EQ(Post("AccountHandler.SetHeadPic", Signed(second, {{"HeadPic", "7"}})), R"({"HeadPic":"7"})");

  // Leaving ends the session as well.
  EXPECT_EQ(Post("AccountHandler.RemoveSession", Signed(second, {})), "{}");
  // The session that worked a moment ago is refused once it has been removed.
  EXPECT_TRUE(IsSessionError(Post("AccountHandler.SetHeadPic", Signed(second, {{"HeadPic", "8"}}))));
}

// The login route's own refusal of a proof. SessionError comes from the gate in front of the
// routes, so the two prefixes tell which check answered.
bool IsLoginError(const std::string& inReply) { return inReply.rfind("LoginError_", 0) == 0; }

// The account ids are public (chat lines, friend lists, guild members): an
// id proves nothing. Whatever a login names beside it, without the
// account's own secret or a credential of a user bound to it, it gets no
// session, binds nothing, and the owner plays on. GM accounts are no
// exception.
TEST_F(AuthorityTest, ALoginNamingAnAccountWithoutItsProofGetsNoSessionAndChangesNothing) {
  // Ann gets a device id so that the cases below can offer the real one. Setting her name next
  // uses the session, which marks her secret as received and closes the way in by device id.
  const Device ann = Login({{"DeviceID", "ann-phone"}});
  ASSERT_EQ(Post("AccountHandler.SetName", Signed(ann, {{"Name", "Ann"}})).front(), '{');
  const Device gm = NewPlayer("Gm");
  const Device bo = NewPlayer("Bo");
  for (const Device* owner : {&ann, &gm}) {
    SCOPED_TRACE(owner == &gm ? "a GM" : "a player");
    const std::string pic = std::string(Info(*owner)["HeadPic"].as_string());
    struct Case {
      const char* what;
      boost::json::object login;
    };
    // Built anew for each owner. The Google case therefore carries a fresh nonce in both rounds
    // and is refused for being bound to nobody, not for being used twice.
    const Case cases[] = {
        {"the id alone", {{"AID", owner->aid}}},
        {"a made-up secret", {{"AID", owner->aid}, {"LoginSecret", std::string(64, 'a')}}},
        {"another account's secret", {{"AID", owner->aid}, {"LoginSecret", bo.secret}}},
        {"the owner's device id", {{"AID", owner->aid}, {"DeviceID", "ann-phone"}}},
        {"a proven user bound to nobody", {{"AID", owner->aid}, {"GoogleID", "g-mal"}, {"GoogleToken", Credential("google", "g-mal")}}},
    };
    for (const Case& c : cases) {
      // NSession takes the request past the session gate to the login's own check; without it the
      // answer would be SessionError, and the proof would not be tested.
      boost::json::object login = c.login;
      login["NSession"] = 1;
      const std::string reply = Post("AccountHandler.Login", login);
      EXPECT_TRUE(IsLoginError(reply)) << c.what << " -> " << reply;
      // The refusal must not give away the owner's live session id either.
      EXPECT_EQ(reply.find(owner->session), std::string::npos) << c.what;
    }
    // Writes the picture the account already has, so it proves that the session is alive while
    // leaving the record as it was.
    EXPECT_EQ(Post("AccountHandler.SetHeadPic", Signed(*owner, {{"HeadPic", pic}})), R"({"HeadPic":")" + pic + "\"}")
        << "the owner's session lives on";
  }
  EXPECT_EQ(Post("AccountHandler.GMAddMoney", Signed(gm, {{"Money", 1}})).front(), '{') << "and keeps its GM rights";
  // Had one of the refused logins bound this user, signing in with it now would open Ann's or the
  // GM's account.
  const Device mallory = Login({{"GoogleID", "g-mal"}, {"GoogleToken", Credential("google", "g-mal")}});
  EXPECT_NE(mallory.aid, ann.aid) << "the refused login bound the Google user to nothing";
  EXPECT_NE(mallory.aid, gm.aid);
}

// Each credential signs in once, shortly after its issue; a publisher's
// token is checked as the providers' are.
TEST_F(AuthorityTest, ACredentialIsTakenOnceAndOnlyWithinItsWindowAndAPublishersTokenMustVerify) {
  // Kept in a variable so that the very same token can be sent again below.
  const std::string token = Credential("taskel", "pub-1");
  const Device first = Login({{"TaskelID", "pub-1"}, {"Token", token}});
  ASSERT_FALSE(first.aid.empty());
  EXPECT_EQ(Login({{"TaskelID", "pub-1"}, {"Token", Credential("taskel", "pub-1")}}).aid, first.aid)
      << "a fresh token finds the publisher's user again";
  // The login just above ended the first session, so a new one is taken here. It is the session
  // that the refused logins must leave alive.
  const Device live = LoginAgain(first);

  struct Case {
    const char* what;
    boost::json::object login;
  };
  // Used once successfully here, so that its second use below is refused for the repetition alone.
  const std::string google = Credential("google", "g-1");
  ASSERT_FALSE(Login({{"GoogleID", "g-1"}, {"GoogleToken", google}}).aid.empty());
  // Each case spoils one thing about the proof. With a window of 300 seconds the late token is 301
  // seconds old; with a skew of 60 the early one is issued 120 seconds ahead, far enough that a
  // slow test run does not bring it back into range.
  const Case cases[] = {
      {"a publisher's token used a second time", {{"TaskelID", "pub-1"}, {"Token", token}}},
      {"a Google credential used a second time", {{"GoogleID", "g-1"}, {"GoogleToken", google}}},
      {"one past its window",
       {{"TaskelID", "pub-1"}, {"Token", Credential("taskel", "pub-1", SignInVerifier::kWindowSeconds + 1)}}},
      {"one from a clock far ahead",
       {{"GoogleID", "g-1"}, {"GoogleToken", Credential("google", "g-1", -SignInVerifier::kClockSkewSeconds - 60)}}},
      {"a made-up publisher token", {{"TaskelID", "pub-1"}, {"Token", "desktop-0123456789abcdef0123456789abcdef"}}},
      {"a publisher token under another key",
       {{"TaskelID", "pub-1"}, {"Token", Credential("southasia", "pub-1", 0, "another key entirely")}}},
      {"a publisher token of another user", {{"TaskelID", "pub-1"}, {"Token", Credential("taskel", "pub-2")}}},
      {"another provider's credential as a publisher token", {{"TaskelID", "pub-1"}, {"Token", Credential("games", "pub-1")}}},
  };
  for (const Case& c : cases) {
    boost::json::object login = c.login;
    login["NSession"] = 1;
    EXPECT_TRUE(IsLoginError(Post("AccountHandler.Login", login))) << c.what;
  }
  // Run after all the refusals, so it covers each of them at once.
  EXPECT_EQ(Post("AccountHandler.SetHeadPic", Signed(live, {{"HeadPic", "4"}})), R"({"HeadPic":"4"})")
      << "no refused login ended the publisher user's session";
}

// A guest signs in by the device id, which other players may learn: it opens
// the device's account only while that account's first secret may have
// been lost on the way (the answer never arrived). Once the device has
// surely got it, the device id makes the device a new guest account, and
// only the secret opens the old one.
TEST_F(AuthorityTest, ADeviceIdOpensItsAccountOnlyUntilTheAccountsSecretHasReachedTheDevice) {
  // This session is deliberately left unused: using it would tell the server that the secret had
  // arrived, and the next login by device id would make a new account.
  const Device lost = Login({{"DeviceID", "phone-1"}});
  const Device first = Login({{"DeviceID", "phone-1"}});
  ASSERT_EQ(first.aid, lost.aid) << "the answer of the first login was lost";
  // The repeated login issues another secret, since the server keeps only hashes and cannot send
  // the first one again.
  ASSERT_NE(first.secret, lost.secret);

  // The first use of the session marks the secret as held. From here on the device id alone no
  // longer opens the account.
  ASSERT_EQ(Post("AccountHandler.SetName", Signed(first, {{"Name", "Gus"}})).front(), '{');
  const Device stranger = Login({{"DeviceID", "phone-1"}});
  EXPECT_NE(stranger.aid, first.aid) << "the device id now makes a new guest account";
  EXPECT_FALSE(stranger.aid.empty());
  EXPECT_EQ(Post("AccountHandler.SetHeadPic", Signed(first, {{"HeadPic", "6"}})), R"({"HeadPic":"6"})")
      << "and ended no session of the old one";
  // Naming the account beside its device id does not help either, once the secret is held.
  EXPECT_TRUE(IsLoginError(Post("AccountHandler.Login", {{"AID", first.aid}, {"DeviceID", "phone-1"}, {"NSession", 1}})));
  // Must come after the check on the old session, because this login ends it.
  const Device again = Login({{"AID", first.aid}, {"LoginSecret", first.secret}});
  EXPECT_EQ(again.aid, first.aid);
  EXPECT_EQ(again.secret, "") << "a login by its secret brings no new one";
  EXPECT_EQ(Info(again)["Name"].as_string(), "Gus");
}

// The id here is Ann's, then a zero byte and an "x". A gate that compared only up to the zero byte
// would take it for hers and accept her session.
TEST_F(AuthorityTest, TheSessionGateReadsTheWholeAccountID) {
  const Device ann = NewPlayer("Ann");
  // The length is given explicitly, since a string built from "\0" alone would be empty.
  const std::string longer = ann.aid + std::string("\0", 1) + "x";
  EXPECT_TRUE(IsSessionError(Post("AccountHandler.SetHeadPic", {{"AID", longer}, {"SessionID", ann.session}, {"HeadPic", "2"}})));
  EXPECT_TRUE(IsSessionError(Post("AccountHandler.Login", {{"AID", longer}, {"SessionID", ann.session}})));
}

TEST_F(AuthorityTest, GmRightsFollowTheSessionsAccountNotTheNamedOne) {
  const Device gm = NewPlayer("Gm");
  const Device player = NewPlayer("Player");
  const std::int64_t gmMoney = Info(gm)["Money"].as_int64();
  const std::int64_t playerMoney = Info(player)["Money"].as_int64();

  // The GM's id with a player's session stops at the session gate, so the GM check is not what
  // answers.
  const std::string borrowed =
      Post("AccountHandler.GMAddMoney", {{"AID", gm.aid}, {"SessionID", player.session}, {"Money", 500}});
  EXPECT_TRUE(IsSessionError(borrowed)) << borrowed;
  // Here the session is valid and the account is not a GM, so the refusal comes from the GM check
  // with its own error id.
  EXPECT_EQ(Post("AccountHandler.GMAddMoney", Signed(player, {{"Money", 500}})).rfind("Version Disable_", 0), 0u)
      << "the player's own session is no GM's";
  EXPECT_EQ(Info(gm)["Money"].as_int64(), gmMoney);
  EXPECT_EQ(Info(player)["Money"].as_int64(), playerMoney);

  // Compares the exact sum, so an amount added by one of the refused requests would show as well.
  EXPECT_EQ(Post("AccountHandler.GMAddMoney", Signed(gm, {{"Money", 500}})),
            R"({"Money":)" + std::to_string(gmMoney + 500) + "}");
  EXPECT_EQ(Info(player)["Money"].as_int64(), playerMoney);
}

TEST_F(AuthorityTest, OnlyTheRoutesBeforeASessionAnswerWithoutOne) {
  // Only the absence of SessionError matters here; a route may still answer these empty requests
  // with another error.
  for (const char* route : {"AccountHandler.LoginBulletin", "AccountHandler.ServerStatus", "AccountHandler.GetDBList",
                            "AccountHandler.LoginLog", "ServerSettingsHandler.GamePatchList", "SdkHandler.QuerySdkKey",
                            "SdkHandler.QueryAdMobServerData"})
    EXPECT_FALSE(IsSessionError(Post(route, {}))) << route;
  // Login is among them because it carries no NSession, which makes it a read of an account.
  for (const char* route : {"AccountHandler.Login", "StageHandler.EndGame", "GMHandler.AddItem", "MailHandler.QueryMail"})
    EXPECT_TRUE(IsSessionError(Post(route, {}))) << route;
}

// A provider's user signs in by its credential: refused without one or
// with one issued for another user or by another provider, and found again
// from a second device once proven.
TEST_F(AuthorityTest, AProvidersUserSignsInByItsCredentialIntoTheAccountOfItsFirstLogin) {
  struct Case {
    const char* idKey;
    const char* tokenKey;
    const char* issuer;
    const char* wrongIssuer;
  };
  // A Google id is accepted from two issuers, "google" and "games", so both are run; each has a
  // foreign issuer to be refused.
  for (const Case& c : {Case{"GoogleID", "GoogleToken", "google", "facebook"},
                        Case{"GoogleID", "GoogleToken", "games", "facebook"},
                        Case{"FBID", "FBToken", "facebook", "google"}}) {
    SCOPED_TRACE(c.issuer);
    // The issuer is part of the user id, so the second Google round starts with an unknown user
    // instead of finding the first round's account.
    const std::string user = std::string("user-of-") + c.issuer;
    // In turn: no credential, one for another user, one by another issuer, and one signed with
    // another key.
    for (const boost::json::object& forged :
         {boost::json::object{{c.idKey, user}},
          boost::json::object{{c.idKey, user}, {c.tokenKey, Credential(c.issuer, "someone-else")}},
          boost::json::object{{c.idKey, user}, {c.tokenKey, Credential(c.wrongIssuer, user)}},
          boost::json::object{{c.idKey, user}, {c.tokenKey, Credential(c.issuer, user, 0, "another key entirely")}}}) {
      boost::json::object login = forged;
      login["NSession"] = 1;
      const std::string reply = Post("AccountHandler.Login", login);
      EXPECT_EQ(reply.rfind("LoginError_", 0), 0u) << boost::json::serialize(forged) << " -> " << reply;
    }

    // A function rather than a value, because a credential is taken once and each login needs a
    // fresh one.
    auto proven = [&] {
      return boost::json::object{{c.idKey, user}, {c.tokenKey, Credential(c.issuer, user)}, {"FBName", "Fay"}};
    };
    const Device first = Login(proven());
    ASSERT_FALSE(first.aid.empty());
    const Device second = Login(proven());
    EXPECT_EQ(second.aid, first.aid);
    EXPECT_EQ(second.cuid, first.cuid);
    EXPECT_FALSE(second.secret.empty()) << "the second device gets a secret of its own";
    EXPECT_NE(second.secret, first.secret);
    // The second device's secret is added beside the first's, so the first can still log in by its
    // own. That login also ends the second's session, which the next check depends on.
    EXPECT_FALSE(LoginAgain(first).session.empty()) << "and the first device keeps its own";
    EXPECT_TRUE(IsSessionError(Post("AccountHandler.SetHeadPic", Signed(second, {{"HeadPic", "3"}}))))
        << "the first device's login ends the second's session";
  }
}

TEST_F(AuthorityTest, BindingTakesAProvidersIdOnlyWithItsCredentialAndOnlyOnce) {
  const Device ann = NewPlayer("Ann");
  const Device bo = NewPlayer("Bo");
  EXPECT_EQ(Post("AccountHandler.BindGoogleID", Signed(ann, {{"GoogleID", "g-ann"}})).rfind("BindError_", 0), 0u);
  // The credential is genuine but issued for f-bo, so it does not prove f-ann.
  EXPECT_EQ(Post("AccountHandler.BindFBID", Signed(ann, {{"FBID", "f-ann"}, {"FBToken", Credential("facebook", "f-bo")}}))
                .rfind("BindError_", 0),
            0u);

  EXPECT_EQ(Post("AccountHandler.BindGoogleID",
                 Signed(ann, {{"GoogleID", "g-ann"}, {"GoogleToken", Credential("google", "g-ann")}})),
            "{}");
  // Bo's credential is fresh and valid; the binding that already exists is the only reason to
  // refuse.
  EXPECT_EQ(Post("AccountHandler.BindGoogleID",
                 Signed(bo, {{"GoogleID", "g-ann"}, {"GoogleToken", Credential("google", "g-ann")}}))
                .rfind("BindError_", 0),
            0u)
      << "an id bound to another account stays there";
  // Opens Ann's account through the binding, and with it ends the session that her Device still
  // holds.
  EXPECT_EQ(Login({{"GoogleID", "g-ann"}, {"GoogleToken", Credential("google", "g-ann")}}).aid, ann.aid);

  auto fb = [] { return boost::json::object{{"FBID", "f-bo"}, {"FBToken", Credential("facebook", "f-bo")}}; };
  // A first binding lists just the one account; two entries would mean that the id was already
  // bound.
  ASSERT_EQ(PostJson("AccountHandler.BindFBID", Signed(bo, fb()))["Accounts"].as_array().size(), 1u);
  // The Google login above began a new session of Ann's.
  const Device annAgain = LoginAgain(ann);
  // The credential is valid, so this is no error, but a choice between Ann's account and the one
  // that holds the id.
  const boost::json::array both = PostJson("AccountHandler.BindFBID", Signed(annAgain, fb()))["Accounts"].as_array();
  ASSERT_EQ(both.size(), 2u) << "a Facebook id bound to another account lists both to choose from";
  EXPECT_EQ(both[1].as_object().at("_id").as_string(), bo.aid);
  EXPECT_FALSE(both[1].as_object().contains("SocialInfo") || both[1].as_object().contains("FreeGold"))
      << "the other account as other players see it";
  // Offering the choice moved nothing: the Facebook id still opens Bo's account.
  EXPECT_EQ(Login(fb()).aid, bo.aid);
}

// The time is a constant, so both edges can be tested to the second. They are inclusive: 300
// seconds old and 60 seconds ahead pass, 301 and 61 do not.
TEST(SignInVerifier, TakesACredentialOnlyWithinItsWindowAndNeverWithoutAKey) {
  constexpr std::int64_t kNow = 1'700'000'000;
  auto check = [](const SignInVerifier& verifier, std::int64_t issuedAt) {
    // Signs with kKey whichever verifier is passed in, so the verifier without a key is given a
    // genuine credential and still has to refuse it.
    return verifier.Check(SignInVerifier(kKey).Sign("google", "g-1", issuedAt, "0123456789abcdef0123456789abcdef"),
                          "g-1", {"google"}, kNow)
        .has_value();
  };
  const SignInVerifier verifier(kKey);
  EXPECT_TRUE(check(verifier, kNow));
  EXPECT_TRUE(check(verifier, kNow - SignInVerifier::kWindowSeconds));
  EXPECT_FALSE(check(verifier, kNow - SignInVerifier::kWindowSeconds - 1)) << "one second past its window";
  EXPECT_TRUE(check(verifier, kNow + SignInVerifier::kClockSkewSeconds));
  EXPECT_FALSE(check(verifier, kNow + SignInVerifier::kClockSkewSeconds + 1)) << "from a clock far ahead";
  EXPECT_FALSE(check(SignInVerifier(), kNow));
}

TEST(UsedSignInNonces, ATakenNonceIsUsedUntilItsWindowHasPassed) {
  UsedSignInNonces used;
  // The fields are the issuer, the issue time and the nonce.
  const engine::SignInCredential::Claims first{"google", 1'000, "n1"};
  EXPECT_FALSE(used.IsUsed(first));
  used.Take(first, 1'000);
  EXPECT_TRUE(used.IsUsed(first));
  EXPECT_FALSE(used.IsUsed({"games", 1'000, "n1"})) << "each issuer's nonces are its own";
  // At time 1301 the first credential, issued at 1000, is 301 seconds old and past the window of
  // 300, so this Take drops it. The new one, stamped 1400, stays.
  used.Take({"google", 1'400, "n2"}, 1'000 + SignInVerifier::kWindowSeconds + 1);
  EXPECT_FALSE(used.IsUsed(first)) << "forgotten once it could not be taken anyway";
  // The size shows that the old entry is really gone, so the table does not grow with each
  // sign-in.
  EXPECT_EQ(used.issuedAt.size(), 1u);
}

}  // namespace
}  // namespace devserver

namespace devserver {
namespace {

// A dev server started without a room server has no room servers to list:
// the lists the online screens ask for are empty answers, not unknown routes.
TEST_F(AuthorityTest, WithoutARoomServerTheRoomServerListsAreEmpty) {
  // Both routes need a session, so even an empty list has to be asked for by a signed-in player.
  const Device player = NewPlayer("Lone");
  for (const char* route : {"MatchRoomHandler.QueryRegionsInfo", "MatchRoomHandler.GetRoomServerInfo"})
    EXPECT_EQ(Post(route, Signed(player, {})), R"({"InfoList":[]})") << route;
}

}  // namespace
}  // namespace devserver
