/*
 * Drives the hero requests against a test server and checks three things: the body sent, what the
 * callback receives and what the account copy holds afterwards. The first fixture fills small
 * tables by hand, signs in with a fixed account and lets a test script the answer of a route
 * before it sends the request. The second runs the dev server's own routes on the shipped content,
 * so there the server decides prices and refusals. Replies arrive while the test waits, so a check
 * on a reply has to follow Await, WaitUntil or RunSeconds.
 */
#include "hero/RoleManager.h"

#include "routes/GameRoutes.h"
#include "engine/testing/ShippedContent.h"
#include "hero/SkillManager.h"
#include "hero/StarManager.h"
#include "hero/model/StarData.h"
#include "hero/testing/HeroServicesFixture.h"
#include "items/ItemManager.h"
#include "items/model/testing/ItemTablesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::testing::LogCapture;
using hero_testing::Fill;

// Builds a hero record as the server would send it. It carries no summed attributes, so an ATTACK
// seen later in a test was worked out by the client from the tables.
boost::json::object Hero(const std::string& id, int heroClass = 1, double fightValue = 10) {
  return {{"_id", "r" + id}, {"StaticID", id}, {"Class", heroClass}, {"Level", 1}, {"FV", fightValue}};
}

// Heroes 7, 8 and 12 owned; 9 switched off; 10 with enough fragments to be
// summoned; 11, 13 and 14 without.
class RoleManagerTest : public hero_testing::HeroServicesTest {
 protected:
  void SetUp() override {
    HeroServicesTest::SetUp();
    // The character rows below all name BASE, so a hero that has been summed shows an ATTACK of
    // 100.
    Fill<AttributeStaticData>("ID,ATTACK\nBASE,100\n");
    // Element and FragmentCount drive the list order tests. Row 9 is the one with VersionControl
    // set, and row 101 has TYPE 2 where the others have 3; neither appears in an expected hero
    // list.
    Fill<CharacterStaticData>(
        "ID,TYPE,Element,FragmentID,FragmentCount,InitialClass,VersionControl,ATTRIBUTE_ID\n"
        "7,3,11,frag7,60,1,,BASE\n"
        "8,3,12,,,1,,BASE\n"
        "9,3,14,,,1,1,BASE\n"
        "10,3,11,frag10,60,1,,BASE\n"
        "11,3,12,frag11,60,1,,BASE\n"
        "12,3,11,,,1,,BASE\n"
        "13,3,12,,,1,,BASE\n"
        "14,3,11,,,1,,BASE\n"
        "101,2,14,,,,,BASE\n");
    // Hero 7's two classes have different prices, 20 and 40, so the class-up test can tell which
    // row was charged.
    Fill<CharacterClassRefrenceStaticData>(
        "ID,Class,LevelGroup,FragmentCount\n"
        "7,1,G,20\n"
        "7,2,G,40\n"
        "8,1,G,\n");
    Fill<CharacterLevelRefrenceStaticData>("Group,Level,Exp\nG,1,100\n");
    // The item rows have to be in place before SignIn, because the account copy keeps only items
    // that the item table knows.
    Fill<ItemStaticData>("ID,TYPE,STACK_LIMIT,IsCountBag\nfrag7,1,999,1\nfrag10,1,999,1\nfrag11,1,999,1\nmat,1,99,1\n");
    // The numbers sit on the edges of the rules: frag10 has exactly the 60 needed and frag11 one
    // less, while the fight values 150.9 and 150.2 differ only after the point.
    SignIn({{"RoleMap", {{"7", Hero("7", 1, 150.9)}, {"8", Hero("8")}, {"12", Hero("12", 1, 150.2)}}},
            {"Items", boost::json::parse(R"([
                {"_id":"f7","_StaticID":"frag7","Count":100},
                {"_id":"f10","_StaticID":"frag10","Count":60},
                {"_id":"f11","_StaticID":"frag11","Count":59},
                {"_id":"m1","_StaticID":"mat","Count":5},
                {"_id":"m2","_StaticID":"mat","Count":2}])")}});
  }

  RoleManager& roles() { return *root->RoleManager; }
  AccountData& data() { return *root->AccountData; }
  // The stack must exist, since the pointer is dereferenced unchecked. Tests that expect a stack
  // to be used up ask GetItemByUID themselves and compare with null.
  const ItemData& Stack(const std::string& uid) { return *root->ItemManager->GetItemByUID(uid); }

  // Runs a request and waits for its callback.
  void Await(const std::function<void(std::function<void()> done)>& send) {
    // The flag exists before send runs, so a request that calls back at once ends the wait just as
    // a later reply does.
    bool answered = false;
    send([&] { answered = true; });
    WaitUntil([&] { return answered; });
  }
};

// Runs one table of cases, each answered with an error, so that the bodies can be compared without
// a success changing the account between cases.
TEST_F(RoleManagerTest, EveryRouteSendsItsBody) {
  // The AddExp case captures this map by reference, so it has to outlive the loop that sends the
  // cases.
  InsertionOrderedMap<int32_t> materials{{"m1", 3}, {"m2", 2}};
  struct Case {
    const char* route;
    std::function<void()> send;
    const char* body;
  };
  // The callbacks are empty here, which also shows that a failed request copes with having none to
  // call. The bodies list only a route's own keys.
  const std::vector<Case> cases = {
      {"RoleHandler.QueryRole", [&] { roles().QueryRole("7", nullptr); }, R"({"StaticID":"7"})"},
      {"RoleHandler.QueryAllRole", [&] { roles().QueryAllRole(); }, R"({})"},
      {"RoleHandler.ChangeSkin", [&] { roles().ChangeSkin("7", "501", nullptr); },
       R"({"StaticID":"7","SkinID":"501"})"},
      {"RoleHandler.SummonRole", [&] { roles().SummonRole("10", Stack("f10"), nullptr); },
       R"({"StaticID":"10","ItemUID":"f10"})"},
      {"RoleHandler.AddExp", [&] { roles().AddExp("7", materials, nullptr); },
       R"({"RoleID":"7","MaterialMap":{"m1":3,"m2":2}})"},
      {"RoleHandler.AddClass", [&] { roles().AddClass("7", Stack("f7"), nullptr); },
       R"({"StaticID":"7","ItemUID":"f7"})"},
      {"RoleHandler.SetTeached", [&] { roles().SetTeached("7", nullptr); }, R"({"StaticID":"7"})"},
  };
  for (const Case& c : cases) {
    AnswerError(c.route, "Error Role Data");
    // With no callback to wait for, the arrival of the request is the signal. The count is taken
    // before sending so that an earlier case's request cannot end the wait.
    const std::size_t before = server_.RequestCount();
    c.send();
    WaitUntil([&] { return server_.RequestCount() > before; });
    boost::json::object expected = boost::json::parse(c.body).as_object();
    // These two keys travel with each request beside the route's own, and the comparison is of
    // whole objects, so they are added to the expected body.
    expected["AID"] = "a1";
    expected["DBID"] = "3";
    EXPECT_EQ(Sent(c.route), expected) << c.route << " sent " << boost::json::serialize(Sent(c.route));
  }
  // The loop waited only for requests to arrive. This gives the error replies time to be handled
  // before the stacks are checked.
  RunSeconds(0.2f);
  EXPECT_EQ(Stack("f7").Count, 100) << "failed requests spend nothing";
  EXPECT_EQ(Stack("m1").Count, 5);
}

TEST_F(RoleManagerTest, QueriesReplaceTheHeroesTheyBringAndFailuresChangeNothing) {
  AnswerJson("RoleHandler.QueryRole", Hero("7", 2, 300));
  // The class is copied out inside the callback, because the hero passed to it is valid for that
  // call only.
  std::optional<int> classSeen;
  Await([&](auto done) {
    roles().QueryRole("7", [&, done](const RoleData* hero) {
      if (hero) classSeen = hero->Class;
      done();
    });
  });
  EXPECT_EQ(classSeen, 2);
  EXPECT_EQ(data().GetRoleDataByID("7")->Class, 2);

  // Hero 8 is already owned and is replaced in its place, while 10 is new and goes to the end.
  // Heroes 7 and 12 are not in the reply and stay, which gives the order 7, 8, 12, 10.
  AnswerJson("RoleHandler.QueryAllRole", {{"Roles", {Hero("8", 3), Hero("10")}}});
  Await([&](auto done) { roles().QueryAllRole(done); });
  EXPECT_EQ(data().GetRoleDataByID("8")->Class, 3);
  EXPECT_EQ(data().RoleIDs(), (std::vector<std::string>{"7", "8", "12", "10"}));

  AnswerError("RoleHandler.QueryRole", "Error Role Data");
  AnswerError("RoleHandler.QueryAllRole", "Error Role Data");
  // Starts as false, so only a callback that ran without a hero can turn it true.
  bool gotNone = false;
  Await([&](auto done) {
    roles().QueryRole("7", [&, done](const RoleData* hero) {
      gotNone = hero == nullptr;
      done();
    });
  });
  EXPECT_TRUE(gotNone);
  // This callback carries no result, so the failure shows only in the map still holding its four
  // heroes.
  Await([&](auto done) { roles().QueryAllRole(done); });
  EXPECT_EQ(data().RoleMap.size(), 4u);

  AnswerJson("RoleHandler.SetTeached", {});
  Await([&](auto done) { roles().SetTeached("8", done); });
  EXPECT_TRUE(data().GetRoleDataByID("8")->Teached);
}

TEST_F(RoleManagerTest, DefaultSkinsAreSentAndKeptAsTheHerosOwnLook) {
  AnswerJson("RoleHandler.ChangeSkin", {});
  struct Case {
    const char* skin;
    const char* sent;
  };
  // The cases surround SkinProtectID: 500, 12 and -3 are integers up to the limit and become the
  // empty text, 501 is just above it, and x1 is no integer and so is kept as it is.
  for (const Case& c : {Case{"500", ""}, Case{"12", ""}, Case{"501", "501"}, Case{"-3", ""}, Case{"x1", "x1"}}) {
    SCOPED_TRACE(c.skin);
    // Each case starts from a skin that no case expects, so a store that did not happen would
    // show, even where the expected value is empty.
    data().GetRoleDataByID("7")->SkinID = "old";
    std::optional<bool> result;
    Await([&](auto done) {
      roles().ChangeSkin("7", c.skin, [&, done](bool ok) {
        result = ok;
        done();
      });
    });
    EXPECT_EQ(result, true);
    EXPECT_EQ(Sent("RoleHandler.ChangeSkin").at("SkinID"), c.sent);
    EXPECT_EQ(data().GetRoleDataByID("7")->SkinID, c.sent);
  }

  const std::size_t before = server_.RequestCount();
  std::optional<bool> notOwned;
  roles().ChangeSkin("10", "501", [&](bool ok) { notOwned = ok; });
  EXPECT_EQ(notOwned, false) << "answered at once";
  // Gives a request sent by mistake time to reach the server before the counts are compared.
  RunSeconds(0.2f);
  EXPECT_EQ(server_.RequestCount(), before) << "nothing sent for a hero the account lacks";

  AnswerError("RoleHandler.ChangeSkin", "Error No Skin");
  std::optional<bool> refused;
  Await([&](auto done) {
    roles().ChangeSkin("7", "777", [&, done](bool ok) {
      refused = ok;
      done();
    });
  });
  EXPECT_EQ(refused, false);
  EXPECT_EQ(data().GetRoleDataByID("7")->SkinID, "x1") << "the last accepted skin stays";
}

TEST_F(RoleManagerTest, AFedHeroIsSummedStoredReportedAndOnlyThenPaidFor) {
  AnswerJson("RoleHandler.AddExp", Hero("7", 1, 1));
  InsertionOrderedMap<int32_t> materials{{"m1", 3}, {"m2", 2}};
  // The quest progress is observed through its log line, so the capture has to begin before the
  // request is sent.
  LogCapture log;
  std::optional<float> attack;
  Await([&](auto done) {
    roles().AddExp("7", materials, [&, done](const WWWError*, const RoleData* hero) {
      if (hero) attack = static_cast<float>(hero->Attr.ATTACK());
      done();
    });
  });
  EXPECT_EQ(attack, 100.0f) << "the reply's record comes back summed";
  // The 5 is the total of the materials fed, 3 of m1 and 2 of m2.
  EXPECT_TRUE(log.Contains("[QuestManager] progress HeroDrink 5 0"));
  EXPECT_EQ(Stack("m1").Count, 2);
  EXPECT_EQ(root->ItemManager->GetItemByUID("m2"), nullptr) << "a stack used up leaves the inventory";
  // Five stacks were signed in and m2 fell from 2 to 0, which leaves four.
  EXPECT_EQ(root->AccountData->Info->BagItemCount, 4) << "the bag is recounted";
}

TEST_F(RoleManagerTest, AClassUpSpendsTheOldClassRowsFragments) {
  // The reply already shows hero 7 at class 2. The price must therefore come from the class held
  // before the reply is stored: 100 - 20 leaves 80, while the new class's row would leave 60.
  AnswerJson("RoleHandler.AddClass", {{"AllRole", {Hero("7", 2), Hero("8", 4)}}, {"NowMoney", 640}});
  std::optional<int> classSeen;
  Await([&](auto done) {
    roles().AddClass("7", Stack("f7"), [&, done](const RoleData* hero) {
      if (hero) classSeen = hero->Class;
      done();
    });
  });
  EXPECT_EQ(classSeen, 2);
  EXPECT_EQ(Stack("f7").Count, 80) << "class 1's 20, not class 2's 40";
  EXPECT_EQ(data().GetRoleDataByID("8")->Class, 4) << "other heroes of the reply are stored too";
  EXPECT_EQ(data().Info->Money, 640);
  EXPECT_EQ(data().GetRoleDataByID("7")->Attr.ATTACK(), 100) << "summed again";
}

TEST_F(RoleManagerTest, ASummonLogsInAgainBeforeItAnswersWhateverTheLogin) {
  AnswerJson("RoleHandler.SummonRole", Hero("10"));
  // The order of the two passes matters. The summon uses up f10, and only the working login brings
  // it back for the second pass; with the failing login first, Stack would find nothing to
  // dereference.
  for (const bool loginFails : {false, true}) {
    SCOPED_TRACE(loginFails ? "login fails" : "login works");
    if (loginFails) AnswerError("AccountHandler.Login", "Down");
    // The route list also holds the logins of earlier steps, so the test compares against a count
    // taken just before the summon.
    const std::size_t loginsBefore = [&] {
      std::size_t n = 0;
      for (const std::string& route : Routes()) n += route == "AccountHandler.Login";
      return n;
    }();
    std::optional<std::string> summoned;
    // Counted inside the callback, which proves that the new login had been sent before the caller
    // got the hero, not merely some time later.
    std::size_t loginsSeen = 0;
    Await([&](auto done) {
      roles().SummonRole("10", Stack("f10"), [&, done](const RoleData* hero) {
        if (hero) summoned = hero->StaticID;
        for (const std::string& route : Routes()) loginsSeen += route == "AccountHandler.Login";
        done();
      });
    });
    EXPECT_EQ(summoned, "10");
    EXPECT_EQ(loginsSeen, loginsBefore + 1);
  }
  // The working login's answer (the scripted account) brought the stacks
  // back; the failed one left the copy with the summon's own changes.
  EXPECT_EQ(root->ItemManager->GetItemByUID("f10"), nullptr) << "the character's 60 fragments used the stack up";
  EXPECT_NE(data().GetRoleDataByID("10"), nullptr);
}

TEST_F(RoleManagerTest, TheHeroListPutsSummonablesFirstThenOwnedThenTheRest) {
  auto ids = [](const std::vector<RoleData>& list) {
    std::vector<std::string> out;
    for (const RoleData& role : list) out.push_back(role.StaticID);
    return out;
  };
  EXPECT_EQ(ids(roles().SortRoleList(false)), (std::vector<std::string>{"8", "7", "12"}))
      << "element 12 before 11; 150.9 and 150.2 are equal and keep the map's order";
  // Hero 10 leads with 60 of 60 fragments, followed by the owned heroes. Of the rest, 11 and 13
  // have element 12 and are ordered by ID, and 14 comes last with element 11.
  EXPECT_EQ(ids(roles().SortRoleList(true)), (std::vector<std::string>{"10", "8", "7", "12", "11", "13", "14"}))
      << "9 is switched off; 11 lacks one fragment";
  // Now the whole numbers differ, 151 against 150, so hero 12 moves ahead of 7 within element 11.
  data().GetRoleDataByID("12")->FV = 151.0f;
  EXPECT_EQ(ids(roles().SortRoleList(false)), (std::vector<std::string>{"8", "12", "7"}));
}

TEST_F(RoleManagerTest, AFateCountsOnceItsPartnerIsStrongEnough) {
  // Row 1 asks only that hero 8 is owned, row 2 wants it at class 2 and row 3 at level 5. Row 4
  // names a partner the account lacks, and row 5 belongs to another hero.
  Fill<CharacterFateStaticData>(
      "ID,RoleID,PartnerID,PartnerClass,PartnerLevel\n"
      "1,7,8,,\n"
      "2,7,8,2,\n"
      "3,7,8,,5\n"
      "4,7,10,,\n"
      "5,8,7,,\n");
  // A copy, so raising hero 8 below leaves the account's own record alone.
  InsertionOrderedMap<RoleData> heroes = data().RoleMap;
  EXPECT_EQ(RoleManager::GetRoleFateData("7", &heroes), (std::vector<int32_t>{1}));
  heroes.Find("8")->Class = 2;
  heroes.Find("8")->Level = 5;
  EXPECT_EQ(RoleManager::GetRoleFateData("7", &heroes), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(RoleManager::GetRoleFateData("7", nullptr).empty());
  EXPECT_TRUE(RoleManager::GetRoleFateData("13", &heroes).empty());
}

// The dev server's routes over its own accounts, on the shipped content: a
// new account's copy brings a hero, its skills and a star chart, and the
// services change them there at the content's prices.
class HeroDevServerTest : public hero_testing::HeroServicesTest {
 protected:
  // The copy keeps the items the item table knows: the potions fed below.
  void SetUp() override {
    HeroServicesTest::SetUp();
    item_testing::ResetItemTables();
    ASSERT_TRUE(ItemStaticData::InitStaticData(engine::testing::ShippedText("StaticData/ITEM.txt"), true));
  }
  void TearDown() override {
    // The item tables are shared by the whole test program, so the shipped rows are cleared again
    // for the tests that follow.
    HeroServicesTest::TearDown();
    item_testing::ResetItemTables();
  }
};

// The steps build on each other: the upgrade is refused until the potions raise the hero, and the
// closing login shows what the server itself kept.
TEST_F(HeroDevServerTest, ANewAccountHasAHeroWithSkillsAndAStarChart) {
  devserver::RegisterGameRoutes(server_, devserver::ReadGameRoutesOptions(engine::testing::ShippedContentFolder()));
  bool done = false;
  root->Login(LoginInfo{}, [&](const WWWError*, const AccountInfoList*) { done = true; });
  WaitUntil([&] { return done; });
  AccountData& data = *root->AccountData;
  ASSERT_NE(data.GetRoleDataByID("2"), nullptr);
  EXPECT_EQ(data.GetRoleDataByID("2")->Class, 1);
  EXPECT_EQ(data.Skills.GetUsedSkills("2").size(), 2u);
  EXPECT_TRUE(data.StarInfo.IsEquip("3", "1"));
  EXPECT_EQ(data.StarInfo.DKP, 30);

  // The skill's level 2 needs the hero at level 2, which two experience
  // potions bring; then it costs its row's 500 money.
  auto upgrade = [&] {
    // An accepted upgrade answers with the empty text, so the wait needs a starting value that is
    // neither that nor an error key.
    std::string answer = "unanswered";
    root->SkillManager->SkillUpgrade("2", data.Skills.GetUsedSkills("2")[0], [&](const std::string& key) { answer = key; });
    WaitUntil([&] { return answer != "unanswered"; });
    return answer;
  };
  // SkillUpgrade checks no price before sending, so this refusal is the server's error ID with the
  // client's key prefix in front.
  EXPECT_EQ(upgrade(), "UI_Skill_ErrMsg_RoleLevelError");
  const ItemData* potions = root->ItemManager->GetItemByID("3201");
  ASSERT_NE(potions, nullptr);
  InsertionOrderedMap<int32_t> fed;
  // Materials are named by the stack's UID, not by the item ID used to find the stack.
  fed.Set(potions->UID(), 2);
  const RoleData* fedHero = nullptr;
  done = false;
  root->RoleManager->AddExp("2", fed, [&](const WWWError*, const RoleData* hero) {
    fedHero = hero;
    done = true;
  });
  WaitUntil([&] { return done; });
  ASSERT_NE(fedHero, nullptr);
  EXPECT_EQ(fedHero->Level, 2);
  // Read after the feeding and before the accepted upgrade, so the final comparison isolates the
  // 500 and also shows that the later refusals cost nothing.
  const int64_t money = data.Info->Money;
  EXPECT_EQ(upgrade(), "");
  std::string refused = "unanswered";
  root->SkillManager->SkillUpgrade("2", SkillData{"9999", 1}, [&](const std::string& key) { refused = key; });
  WaitUntil([&] { return refused != "unanswered"; });
  EXPECT_EQ(refused, "UI_Skill_ErrMsg_SkillNotFoundError");

  // The chart's second node asks for account level 2.
  StarData node;
  node.StarID = "2";
  node.RoleID = "3";
  std::string opened = "unanswered";
  root->StarManager->StarUpgrade(node, [&](const std::string& key) { opened = key; });
  WaitUntil([&] { return opened != "unanswered"; });
  EXPECT_EQ(opened, "UI_Star_ErrMsg_UpgradeError");

  std::optional<bool> skin;
  root->RoleManager->ChangeSkin("2", "777", [&](bool ok) { skin = ok; });
  WaitUntil([&] { return skin.has_value(); });
  EXPECT_FALSE(*skin) << "the hero owns no such skin";

  // A fresh copy from the server holds what the requests changed.
  done = false;
  root->Login(LoginInfo(*data.Info), [&](const WWWError*, const AccountInfoList*) { done = true; });
  WaitUntil([&] { return done; });
  // Read through the root again, because the login brings a new copy of the account's data.
  EXPECT_EQ(root->AccountData->Skills.GetUsedSkills("2")[0].Level, 2);
  EXPECT_EQ(root->AccountData->Info->Money, money - 500);
  EXPECT_FALSE(root->AccountData->StarInfo.IsEquip("3", "2"));
  EXPECT_TRUE(root->AccountData->StarInfo.IsEquip("3", "1"));
}

}  // namespace
