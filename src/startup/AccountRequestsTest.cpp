/*
 * Drives a real AccountManager against an in-process server and checks both the body of its
 * requests and what the answers change on the client. A test first sets the route's answer, then
 * calls a method on the root, then pumps frames until a counter in the handler moves or the
 * expected state appears. The answer has to be set before the call, because a route keeps its last
 * set answer for later requests. The server's request list serves the body checks, and several
 * results land in static fields that outlive the root, so the fixture puts those back after each
 * test.
 */
#include "startup/AccountManager.h"

#include "routes/GameRoutes.h"
#include "app/AppServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/TimeHelper.h"
#include "hero/model/PlayerCard.h"
#include "items/ItemManager.h"
#include "net/testing/RequestLayerFixture.h"
#include "pets/PetManager.h"
#include "sdk/AdModManager.h"
#include "startup/model/VersionControlManager.h"
#include "startup/testing/AccountTables.h"
#include "store/CustomStoreManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using account_testing::AccountTables;
using account_testing::Switches;
using engine::testing::LogCapture;

namespace {

// An account root whose requests go to the in-process game server through
// the real request layer.
class AccountRequestsTest : public net_testing::RequestLayerTest {
 protected:
  // The root is built last, so it starts over reset services and a filled item table.
  void SetUp() override {
    RequestLayerTest::SetUp();
    AppServices::Reset();
    AccountTables::Clear();
    // These three ids are the only items with a table row. The first-login test also sends an item
    // called "ghost", which has none, to see it left out.
    AccountTables::Items("known,1,99,1\nsword,2,1,1\nstone,1,99,0\n");
    root = std::make_unique<AccountManager>();
    // The login body repeats this version, so the expected bodies below contain "1.0.3".
    root->Version = "1.0.3";
  }
  // The root goes first, while the request layer it uses still stands. The last three lines
  // restore static values that tests change and that would otherwise leak into the next test.
  void TearDown() override {
    root.reset();
    RequestLayerTest::TearDown();
    AccountTables::Clear();
    AppServices::Reset();
    PetManager::ResetCount = 0;
    TimeHelper::TimeZoneUtcOffset = TimeHelper::DefaultTimeZoneUtcOffset;
    WWWManager::DebugLog = false;
  }


  // The data the server got with the route's last request, without what the
  // request layer adds to every request.
  boost::json::object Sent(const std::string& route) {
    // The loop has no early exit, so a later request for the route overwrites an earlier one and
    // the last wins. With no match, last_ keeps what the previous call left, so wait for the
    // request to arrive before calling this.
    for (const auto& request : server_.Requests())
      if (request.route == route) last_ = request.data;
    // The keys are erased from a copy. last_ stays complete, and the first-login test reads the
    // SessionID from it afterwards.
    boost::json::object data = last_;
    data.erase("Lang");
    data.erase("SessionID");
    return data;
  }
  // Adds each comparison as 0 or 1. It counts requests the server has received, which says nothing
  // about whether their answers have reached the client.
  std::size_t Count(const std::string& route) {
    std::size_t count = 0;
    for (const auto& request : server_.Requests()) count += request.route == route;
    return count;
  }
  bool ServerGot(const std::string& route) {
    for (const auto& request : server_.Requests())
      if (request.route == route) return true;
    return false;
  }

  // Runs frames until `calls` has moved on by one.
  void WaitFor(const int& calls, int before = 0) {
    // The counter is taken by reference because handlers raise it while frames run. A second wait
    // on the same counter must pass the old value: with calls at 1, the default 0 would return at
    // once, while WaitFor(calls, 1) waits for 2.
    ASSERT_TRUE(Pump([&] { return calls > before; })) << "no answer";
  }

  // Signs the root in as account "a1" on server "3".
  void SignIn(boost::json::object account = Account()) {
    AnswerJson("AccountHandler.Login", std::move(account));
    int calls = 0;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
      ++calls;
      // The streamed text is evaluated only when the expectation fails, that is when error is not
      // null, so a successful login never dereferences a null pointer here.
      EXPECT_EQ(error, nullptr) << error->ToString();
    });
    WaitFor(calls);
    // Callers dereference AccountData straight after signing in, so a missing account is reported
    // here first.
    ASSERT_NE(root->AccountData, nullptr);
  }

  // The smallest account the tests sign in with: a header without guild, items, switches or social
  // ids. Tests that need more add keys to the returned object, and the absences matter to others,
  // such as the binding test.
  static boost::json::object Account() {
    return {{"Info", {{"_id", "a1"}, {"DBID", "3"}, {"Name", "Ann"}, {"Level", 4}}}};
  }

  // Held by pointer so that a test can destroy the root while a request is still under way.
  std::unique_ptr<AccountManager> root;
  boost::json::object last_;
};

// Bodies are compared as JSON objects, so key order does not matter but an extra or a missing key
// fails. Nearly all calls pass a null handler, which also shows that the answers are handled
// without one.
TEST_F(AccountRequestsTest, EveryRouteSendsItsBody) {
  for (const char* route :
       {"AccountHandler.LoginBulletin", "AccountHandler.ServerStatus", "ServerSettingsHandler.GamePatchList",
        "AccountHandler.GetDBList", "AccountHandler.CheckAccountExist", "AccountHandler.RemoveSession",
        "AccountHandler.GetCNQbid", "AccountHandler.DeviceInfo", "AccountHandler.BindGoogleID",
        "AccountHandler.BindAppleID", "AccountHandler.BindFBID", "AccountHandler.SetHeadPic",
        "AccountHandler.SetHeadFrame", "AccountHandler.SetName", "AccountHandler.GetPlayerCard",
        "AccountHandler.SetLeader", "AccountHandler.LockSelfAccount", "AccountHandler.GMAddMoney",
        "AccountHandler.GMSetEnergy"})
    Answer(route, "{}");
  struct Case {
    const char* route;
    std::function<void()> send;
    const char* body;
  };
  // The saved server id selects the saved account id: "DBID" gives "7", so the account is read
  // from "AID_7". That is where the "saved-1" and "7" in the ServerStatus body come from while
  // nobody is signed in.
  engine::PlayerPrefs::SetString("DBID", "7");
  engine::PlayerPrefs::SetString("AID_7", "saved-1");
  const std::vector<Case> beforeLogin = {
      {"AccountHandler.LoginBulletin", [&] { root->LoginBulletin(nullptr); }, R"({})"},
      {"AccountHandler.ServerStatus", [&] { root->ServerStatus(nullptr); }, R"({"AID":"saved-1","DBID":"7"})"},
      {"ServerSettingsHandler.GamePatchList", [&] { root->GamePatchList(nullptr); }, R"({"Platform":"Android"})"},
      {"AccountHandler.GetDBList", [&] { root->GetDBList(nullptr); }, R"({})"},
      {"AccountHandler.CheckAccountExist",
       [&] {
         // AID is left unset here, and the expected body still has it as an empty string instead
         // of dropping the key.
         LoginInfo info;
         info.DBID = "7";
         info.FBID = "fb-1";
         root->CheckAccountExist(info, nullptr);
       },
       R"({"AID":"","FBID":"fb-1","DBID":"7"})"},
  };
  // The lambdas are stored now but run only after SignIn, so their "a1" and "3" come from the
  // signed-in account and no longer from the saved preferences.
  const std::vector<Case> afterLogin = {
      {"AccountHandler.RemoveSession", [&] { root->RemoveSession(nullptr); }, R"({"AID":"a1","DBID":"3"})"},
      {"AccountHandler.GetCNQbid", [&] { root->GetCNQbid(); }, R"({"AID":"a1","DBID":"3"})"},
      {"AccountHandler.BindGoogleID", [&] { root->BindGoogleID("g-1", "g-token", nullptr); },
       R"({"AID":"a1","GoogleID":"g-1","GoogleToken":"g-token","DBID":"3"})"},
      {"AccountHandler.BindAppleID", [&] { root->BindAppleID("ap-1", nullptr); },
       R"({"AID":"a1","AppleID":"ap-1","DBID":"3"})"},
      {"AccountHandler.BindFBID", [&] { root->BindFBID("fb-1", "Fan", "fb-token", nullptr); },
       R"({"AID":"a1","FBID":"fb-1","FBName":"Fan","FBToken":"fb-token","DBID":"3"})"},
      {"AccountHandler.SetHeadPic", [&] { root->SetHeadPic("17", nullptr); },
       R"({"AID":"a1","HeadPic":"17","DBID":"3"})"},
      {"AccountHandler.SetHeadFrame", [&] { root->SetHeadFrame("2", nullptr); },
       R"({"AID":"a1","HeadFrame":"2","DBID":"3"})"},
      {"AccountHandler.SetName", [&] { root->SetName("Bob", nullptr); }, R"({"Name":"Bob","AID":"a1","DBID":"3"})"},
      {"AccountHandler.GetPlayerCard", [&] { root->GetPlayerCard("b2", nullptr, nullptr); },
       R"({"CardID":"b2","AID":"a1","DBID":"3"})"},
      {"AccountHandler.GetPlayerCard",
       [&] {
         // Both locals end with this lambda, and GetPlayerCard receives only pointers to them, so
         // it has to read them before it returns.
         const std::vector<std::string> roles = {"2", "5"};
         const std::string server = "9";
         root->GetPlayerCard("b2", &roles, nullptr, &server);
       },
       R"({"CardID":"b2","CardDBID":"9","RoleIDs":["2","5"],"AID":"a1","DBID":"3"})"},
      {"AccountHandler.SetLeader", [&] { root->SetLeader("5", nullptr); }, R"({"Leader":"5","AID":"a1","DBID":"3"})"},
      {"AccountHandler.LockSelfAccount", [&] { root->LockSelfAccount(nullptr); }, R"({"AID":"a1","DBID":"3"})"},
      {"AccountHandler.GMAddMoney", [&] { root->GMAddGold(50, nullptr); }, R"({"Gold":50,"AID":"a1","DBID":"3"})"},
      {"AccountHandler.GMAddMoney", [&] { root->GMAddMoney(70); }, R"({"Money":70,"AID":"a1","DBID":"3"})"},
      {"AccountHandler.GMSetEnergy", [&] { root->GMSetEnergy(90); }, R"({"Energy":90,"AID":"a1","DBID":"3"})"},
  };
  auto run = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      // Some routes occur twice in the table, such as GetPlayerCard. Waiting for the total to grow
      // tells the new request from the earlier one, which a search by route name could not.
      const std::size_t before = server_.RequestCount();
      c.send();
      ASSERT_TRUE(Pump([&] { return server_.RequestCount() > before; })) << c.route;
      // The count rises when the request reaches the server. The extra time lets the answer come
      // back before the next case starts.
      RunSeconds(0.1f);
      const boost::json::object sent = Sent(c.route);
      EXPECT_EQ(sent, boost::json::parse(c.body).as_object()) << c.route << " sent " << boost::json::serialize(sent);
    }
  };
  // The order is fixed: the first table expects the saved ids or none at all, and signing in
  // changes what the root sends.
  run(beforeLogin);
  SignIn();
  run(afterLogin);

  const std::size_t before = server_.RequestCount();
  root->SendDeviceInfo();
  ASSERT_TRUE(Pump([&] { return server_.RequestCount() > before; }));
  // Three values are fixed in this environment and compared exactly. The fields in the loop depend
  // on the machine, so only their presence is checked.
  const boost::json::object device = Sent("AccountHandler.DeviceInfo");
  EXPECT_EQ(device.at("AID"), "a1");
  EXPECT_EQ(device.at("Platform"), "Android");
  EXPECT_EQ(device.at("deviceUniqueIdentifier"), "headless-desktop");
  for (const char* field :
       {"deviceModel", "operatingSystem", "processorType", "processorCount", "systemMemorySize", "graphicsMemorySize"})
    EXPECT_TRUE(device.contains(field)) << field;
}

// The ads settings outlive the login: a reply sets them, a keyless reply
// gives the record's defaults, an error leaves them.
TEST_F(AccountRequestsTest, TheAdsSettingsTakeTheServersValuesAndSurviveAnError) {
  // The settings are static and belong to no root, so the test resets them before it starts and
  // again at its end.
  AdModManager::ResetForTests();
  int answers = 0;
  const WWWError* lastError = nullptr;
  auto query = [&] {
    // Reads the counter afresh on each use, so the same lambda can wait for the first, second and
    // third answer. The stored error pointer is only compared with null after the callback, never
    // dereferenced.
    const int before = answers;
    root->AdModManager->QueryAdMobServerData([&](const WWWError* e) {
      lastError = e;
      ++answers;
    });
    WaitFor(answers, before);
  };
  AnswerJson("SdkHandler.QueryAdMobServerData", {{"Reward", 30}, {"MaxCount", 6}});
  query();
  EXPECT_EQ(lastError, nullptr);
  EXPECT_EQ(Sent("SdkHandler.QueryAdMobServerData"), boost::json::object{});
  EXPECT_EQ(AdModManager::MaxCount, 6);
  EXPECT_EQ(AdModManager::RewardCount, 30);

  AnswerError("SdkHandler.QueryAdMobServerData", "Busy");
  query();
  EXPECT_NE(lastError, nullptr);
  EXPECT_EQ(AdModManager::MaxCount, 6);

  // The record's defaults, 5 and 1, differ from the 6 and 30 set earlier, so this step shows that
  // missing keys overwrite the old values instead of keeping them.
  AnswerJson("SdkHandler.QueryAdMobServerData", {});
  query();
  EXPECT_EQ(AdModManager::MaxCount, 5);
  EXPECT_EQ(AdModManager::RewardCount, 1);
  AdModManager::ResetForTests();
}

// Sends one login answer with many optional parts and checks that each part reaches its owner:
// header, items, request layer, time zone, pets, store and activities.
TEST_F(AccountRequestsTest, AFirstLoginInstallsTheAccountStepByStep) {
  boost::json::object account = Account();
  account["Info"].as_object()["Guild"] = "g1";
  // Every item arrives marked as new and must be unmarked after the install. The ghost item is
  // dropped, which leaves four; u2 is fitted to a hero, and of the other three only two count
  // towards BagItemCount.
  account["Items"] = boost::json::parse(R"([
      {"_id":"u1","_StaticID":"known","Count":2,"IsNew":1},
      {"_id":"u2","_StaticID":"sword","Count":1,"IsNew":1,"EquipRoleID":"2"},
      {"_id":"u3","_StaticID":"stone","Count":1,"IsNew":1},
      {"_id":"u4","_StaticID":"ghost","Count":1,"IsNew":1},
      {"_id":"u5","_StaticID":"sword","Count":1,"IsNew":1}])");
  account["VersionControlInfo"] = Switches({518});
  // The JSON types differ from the stored ones on purpose: the number 777 must become the text
  // "777", and the texts "9" and "3" must become the numbers 9 and 3.
  account["CUID"] = 777;
  account["UtcOffset"] = "9";
  account["ResetCount"] = "3";
  account["LobbyShopTip"] = "tip";
  account["SActivity"] = boost::json::parse(R"({"Datas":[{"ID":"1"},{"ID":"2"}]})");
  account["AID"] = "a1";
  account["SessionID"] = "s3cr3t-session";

  // Debug logging and the capture both start before the login, so the search for the session id at
  // the end covers the lines written while the id first arrives.
  WWWManager::DebugLog = true;
  LogCapture log;
  SignIn(account);

  // A default LoginInfo sends an empty AID and server "1". NSession appears because the root holds
  // no account yet; the requery test expects the same body without it.
  EXPECT_EQ(
      Sent("AccountHandler.Login"),
      boost::json::parse(R"({"AID":"","DBID":"1","Version":"1.0.3","NSession":1,"Platform":"Android"})").as_object());
  const AccountData& data = *root->AccountData;
  EXPECT_EQ(data.Info->Name, "Ann");
  std::vector<std::string> items;
  for (const ItemData& item : data.Items) {
    items.push_back(item._id);
    EXPECT_FALSE(item.IsNew) << item._id;
  }
  EXPECT_EQ(items, (std::vector<std::string>{"u1", "u2", "u3", "u5"})) << "an item without a table row is left out";
  EXPECT_EQ(data.Info->BagItemCount, 2) << "bag items not fitted to a hero";
  ASSERT_NE(root->ItemManager->GetItemByID("sword"), nullptr);
  // The lookup goes by the static id, not by _id. Two swords are held, u2 and u5, and the first in
  // the list is returned.
  EXPECT_EQ(root->ItemManager->GetItemByID("sword")->_id, "u2");
  EXPECT_EQ(root->ItemManager->GetItemByID("ghost"), nullptr);
  // The ids come from the answer's header: the login asked for server "1", but the account says
  // "3".
  EXPECT_EQ(root->HttpManager->CommandParameter, boost::json::parse(R"({"AID":"a1","DBID":"3"})").as_object());
  EXPECT_EQ(root->CUID, "777");
  EXPECT_EQ(data.Info->CUID, "777");
  EXPECT_EQ(TimeHelper::TimeZoneUtcOffset, 9);
  EXPECT_EQ(PetManager::ResetCount, 3);
  EXPECT_EQ(root->CustomStoreManager->LobbyShopTip, "tip");
  EXPECT_TRUE(log.Contains("[ActivityStaticData] MergeServerActivity: 2 server rows, 0 merged"))
      << "the table holds none of them";
  // The login itself sets off this request and the test has no handler on it, so the test polls
  // the server's list.
  EXPECT_TRUE(Pump([&] { return ServerGot("SignInHandler.SaveReturnSignInData"); })) << "switch 518 is on";
  EXPECT_TRUE(log.Contains("[GuildBossManager] QueryGuildBossDatas")) << "the account has a guild";

  // The next request goes with the new session, which no log line shows.
  root->GetCNQbid();
  ASSERT_TRUE(Pump([&] { return ServerGot("AccountHandler.GetCNQbid"); }));
  RunSeconds(0.1f);
  // Called for its side effect only: it stores the complete request in last_, whose SessionID the
  // returned copy would lack.
  Sent("AccountHandler.GetCNQbid");
  EXPECT_EQ(last_.at("SessionID"), "s3cr3t-session");
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("s3cr3t-session"), std::string::npos) << line.text;
}

// A second login on a root that already holds an account acts as a refresh: the data is replaced
// by a new object, while the tutorial progress and the last valid numbers are carried over.
TEST_F(AccountRequestsTest, ARequeryKeepsTheSessionAndATutorialUnderWay) {
  boost::json::object first = Account();
  first["UtcOffset"] = "9";
  first["ResetCount"] = 3;
  SignIn(first);
  // Set only on the client. The next answer brings an empty Progress, which must not wipe out the
  // "5".
  root->AccountData->TeachingData.Progress = "5";
  // Keeps the first object alive. Without it the new data could be allocated at the same address,
  // and the comparison of pointers below would prove nothing.
  const std::shared_ptr<AccountData> old = root->AccountData;

  boost::json::object again = Account();
  again["Info"].as_object()["Level"] = 5;
  again["TeachingData"] = {{"Progress", ""}};
  again["UtcOffset"] = "x";
  again["ResetCount"] = "x";
  again["LobbyShopTip"] = "tip2";
  AnswerJson("AccountHandler.Login", again);
  LogCapture log;
  int calls = 0;
  // Building LoginInfo from the current header is what puts "a1" and "3" into the request body.
  root->Login(LoginInfo(*root->AccountData->Info), [&](const WWWError* error, const AccountInfoList* list) {
    ++calls;
    EXPECT_EQ(error, nullptr);
    EXPECT_EQ(list, nullptr);
  });
  WaitFor(calls);

  EXPECT_EQ(Sent("AccountHandler.Login"),
            boost::json::parse(R"({"AID":"a1","DBID":"3","Version":"1.0.3","Platform":"Android"})").as_object())
      << "no new session for a root that holds an account";
  EXPECT_NE(root->AccountData, old) << "the answer is a new copy";
  EXPECT_EQ(root->AccountData->Info->Level, 5);
  EXPECT_EQ(root->AccountData->TeachingData.Progress, "5");
  EXPECT_EQ(TimeHelper::TimeZoneUtcOffset, 9) << "an offset that is no number is ignored";
  EXPECT_EQ(PetManager::ResetCount, 3) << "a count that is no number is ignored";
  EXPECT_TRUE(log.Contains("ResetCount 'x' is not a number"));
  EXPECT_EQ(root->CustomStoreManager->LobbyShopTip, "tip2") << "the rest of the install went on";
  EXPECT_FALSE(log.Contains("SaveReturnLastSignInTime"));
  EXPECT_FALSE(log.Contains("QueryGuildBossDatas")) << "no guild";
}

// A list of accounts is no error but a choice handed to the caller, while the other answers are
// reported as errors. In each case both AccountData and the shared request parameters must stay
// empty.
TEST_F(AccountRequestsTest, LoginAnswersThatAreNoAccountInstallNothing) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    bool error;
    std::size_t listed;
  };
  const std::vector<Case> cases = {
      {"a list of accounts",
       [&] {
         AnswerJson(
             "AccountHandler.Login",
             boost::json::parse(R"({"Accounts":[{"_id":"a1","DBID":"3"},{"_id":"a2","DBID":"3"}]})").as_object());
       },
       false, 2},
      {"a server error", [&] { AnswerError("AccountHandler.Login", "NoDBError"); }, true, 0},
      {"an empty answer", [&] { AnswerJson("AccountHandler.Login", {}); }, true, 0},
      {"an answer that is no account",
       [&] {
         // The answer is valid JSON with a number where the header object belongs, so it must end
         // as an error and not as a half-filled account.
         AnswerJson("AccountHandler.Login", {{"Info", 5}});
       },
       true, 0},
  };
  // The cases share one root, so anything a case installed would still be there in the checks of
  // the cases after it.
  for (const Case& c : cases) {
    c.answer();
    int calls = 0;
    bool gotError = false;
    std::size_t listed = 0;
    root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList* list) {
      ++calls;
      gotError = error != nullptr;
      listed = list ? list->Accounts.size() : 0;
    });
    WaitFor(calls);
    EXPECT_EQ(gotError, c.error) << c.name;
    EXPECT_EQ(listed, c.listed) << c.name;
    EXPECT_EQ(root->AccountData, nullptr) << c.name;
    EXPECT_TRUE(root->HttpManager->CommandParameter.empty()) << c.name;
  }
}

TEST_F(AccountRequestsTest, BindingsRecordTheIdEvenOnAnAccountWithoutSocialIds) {
  SignIn();
  // The precondition of this test: the header has no social record yet, so the first binding must
  // create one before it can store the id.
  ASSERT_FALSE(root->AccountData->Info->SocialInfo);
  Answer("AccountHandler.BindGoogleID", "{}");
  Answer("AccountHandler.BindAppleID", "{}");
  int calls = 0;
  root->BindGoogleID("g-1", std::nullopt, [&](const WWWError* error) {
    ++calls;
    EXPECT_EQ(error, nullptr);
  });
  WaitFor(calls);
  EXPECT_EQ(root->AccountData->Info->GoogleID(), "g-1");
  // The Apple binding reports a plain bool, unlike the Google one, so its handler cannot see which
  // error the server gave.
  root->BindAppleID("ap-1", [&](bool ok) {
    ++calls;
    EXPECT_TRUE(ok);
  });
  WaitFor(calls, 1);
  EXPECT_EQ(root->AccountData->Info->AppleID(), "ap-1");
  EXPECT_EQ(root->AccountData->Info->GoogleID(), "g-1") << "a second binding keeps the first";

  AnswerError("AccountHandler.BindGoogleID", "DuplicateBind");
  AnswerError("AccountHandler.BindAppleID", "DuplicateBind");
  root->BindGoogleID("g-2", std::nullopt, [&](const WWWError* error) {
    ++calls;
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ID, AccountManager::DuplicateBindAccountError);
  });
  WaitFor(calls, 2);
  root->BindAppleID("ap-2", [&](bool ok) {
    ++calls;
    EXPECT_FALSE(ok);
  });
  WaitFor(calls, 3);
  // Without a handler there is no counter to wait on, so the test lets a fixed time pass. The
  // route still answers with an error, so "g-3" must not be stored.
  root->BindGoogleID("g-3", std::nullopt, nullptr);
  RunSeconds(0.3f);
  EXPECT_EQ(root->AccountData->Info->GoogleID(), "g-1");
  EXPECT_EQ(root->AccountData->Info->AppleID(), "ap-1");
}

// The same binding is sent twice. With two accounts in the answer the list only goes to the
// handler; with exactly one, that account becomes the root's header.
TEST_F(AccountRequestsTest, AFacebookBindingReplacesTheHeaderOnlyForOneAccount) {
  SignIn();
  int calls = 0;
  std::size_t listed = 0;
  auto bind = [&] {
    root->BindFBID("fb-1", "Fan", std::nullopt, [&](const WWWError* error, const AccountInfoList* list) {
      ++calls;
      EXPECT_EQ(error, nullptr);
      listed = list ? list->Accounts.size() : 0;
    });
  };
  AnswerJson("AccountHandler.BindFBID",
             boost::json::parse(R"({"Accounts":[{"_id":"a1","Name":"One"},{"_id":"a9","Name":"Two"}]})").as_object());
  bind();
  WaitFor(calls);
  EXPECT_EQ(listed, 2u);
  EXPECT_EQ(root->AccountData->Info->Name, "Ann") << "two accounts change nothing here";

  AnswerJson(
      "AccountHandler.BindFBID",
      boost::json::parse(R"({"Accounts":[{"_id":"a1","Name":"Fan","SocialInfo":{"FBID":"fb-1"}}]})").as_object());
  bind();
  WaitFor(calls, 1);
  EXPECT_EQ(listed, 1u);
  EXPECT_EQ(root->AccountData->Info->Name, "Fan");
  EXPECT_EQ(root->AccountData->Info->FBID(), "fb-1");
}

TEST_F(AccountRequestsTest, PortraitsNamesAndTheLeaderFollowTheAnswers) {
  SignIn();
  // This reference serves only the portrait checks, whose answers change the header in place.
  // SetName replaces the header, so the checks from there on go through root again.
  AccountInfo& info = *root->AccountData->Info;
  int calls = 0;
  auto counted = [&](const WWWError*) { ++calls; };

  AnswerJson("AccountHandler.SetHeadPic", {{"HeadPic", "17"}});
  root->SetHeadPic("17", counted);
  WaitFor(calls);
  EXPECT_EQ(info.HeadPic, "17");
  Answer("AccountHandler.SetHeadPic", "{}");
  root->SetHeadPic("20", counted);
  WaitFor(calls, 1);
  EXPECT_EQ(info.HeadPic, "17") << "an empty answer changes nothing, and still calls back";
  AnswerError("AccountHandler.SetHeadFrame", "NoFrame");
  root->SetHeadFrame("3", counted);
  WaitFor(calls, 2);
  EXPECT_EQ(info.HeadFrame, "");
  AnswerJson("AccountHandler.SetHeadFrame", {{"HeadFrame", "3"}});
  // With a null handler the changed field itself is the only sign that the answer has arrived.
  root->SetHeadFrame("3", nullptr);
  ASSERT_TRUE(Pump([&] { return root->AccountData->Info->HeadFrame == "3"; })) << "no callback is needed";

  AnswerError("AccountHandler.SetName", "NameDuplicate");
  std::optional<std::string> name;
  root->SetName("Bob", [&](const WWWError* error, const std::string* newName) {
    ++calls;
    EXPECT_NE(error, nullptr);
    EXPECT_EQ(newName, nullptr);
  });
  WaitFor(calls, 3);
  EXPECT_EQ(root->AccountData->Info->Name, "Ann");
  // The answer has no HeadFrame, so the "3" set just before falls back to an empty string. A merge
  // of the two headers would have kept it.
  AnswerJson("AccountHandler.SetName", {{"_id", "a1"}, {"Name", "Bob"}, {"Level", 4}});
  root->SetName("Bob", [&](const WWWError* error, const std::string* newName) {
    ++calls;
    EXPECT_EQ(error, nullptr);
    if (newName) name = *newName;
  });
  WaitFor(calls, 4);
  EXPECT_EQ(name, "Bob");
  EXPECT_EQ(root->AccountData->Info->Name, "Bob");
  EXPECT_EQ(root->AccountData->Info->HeadFrame, "") << "the header is replaced whole";

  // The handler gets "5", while the root keeps "2", a value no answer in this test has sent: it is
  // what the header holds when Leader is missing.
  AnswerJson("AccountHandler.SetLeader", {{"_id", "a1"}, {"Leader", "5"}});
  std::string leader;
  root->SetLeader("5", [&](const WWWError*, const AccountInfo* answer) {
    ++calls;
    if (answer) leader = answer->Leader;
  });
  WaitFor(calls, 5);
  EXPECT_EQ(leader, "5");
  EXPECT_EQ(root->AccountData->Info->Leader, "2") << "the copy is not changed by the leader answer";

  AnswerJson(
      "AccountHandler.GetPlayerCard",
      boost::json::parse(R"({"Info":{"AID":"b2","Name":"Cid","Level":8},"Roles":[{"StaticID":"2"}]})").as_object());
  std::string card;
  root->GetPlayerCard("b2", nullptr, [&](const WWWError*, const PlayerCard* answer) {
    ++calls;
    // Joins the name and the number of roles, so that one comparison with "Cid/1" covers both
    // parts of the card.
    if (answer) card = answer->Info.Name + "/" + std::to_string(answer->Roles.size());
  });
  WaitFor(calls, 6);
  EXPECT_EQ(card, "Cid/1");
}

TEST_F(AccountRequestsTest, GmCommandsApplyTheirChangeOnlyWhenTheyTook) {
  SignIn();
  // Gold and Money are changed inside this header, so the pointer serves for them. The energy
  // answer has the shape of a whole header, so its check reads through root.
  AccountInfo* info = &*root->AccountData->Info;
  int calls = 0;
  AnswerJson("AccountHandler.GMAddMoney", {{"Gold", 50}});
  root->GMAddGold(50, [&](const WWWError*) { ++calls; });
  // Success never reaches the handler, so the test waits for the gold itself. The time after it
  // gives an unexpected callback the chance to be counted.
  ASSERT_TRUE(Pump([&] { return info->Gold() == 50; }));
  RunSeconds(0.1f);
  EXPECT_EQ(calls, 0) << "a command that took does not call back";

  AnswerError("AccountHandler.GMAddMoney", "NoGM");
  root->GMAddGold(50, [&](const WWWError* error) {
    ++calls;
    EXPECT_NE(error, nullptr);
  });
  WaitFor(calls);
  EXPECT_EQ(info->Gold(), 50);
  // The error answer is still set, so this command is refused as well. It is the third request on
  // the route, after two GMAddGold calls, hence the 3 in the wait that follows.
  root->GMAddMoney(70);
  // Answered before the answer changes below, however slow the machine.
  ASSERT_TRUE(Pump([&] { return Count("AccountHandler.GMAddMoney") == 3 && www().ActiveTransfers() == 0; }));
  RunSeconds(0.3f);
  EXPECT_EQ(info->Money, 0);

  AnswerJson("AccountHandler.GMAddMoney", {{"Money", 70}});
  root->GMAddMoney(70);
  ASSERT_TRUE(Pump([&] { return info->Money == 70; }));

  AnswerJson("AccountHandler.GMSetEnergy", {{"_id", "a1"}, {"Name", "Ann"}, {"Energy", 90}});
  root->GMSetEnergy(90);
  ASSERT_TRUE(Pump([&] { return root->AccountData->Info->Energy == 90; }));
}

TEST_F(AccountRequestsTest, TheServerStatusAndTheSelfLockReportFailures) {
  struct Status {
    int calls = 0;
    bool on = true;
    bool bulletin = false;
  } status;
  auto ask = [&] {
    root->ServerStatus([&](bool on, const LoginBulletinData* bulletin) {
      ++status.calls;
      status.on = on;
      status.bulletin = bulletin && bulletin->Title == "Maintenance";
    });
  };
  // The switch and the bulletin come in one answer: ServerIsOn decides the bool, and the Title
  // beside it is mapped onto the bulletin record.
  AnswerJson("AccountHandler.ServerStatus", {{"ServerIsOn", "TRUE"}, {"Title", "Maintenance"}});
  ask();
  WaitFor(status.calls);
  EXPECT_TRUE(status.on);
  EXPECT_TRUE(status.bulletin);
  AnswerJson("AccountHandler.ServerStatus", {{"ServerIsOn", "true"}, {"Title", "Maintenance"}});
  ask();
  WaitFor(status.calls, 1);
  EXPECT_FALSE(status.on) << "only the text TRUE counts";
  AnswerError("AccountHandler.ServerStatus", "Down");
  ask();
  WaitFor(status.calls, 2);
  EXPECT_FALSE(status.on);
  EXPECT_FALSE(status.bulletin) << "a failed request has no bulletin";
  root->ServerStatus(nullptr);

  int calls = 0;
  // The starting values are the opposite of what the first answer must bring, so a handler that
  // passed nothing on could not satisfy the checks.
  bool ok = true;
  std::string message = "unset";
  AnswerError("AccountHandler.LockSelfAccount", "Busy");
  root->LockSelfAccount([&](bool result, const std::string& text) {
    ++calls;
    ok = result;
    message = text;
  });
  WaitFor(calls);
  EXPECT_FALSE(ok);
  // The handler receives this text and not the error name "Busy" that the test set.
  EXPECT_EQ(message, "refused");
  Answer("AccountHandler.LockSelfAccount", "{}");
  root->LockSelfAccount([&](bool result, const std::string& text) {
    ++calls;
    ok = result;
    message = text;
  });
  WaitFor(calls, 1);
  EXPECT_TRUE(ok);
  EXPECT_EQ(message, "");

  AnswerError("AccountHandler.GetDBList", "Down");
  root->GetDBList([&](const WWWError* error, const DBInfoContainer* list) {
    ++calls;
    EXPECT_NE(error, nullptr);
    EXPECT_EQ(list, nullptr);
  });
  WaitFor(calls, 2);
}

TEST_F(AccountRequestsTest, AnAnswerForARootThatIsGoneIsDropped) {
  AnswerJson("AccountHandler.Login", Account());
  bool called = false;
  root->Login(LoginInfo{}, [&](const WWWError*, const AccountInfoList*) { called = true; });
  // The root dies with its login still under way. The flag is a local that outlives it, so a late
  // call would be recorded.
  root.reset();
  LogCapture log;
  // No handler can signal the end here, so the log line of the finished transfer does. The capture
  // starts before any frame is pumped, so that line cannot be missed, and the extra time
  // afterwards would expose a late call.
  ASSERT_TRUE(Pump([&] { return log.Contains("WWW Ok!"); }));
  RunSeconds(0.1f);
  EXPECT_FALSE(called);
}

// This test uses a GM route: the server takes the player named Ann for a GM.
TEST_F(AccountRequestsTest, TheDevServerKeepsTheAccountsItMakes) {
  // From here the routes run the development server's own logic instead of set answers, so
  // accounts persist between the logins of this test. The name has to be added before the options
  // are moved away.
  devserver::GameRoutesOptions options;
  options.gmAccounts = std::make_shared<devserver::GmAccounts>();
  options.gmAccounts->AddName("Ann");
  devserver::RegisterGameRoutes(server_, std::move(options));
  // One counter serves all the roots below, so the value passed to WaitFor rises by one with each
  // answer.
  int calls = 0;
  root->Login(LoginInfo{}, [&](const WWWError* error, const AccountInfoList*) {
    ++calls;
    EXPECT_EQ(error, nullptr);
  });
  WaitFor(calls);
  ASSERT_NE(root->AccountData, nullptr);
  const std::string id = root->AccountData->Info->_id;
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(root->AccountData->Info->Name, "") << "a new account is named later";
  EXPECT_FALSE(root->CUID.empty());

  EXPECT_FALSE(VersionControlManager::IsVersionActive(root->AccountData->VersionControlInfo, "1"));
  root->SetName("Ann", [&](const WWWError* error, const std::string*) {
    ++calls;
    EXPECT_EQ(error, nullptr);
  });
  WaitFor(calls, 1);
  EXPECT_TRUE(VersionControlManager::IsVersionActive(root->AccountData->VersionControlInfo, "1"))
      << "the GM list's name brings the GM switches in the session that gave it";
  root->GMAddMoney(500);
  // 10500 is the 500 added here on top of the 10000 a new account starts with.
  ASSERT_TRUE(Pump([&] { return root->AccountData->Info->Money == 10500; }));

  // The new account's secret is kept on the device, never logged.
  const std::optional<std::string> secret = AccountManager::SavedLoginSecret("1", id);
  // The secret is kept per server and account: "1" is the server a default LoginInfo asks for, and
  // the key deleted further down is built from the same two parts.
  ASSERT_TRUE(secret) << "the first login kept the account's secret";
  EXPECT_FALSE(Sent("AccountHandler.Login").contains("LoginSecret")) << "nothing to send before there is one";

  // Signing in again with the saved id and its secret finds the same account.
  WWWManager::DebugLog = true;
  LogCapture log;
  // A second root shares only the device's saved preferences with the first. The caller gives just
  // the id, so the LoginSecret in its request must have been read from there.
  AccountManager second;
  LoginInfo again;
  again.AID = id;
  second.Login(again, [&](const WWWError* error, const AccountInfoList*) {
    ++calls;
    EXPECT_EQ(error, nullptr);
  });
  WaitFor(calls, 2);
  ASSERT_NE(second.AccountData, nullptr);
  EXPECT_EQ(Sent("AccountHandler.Login").at("LoginSecret"), boost::json::value(*secret));
  EXPECT_EQ(second.AccountData->Info->_id, id);
  EXPECT_EQ(second.AccountData->Info->Name, "Ann");
  EXPECT_EQ(second.AccountData->Info->Money, 10500);

  // Another device that names the account without its secret gets nothing.
  engine::PlayerPrefs::DeleteKey("LoginSecret_1_" + id);
  // With the saved key deleted, this root knows the right id but has no secret to send. The log is
  // searched only after its attempt, so the search covers both logins made with that id.
  AccountManager stranger;
  std::string strangerError;
  stranger.Login(again, [&](const WWWError* error, const AccountInfoList*) {
    ++calls;
    if (error) strangerError = error->ID;
  });
  WaitFor(calls, 3);
  EXPECT_EQ(strangerError, AccountManager::LoginError);
  EXPECT_EQ(stranger.AccountData, nullptr);
  EXPECT_FALSE(log.Contains(*secret));
  WWWManager::DebugLog = false;

  // An empty LoginInfo makes yet another account. Its request for the name Ann must be refused,
  // since the first account holds that name and the GM switches depend on it.
  AccountManager other;
  other.Login(LoginInfo{}, [&](const WWWError*, const AccountInfoList*) { ++calls; });
  WaitFor(calls, 4);
  std::string refused;
  other.SetName("Ann", [&](const WWWError* error, const std::string*) {
    ++calls;
    if (error) refused = error->ID;
  });
  WaitFor(calls, 5);
  EXPECT_EQ(refused, AccountManager::NameDuplicateError);
}

}  // namespace
