/*
 * Exercises the account root by calling its methods and looking at three things: the requests left
 * on the recording client, the root's own fields, and the log lines of the managers it drives.
 * Most tests make a bare root on the stack and give it an account copy with SignIn. The play-time
 * and hook tests go through GameControl, whose root and shared records they need. Static tables
 * and the skill source are shared by the whole process, so the fixture clears them around each
 * test and a test registers just the rows it reads. Exact JSON text is compared where the wire
 * form matters, single members elsewhere.
 */
#include "startup/AccountManager.h"

#include "app/testing/AppTestFixture.h"
#include "battle/model/SkillStaticData.h"
#include "battle/stage/StageManager.h"
#include "events/AbyssManager.h"
#include "events/ActivityManager.h"
#include "events/AddGoldContinueManager.h"
#include "events/AddGoldRankManager.h"
#include "events/AddGoldRewardManager_A.h"
#include "events/AddGoldRewardManager_B.h"
#include "events/AddGoldRewardManager_C.h"
#include "events/AddGoldRewardManager_Step.h"
#include "events/BusinessActivityManager.h"
#include "events/CarnivalManager.h"
#include "events/CharacterBonusGiftManager.h"
#include "events/CostGoldRewardManager.h"
#include "events/ExpeditionManager.h"
#include "events/FirstAddGoldManager.h"
#include "events/GrowthPlanManager.h"
#include "events/LittleMaryManager.h"
#include "events/LuckyCatManager.h"
#include "events/MonthCardManager.h"
#include "events/NewAccountCostGoldRewardManager.h"
#include "events/NewAccountLuckyCatManager.h"
#include "events/OnlineRewardManager.h"
#include "events/PetSendEnergyManager.h"
#include "events/SerialNumberManager.h"
#include "events/SignInManager.h"
#include "events/SignIn_MonthManager.h"
#include "events/SubscriptionManager.h"
#include "events/UnlimitedTowerManager.h"
#include "events/WorldBossManager.h"
#include "gm/GmManager.h"
#include "gm/model/TestPlayerData.h"
#include "guild/GuildActivityQuestManager.h"
#include "guild/GuildActivitySkillManager.h"
#include "guild/GuildBossManager.h"
#include "guild/GuildManager.h"
#include "guild/GuildQuestManager.h"
#include "guild/GuildWarManager.h"
#include "hero/RoleManager.h"
#include "hero/SkillManager.h"
#include "hero/StarManager.h"
#include "hero/model/CharacterData.h"
#include "hero/model/RoleData.h"
#include "hero/model/SkillTableSource.h"
#include "items/BackpackManager.h"
#include "items/EquipManager.h"
#include "items/EquipmentManager.h"
#include "items/GemManager.h"
#include "items/ItemExchangeManager.h"
#include "items/ItemManager.h"
#include "items/RuneManager.h"
#include "online/AIPVPManager.h"
#include "online/MatchRoomManager.h"
#include "online/PVP1V1Manager.h"
#include "online/RankingManager.h"
#include "pets/AccountBuffManager.h"
#include "pets/PetFateManager.h"
#include "pets/PetManager.h"
#include "pets/PetQuestManager.h"
#include "quests/QuestManager.h"
#include "quests/TeachingManager.h"
#include "sdk/AdModManager.h"
#include "sdk/FBManager.h"
#include "sdk/SdkManager.h"
#include "social/ChatManager.h"
#include "social/FriendFightHelpManager.h"
#include "social/FriendManager.h"
#include "social/MailManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "startup/testing/AccountTables.h"
#include "store/CustomStoreManager.h"
#include "store/StoreManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using account_testing::AccountTables;
using account_testing::Switches;
using app_testing::AppTest;
using engine::testing::LogCapture;

namespace {

// Every request is answered at once with an empty reply (the recording
// client of the application tests).
class AccountManagerTest : public AppTest {
 protected:
  // The base fixture is set up first, then the tables are emptied, so a test that registers no
  // rows really runs without any.
  void SetUp() override {
    AppTest::SetUp();
    AccountTables::Clear();
  }
  // Undoes the setup in reverse order. The skill source is reset here as well, because a lookup
  // installed by one test would otherwise answer in the next.
  void TearDown() override {
    AccountTables::Clear();
    SkillTableSource::Reset();
    AppTest::TearDown();
  }

  // A root holding a fresh copy.
  static void SignIn(AccountManager& root) {
    // Any earlier copy is dropped, not edited. The next line writes through Info at once, so a
    // default AccountData must already come with a header. The id "a1" is what later shows up as
    // AID in request bodies.
    root.AccountData = std::make_shared<AccountData>();
    root.AccountData->Info->_id = "a1";
  }
};

// Checks both directions of the step mapping, then the request that carries the name.
TEST_F(AccountManagerTest, LoginStepsTravelByName) {
  const std::pair<AccountManager::LoginStep, const char*> steps[] = {{AccountManager::LoginStep::OpenApp, "OpenApp"},
                                                                     {AccountManager::LoginStep::PlayCG, "PlayCG"},
                                                                     {AccountManager::LoginStep::HotPatch, "HotPatch"},
                                                                     {AccountManager::LoginStep::Logined, "Logined"}};
  for (const auto& [step, name] : steps) {
    EXPECT_EQ(AccountManager::LoginStepName(step), name);
    // The index found by name must equal the enum value, which ties the order of the name table to
    // the order of the enumerators.
    EXPECT_EQ(AccountManager::GetGetStepIndex(name), static_cast<int>(step));
  }
  // The lookup compares exact text: another letter case and an empty name both give -1, not a
  // default step.
  EXPECT_EQ(AccountManager::GetGetStepIndex("openapp"), -1);
  EXPECT_EQ(AccountManager::GetGetStepIndex(""), -1);

  AccountManager root;
  bool answered = false;
  // The reply is empty, yet the callback must run: the record's outcome does not hold up whoever
  // waits for it.
  root.LoginProcessRecord(AccountManager::LoginStep::Logined, [&] { answered = true; });
  // Called without a callback, which has to be accepted; the request is still recorded as the
  // second one.
  root.LoginProcessRecord(AccountManager::LoginStep::OpenApp);
  ASSERT_EQ(http->sent.size(), 2u);
  EXPECT_EQ(http->sent[0].route, "AccountHandler.LoginLog");
  // Boost.JSON writes members in the order they were inserted, so this comparison also fixes the
  // order DeviceID, then LoginStep.
  EXPECT_EQ(boost::json::serialize(http->sent[0].body), R"({"DeviceID":"headless-desktop","LoginStep":"Logined"})");
  EXPECT_TRUE(answered);
}

// SendDataAnalysis returns before it touches any counter when the application is not there to hold
// the record.
TEST_F(AccountManagerTest, NoPlayTimeReportWithoutTheApplicationObject) {
  AccountManager root;
  root.GameTime = 12.7f;
  root.SendDataAnalysis();
  EXPECT_TRUE(http->sent.empty());
  // ElapsedTime staying at 0 matters: had it moved to 12, those seconds would be missing from the
  // next report that does go out.
  EXPECT_EQ(root.ElapsedTime, 0);
}

TEST_F(AccountManagerTest, ThePlayTimeReportSendsTheSecondsSinceTheLastOne) {
  // The report is built from GameControl::DataAnalysis, so this test takes the application's root
  // instead of making its own.
  GameControl* game = GameControl::Instance();
  AccountManager& root = *game->AccountManager;
  SignIn(root);
  // Drops whatever was recorded so far, so that only the reports sent below are looked at.
  http->sent.clear();
  GameControl::DataAnalysis->QuestUICount.ToQuestCount_ByQuest = 2;
  // 12.7 is cut to 12, not rounded to 13. The second report then takes 30.2 as 30 and sends 30 -
  // 12 = 18.
  root.GameTime = 12.7f;
  root.SendDataAnalysis();
  root.GameTime = 30.2f;
  root.SendDataAnalysis();
  const auto reports = http->Routes("AccountHandler.DataAnalysis");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(boost::json::serialize(reports[0].body),
            R"({"AddPlayTime":12,"QuestUICount":{"ToQuestCount_ByDrama":0,"ToQuestCount_ByQuest":2},"AID":"a1"})");
  EXPECT_EQ(reports[1].body.at("AddPlayTime").as_int64(), 18);
  // The count of 2 went out with the first report and was cleared right after it, so the second
  // one starts from 0 again.
  EXPECT_EQ(reports[1].body.at("QuestUICount").at("ToQuestCount_ByQuest").as_int64(), 0);
  // ElapsedTime holds the whole seconds reported so far, 12 + 18, not the length of the last
  // report.
  EXPECT_EQ(root.ElapsedTime, 30);
}

// Guards the wiring done by the constructor: a manager left out, or made with another root, shows
// up here by name.
TEST_F(AccountManagerTest, ARootMakesEveryManagerWithItselfAndNoAccountYet) {
  AccountManager root;
  EXPECT_NE(root.HttpManager, nullptr);
  EXPECT_EQ(root.AccountData, nullptr);
  // This one is not made with the root; LoginBulletin makes it, as the hook test at the end
  // checks.
  EXPECT_EQ(root.SdkKeyManager, nullptr);
  EXPECT_EQ(root.CUID, "");
  EXPECT_EQ(root.GameTime, 0);
  EXPECT_EQ(root.ElapsedTime, 0);
  EXPECT_EQ(root.TestCharacterData1, nullptr);
  EXPECT_TRUE(http->sent.empty()) << "no manager asks anything when made";

  // True only for a manager that exists and points back at this very root. It is a generic lambda
  // because each manager has its own type, and the null check comes first so that a missing one
  // fails the test instead of crashing it.
  auto holds = [&root](const auto& manager) { return manager && manager->AccountManager == &root; };
  const std::vector<std::pair<const char*, bool>> managers = {
      {"RoleManager", holds(root.RoleManager)},
      {"SkillManager", holds(root.SkillManager)},
      {"ItemManager", holds(root.ItemManager)},
      {"StageManager", holds(root.StageManager)},
      {"SetManager", holds(root.SetManager)},
      {"GuildManager", holds(root.GuildManager)},
      {"GuildQuestManager", holds(root.GuildQuestManager)},
      {"PetManager", holds(root.PetManager)},
      {"StoreManager", holds(root.StoreManager)},
      {"CustomStoreManager", holds(root.CustomStoreManager)},
      {"SerialNumberManager", holds(root.SerialNumberManager)},
      {"MailManager", holds(root.MailManager)},
      {"QuestManager", holds(root.QuestManager)},
      {"GmManager", holds(root.GmManager)},
      {"ActivityManager", holds(root.ActivityManager)},
      {"MatchRoomManager", holds(root.MatchRoomManager)},
      {"PVP1V1Manager", holds(root.PVP1V1Manager)},
      {"FriendManager", holds(root.FriendManager)},
      {"SignInManager", holds(root.SignInManager)},
      {"TeachingManager", holds(root.TeachingManager)},
      {"SdkManager", holds(root.SdkManager)},
      {"ChatManager", holds(root.ChatManager)},
      {"MonthCardManager", holds(root.MonthCardManager)},
      {"BusinessActivityManager", holds(root.BusinessActivityManager)},
      {"FirstAddGoldManager", holds(root.FirstAddGoldManager)},
      {"LittleMaryManager", holds(root.LittleMaryManager)},
      {"AddGoldRewardManager_A", holds(root.AddGoldRewardManager_A)},
      {"AddGoldRewardManager_B", holds(root.AddGoldRewardManager_B)},
      {"AddGoldRewardManager_C", holds(root.AddGoldRewardManager_C)},
      {"CostGoldRewardManager", holds(root.CostGoldRewardManager)},
      {"NewAccountCostGoldRewardManager", holds(root.NewAccountCostGoldRewardManager)},
      {"GrowthPlanManager", holds(root.GrowthPlanManager)},
      {"RankingManager", holds(root.RankingManager)},
      {"OnlineRewardManager", holds(root.OnlineRewardManager)},
      {"CharacterBonusGiftManager", holds(root.CharacterBonusGiftManager)},
      {"GuildBossManager", holds(root.GuildBossManager)},
      {"WorldBossManager", holds(root.WorldBossManager)},
      {"UnlimitedTowerManager", holds(root.UnlimitedTowerManager)},
      {"RuneManager", holds(root.RuneManager)},
      {"AddGoldRewardManager_Step", holds(root.AddGoldRewardManager_Step)},
      {"LuckyCatManager", holds(root.LuckyCatManager)},
      {"NewAccountLuckyCatManager", holds(root.NewAccountLuckyCatManager)},
      {"AIPVPManager", holds(root.AIPVPManager)},
      {"EquipManager", holds(root.EquipManager)},
      {"PetQuestManager", holds(root.PetQuestManager)},
      {"AccountBuffManager", holds(root.AccountBuffManager)},
      {"StarManager", holds(root.StarManager)},
      {"PetSendEnergyManager", holds(root.PetSendEnergyManager)},
      {"SignIn_MonthManager", holds(root.SignIn_MonthManager)},
      {"CarnivalManager", holds(root.CarnivalManager)},
      {"ExpeditionManager", holds(root.ExpeditionManager)},
      {"PetFateManager", holds(root.PetFateManager)},
      {"GemManager", holds(root.GemManager)},
      {"AddGoldRankManager", holds(root.AddGoldRankManager)},
      {"AddGoldContinueManager", holds(root.AddGoldContinueManager)},
      {"BackpackManager", holds(root.BackpackManager)},
      {"GuildActivityQuestManager", holds(root.GuildActivityQuestManager)},
      {"GuildActivitySkillManager", holds(root.GuildActivitySkillManager)},
      {"GuildWarManager", holds(root.GuildWarManager)},
      {"AbyssManager", holds(root.AbyssManager)},
      {"FriendFightHelpManager", holds(root.FriendFightHelpManager)},
      {"FBManager", holds(root.FBManager)},
      {"ItemExchangeManager", holds(root.ItemExchangeManager)},
      {"AdModManager", holds(root.AdModManager)},
      {"SubscriptionManager", holds(root.SubscriptionManager)},
  };
  // EXPECT rather than ASSERT, so one run lists all managers that fail, each with its name.
  for (const auto& [name, ok] : managers) EXPECT_TRUE(ok) << name;

  // The switches read this root's copy: none yet, then the installed one's.
  ASSERT_NE(root.VersionControlManager, nullptr);
  // The manager was made before any account existed, so it has to cope with having none.
  EXPECT_FALSE(root.VersionControlManager->HasAccountData());
  SignIn(root);
  // The switch text is installed long after the manager was made. The next check passes only if
  // the manager looks at the root's account copy when it is asked, not when it is constructed.
  root.AccountData->VersionControlInfo = Switches({518});
  EXPECT_TRUE(root.VersionControlManager->IsVersionActive(VersionControlManager::ReturnSignInReward));
}

TEST_F(AccountManagerTest, CoinsStayWithinTheirRangeAndReportWhatChanged) {
  AccountManager root;
  SignIn(root);
  AccountInfo& info = *root.AccountData->Info;
  // Start, change, expected result and reported progress. 30 - 50 stops at 0, though the report
  // says 50, the amount asked for, not the 30 really lost. A change of 0 counts as spending.
  // 1999999990 + 100 is cut to 2000000000. The last row adds up to 4147483647, more than an int
  // holds, so the sum has to be made in 64 bits.
  const struct {
    int held;
    int amount;
    int money;
    const char* progress;
  } cases[] = {{30, -50, 0, "CostMoney 50 0"},
               {30, 0, 30, "CostMoney 0 0"},
               {30, 70, 100, "GetMoney 70 0"},
               {1999999990, 100, 2000000000, "GetMoney 100 0"},
               {2000000000, 2147483647, 2000000000, "GetMoney 2147483647 0"}};
  for (const auto& c : cases) {
    // A new capture for each case, so a line logged by an earlier case cannot satisfy this one.
    LogCapture log;
    info.Money = c.held;
    root.AddMoney(c.amount);
    // The inputs are printed on failure because the loop runs the same check for each row.
    EXPECT_EQ(info.Money, c.money) << c.held << " + " << c.amount;
    EXPECT_TRUE(log.Contains(std::string("[QuestManager] progress ") + c.progress)) << c.progress;
  }
}

TEST_F(AccountManagerTest, DiamondsGoThroughTheSplitAndTheCap) {
  AccountManager root;
  SignIn(root);
  // A reference to the header object itself. The whole-record assignments below write into that
  // same object, so the reference keeps showing the current values.
  AccountInfo& info = *root.AccountData->Info;
  // Free 10, paid 5: only a server record holds a paid part.
  info = *JsonSerializer::s_JsonSerializer.DeserializeFromString<AccountInfo>(R"({"FreeGold":10,"RealGold":5})");

  LogCapture log;
  // A gain goes to the free part only: 10 + 100 = 110, and the paid 5 stays.
  root.AddGold(100);
  EXPECT_EQ(info.GetFreeGold(), 110);
  EXPECT_EQ(info.GetRealdGold(), 5);
  // Spending takes the paid part first: 5 - 3 = 2, with the free part untouched.
  root.AddGold(-3);
  EXPECT_EQ(info.GetFreeGold(), 110);
  EXPECT_EQ(info.GetRealdGold(), 2);
  // The 2 paid diamonds left go first, then the remaining 6 come from the free part: 110 - 6 =
  // 104.
  root.AddGold(-8);
  EXPECT_EQ(info.GetFreeGold(), 104);
  EXPECT_EQ(info.GetRealdGold(), 0);
  EXPECT_TRUE(log.Contains("[QuestManager] progress GetGold 100 0"));
  EXPECT_TRUE(log.Contains("[QuestManager] progress CostGold 8 0"));
  EXPECT_FALSE(log.Contains("QueryRecord")) << "the spent-diamond events are switched off";

  // Spending more than the 104 held ends at 0, not below.
  root.AddGold(-1000);
  EXPECT_EQ(info.Gold(), 0);

  // Past the cap the total is first split as set, then cut to the cap.
  info = *JsonSerializer::s_JsonSerializer.DeserializeFromString<AccountInfo>(R"({"FreeGold":10,"RealGold":5})");
  // 15 + 2000000000 is 15 over the cap. What is left is the cap itself, all of it in the free part
  // with the paid part at 0.
  root.AddGold(2000000000);
  EXPECT_EQ(info.Gold(), 2000000000);
  EXPECT_EQ(info.GetFreeGold(), 2000000000);
  EXPECT_EQ(info.GetRealdGold(), 0);

  // The same kind of spending is now repeated with both spent-diamond events on. One spent diamond
  // is enough to make each of them ask for its record again.
  root.AccountData->VersionControlInfo = Switches({133, 138});
  log.Clear();
  root.AddGold(-1);
  EXPECT_TRUE(log.Contains("[CostGoldRewardManager] QueryRecord force=true"));
  EXPECT_TRUE(log.Contains("[NewAccountCostGoldRewardManager] QueryRecord force=true"));
  // Cleared so that the lines of the spending above cannot be found by the negative check that
  // follows.
  log.Clear();
  root.AddGold(1);
  EXPECT_FALSE(log.Contains("QueryRecord")) << "only spending re-queries the records";
}

TEST_F(AccountManagerTest, EnergyAndExperienceChangesReportAndFollowTheLevel) {
  // Two level rows must be there before any experience is added. The 100 in the second row is what
  // reaching level 2 takes in this test.
  AccountTables::Levels("1,0,0,0,0,60,0,\n2,100,0,0,0,61,5,\n");
  AccountManager root;
  SignIn(root);
  AccountInfo& info = *root.AccountData->Info;
  info.Energy = 40;

  LogCapture log;
  // 40 - 6 = 34, and the quest progress gets the positive amount 6.
  root.AddEnergy(-6);
  EXPECT_EQ(info.Energy, 34);
  EXPECT_TRUE(log.Contains("[QuestManager] progress CostEnergy 6 0"));
  log.Clear();
  // Getting energy back has no quest progress of its own, unlike coins and diamonds, which report
  // in both directions.
  root.AddEnergy(6);
  EXPECT_FALSE(log.Contains("CostEnergy"));

  // Counts afresh over the whole recording at each call, so the checks below compare running
  // totals: 0 before the level change, 1 after it.
  auto heroQueries = [&] {
    return std::count_if(http->sent.begin(), http->sent.end(),
                         [](const auto& sent) { return sent.route == "RoleHandler.QueryAllRole"; });
  };
  root.AddExp(50, "");
  EXPECT_EQ(info.Exp, 50);
  EXPECT_EQ(heroQueries(), 0) << "no level changed";
  // 50 + 60 = 110 passes the 100 needed, so the level becomes 2 and 10 points carry over.
  root.AddExp(60, "");
  EXPECT_EQ(info.Level, 2);
  EXPECT_EQ(info.Exp, 10);
  EXPECT_EQ(heroQueries(), 1) << "hero level caps follow the account level";
  EXPECT_TRUE(log.Contains("[CustomStoreManager] RefreshTriggerList '' '' ''"));
}

TEST_F(AccountManagerTest, AReplacedHeaderKeepsTheSocialIdsItDoesNotBring) {
  AccountManager root;
  // Without an account copy the call must do nothing; it must not create one from the header it is
  // given.
  root.ReplaceAccountInfo(AccountInfo{});
  EXPECT_EQ(root.AccountData, nullptr) << "nothing to replace before a login";

  SignIn(root);
  // SocialInfo is optional and empty on a new header, so it has to be created before an id can be
  // set.
  root.AccountData->Info->SocialInfo.emplace().GoogleID = "g-1";
  AccountInfo fresh;
  fresh.Level = 9;
  // The new header brings no social record, so the old one is carried over while Level is taken
  // from the new header. The header is passed by value, so the local one still has no social
  // record after the call.
  root.ReplaceAccountInfo(fresh);
  EXPECT_EQ(root.AccountData->Info->Level, 9);
  EXPECT_EQ(root.AccountData->Info->GoogleID(), "g-1");

  // Once the new header has its own social record, that one wins.
  fresh.SocialInfo.emplace().GoogleID = "g-2";
  root.ReplaceAccountInfo(fresh);
  EXPECT_EQ(root.AccountData->Info->GoogleID(), "g-2");
}

TEST_F(AccountManagerTest, TheTutorialHeroIsANewHeroOfTheTutorialRow) {
  // This id chooses the row of the character table, so it has to match the first field of the row
  // registered next.
  MiscSetting::Instance().S1_0_CharacterID = "39003";
  AccountTables::Characters("39003,3,1,1001-1002,1101-1102,1201,1301\n");
  AccountManager root;
  // Knows only the two ids of the dash and change skills. The row is static, so the pointer handed
  // out stays valid for as long as the heroes may use it.
  SkillTableSource::Install([](std::string_view id) -> const SkillStaticData* {
    static const SkillStaticData row;
    return id == "1201" || id == "1301" ? &row : nullptr;
  });
  const std::shared_ptr<CharacterData> hero = root.S1_0_CharacterData();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->StaticID, "39003");
  // The skills in the two lists are unknown to the installed source and still appear, so the lists
  // come straight from the row, split at the hyphens.
  EXPECT_EQ(hero->NormalSkillList(), (std::vector<std::string>{"1001", "1002"}));
  EXPECT_EQ(hero->SkillHotKeyList(), (std::vector<std::string>{"1101", "1102"}));
  EXPECT_EQ(hero->ChargeSkillID, "1201");
  EXPECT_EQ(hero->ChangeSkillID, "1301");
  EXPECT_NE(root.S1_0_CharacterData(), hero) << "each call makes another hero";

  // Genres the skill table lacks leave the hero without those skills.
  SkillTableSource::Reset();
  // Started only now, so that the message looked for below belongs to the hero built without a
  // skill table.
  LogCapture log;
  const std::shared_ptr<CharacterData> bare = root.S1_0_CharacterData();
  EXPECT_EQ(bare->ChargeSkillID, "");
  EXPECT_EQ(bare->ChangeSkillID, "");
  // Only the two single skills depend on the skill table; the list from the character row is still
  // filled.
  EXPECT_EQ(bare->NormalSkillList().size(), 2u);
  EXPECT_TRUE(log.Contains("lacks its dash or change skill"));
}

TEST_F(AccountManagerTest, TheFirstHeroOfTheHeroMapIsBuiltWithTheAccountsGear) {
  AccountManager root;
  EXPECT_EQ(root.FirstRoleCharacterData(), nullptr) << "no account copy";
  SignIn(root);
  // The account copy exists by now but holds no heroes, the second way to get null.
  EXPECT_EQ(root.FirstRoleCharacterData(), nullptr) << "no hero";

  // Hero 8 is listed and set before hero 7, although 7 sorts first, so a choice by sorted id would
  // fail this test.
  AccountTables::Characters("8,3,1,,,,\n7,3,1,,,,\n");
  AccountTables::Items("sword,2,1,0\n");
  RoleData first;
  first.StaticID = "8";
  first.Level = 12;
  RoleData second;
  second.StaticID = "7";
  root.AccountData->SetRoles({first, second});
  ItemData sword;
  sword._id = "s1";
  sword.ChangeStaticID("sword");
  // An item is tied to its wearer by the hero's table id; the heroes here have no other id set.
  sword.EquipRoleID = "8";
  root.AccountData->Items = {sword};

  const std::shared_ptr<CharacterData> hero = root.FirstRoleCharacterData();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->StaticID, "8") << "the first key of the hero map";
  EXPECT_EQ(hero->LV, 12);
  // ASSERT, because the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(hero->EquipItems.size(), 1u);
  EXPECT_EQ(hero->EquipItems[0]._id, "s1");
  EXPECT_TRUE(hero->RAttr) << "the hero's own sum";
}

TEST_F(AccountManagerTest, TheTestHeroesComeFromTheEditorsCurrentEntry) {
  AccountManager root;
  // Forgets test data that may already be loaded, so the first load really finds none.
  TestPlayerData::ResetForTests();
  root.LoadTestPlayer();
  EXPECT_EQ(root.TestCharacterData1, nullptr) << "no test data: nothing changes";

  // Ids are written as numbers here, yet the hero must end up with text ids such as "2" and "21".
  // The A keys fill the normal skills and the B keys the hot-key skills, each from shortest to
  // longest. The second hero gets only an id, to cover a slot without a model name.
  const boost::json::object mine{
      {"FirstBattleCharStaticID", 2}, {"FirstBattleCharModelName", "P_Knight"},
      {"FirstBattleCharA", 1},        {"FirstBattleCharAA", 2},
      {"FirstBattleCharAAA", 3},      {"FirstBattleCharAAAA", 4},
      {"FirstBattleCharAAAAA", 5},    {"FirstBattleCharB", 11},
      {"FirstBattleCharAB", 12},      {"FirstBattleCharAAB", 13},
      {"FirstBattleCharAAAB", 14},    {"FirstBattleCharAAAAB", 15},
      {"FirstBattleCharChargeSkillID", 21}, {"FirstBattleCharChangeSkillID", 22},
      {"SecondBattleCharStaticID", 7}};
  const boost::json::object entries{{"PlayerList", {{"other", boost::json::object{}}, {"mine", mine}}}};
  // Index 0 would mean "other" by position while CurrentKey names "mine"; the results below show
  // that the key decides. JsonData is JSON text inside a JSON string, hence the second serialize.
  const boost::json::object asset{{"Index", 0}, {"CurrentKey", "mine"}, {"JsonData", boost::json::serialize(entries)}};
  WriteContent("TestPlayerData.asset", boost::json::serialize(asset));
  // Reset again, so that the asset just written is read instead of the earlier finding of no data.
  TestPlayerData::ResetForTests();
  root.LoadTestPlayer();
  ASSERT_NE(root.TestCharacterData1, nullptr);
  EXPECT_EQ(root.TestCharacterData1->StaticID, "2");
  // The model name gets the "Player/" folder put in front of it.
  EXPECT_EQ(root.TestCharacterData1->ModelName(), "Player/P_Knight");
  EXPECT_EQ(root.TestCharacterData1->NormalSkillList(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(root.TestCharacterData1->SkillHotKeyList(), (std::vector<std::string>{"11", "12", "13", "14", "15"}));
  EXPECT_EQ(root.TestCharacterData1->ChargeSkillID, "21");
  EXPECT_EQ(root.TestCharacterData1->ChangeSkillID, "22");
  ASSERT_NE(root.TestCharacterData2, nullptr);
  EXPECT_EQ(root.TestCharacterData2->StaticID, "7");
  EXPECT_EQ(root.TestCharacterData2->ModelName(), "") << "no model name: the slot gets no hero";
}

TEST_F(AccountManagerTest, TheApplicationsHooksReachItsCurrentRoot) {
  bool scripted = false;
  // Set before InstallAppServices on purpose: the install must fill only the hooks that are still
  // empty.
  services().AccountManager.LoadTestPlayer = [&] { scripted = true; };
  AccountManager::InstallAppServices();
  GameControl* game = GameControl::Instance();
  // The checks below count requests by route, so whatever was sent up to here must not be in the
  // recording.
  http->sent.clear();

  // Starts empty and also stays empty when the callback hands over nullopt, so a value here proves
  // that the answer was mapped.
  std::optional<LoginBulletinData> bulletin;
  services().AccountManager.LoginBulletin([&](std::optional<LoginBulletinData> data) { bulletin = data; });
  ASSERT_EQ(http->Routes("AccountHandler.LoginBulletin").size(), 1u);
  ASSERT_TRUE(bulletin) << "an empty answer is a bulletin of defaults";
  EXPECT_TRUE(bulletin->IsTestServer);
  EXPECT_NE(game->AccountManager->SdkKeyManager, nullptr) << "the bulletin request makes the SDK key manager";

  services().AccountManager.LoadTestPlayer();
  EXPECT_TRUE(scripted) << "a hook already set stays";
  // Calling an empty std::function throws, so the hook is checked before it is used.
  ASSERT_TRUE(services().AccountManager.GamePatchList);
  // A null callback is allowed; the request goes out all the same.
  services().AccountManager.GamePatchList(nullptr);
  EXPECT_EQ(http->Routes("ServerSettingsHandler.GamePatchList").size(), 1u);
  ASSERT_TRUE(services().AccountManager.S1_0_CharacterData);
  EXPECT_NE(services().AccountManager.S1_0_CharacterData(), nullptr);
}

}  // namespace
