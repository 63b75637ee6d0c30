#include "app/GameServices.h"

#include "app/AppServices.h"
#include "app/GameControl.h"
#include "app/LoginServices.h"
#include "app/testing/AppTestFixture.h"
#include "battle/ai/AttackFSMAction.h"
#include "battle/characters/CombatantServices.h"
#include "battle/characters/MissileControl.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/model/SceneData.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/WaveControl.h"
#include "battle/screens/stage/SceneCostUIControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "battle/stage/StageEntryServices.h"
#include "battle/stage/StageManager.h"
#include "engine/core/GameObject.h"
#include "events/ActivityManager.h"
#include "events/WorldBossManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "foundation/audio/SoundServices.h"
#include "foundation/core/HookRegistry.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/effects/EffectServices.h"
#include "foundation/ui/UILockControl.h"
#include "foundation/ui/UIServices.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ExtraDropStaticData.h"
#include "items/model/ItemStaticData.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/policies/PVEBattlePolicy.h"
#include "online/rooms/policies/RoomNetLevelDesignPolicy.h"
#include "online/rooms/sync/RoomControl.h"
#include "startup/model/VersionControlManager.h"
#include "store/StoreControl.h"
#include "store/model/NewStoreStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/describe.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// What the install check finds: hooks left empty that the waiting list does
// not name, and listed hooks that something filled.
struct HookCheck {
  std::vector<std::string> unplugged;
  std::vector<std::string> arrived;
};

HookCheck CheckHooks(const std::map<std::string, std::string>& waiting) {
  const std::vector<std::string> empty = HookRegistry::EmptyHooks();
  HookCheck check;
  for (const std::string& hook : empty)
    if (!waiting.contains(hook)) check.unplugged.push_back(hook);
  for (const auto& [hook, subsystem] : waiting)
    if (!std::binary_search(empty.begin(), empty.end(), hook)) check.arrived.push_back(hook + " (" + subsystem + ")");
  return check;
}

class GameServicesTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // Every hook starts empty, whatever an earlier test of this program
    // installed.
    HookRegistry::ResetAll();
    AppServices::Reset();
    UIServices::Reset();
    LoginServices::Reset();
    SoundServices::Reset();
    EffectServices::Reset();
    CombatantServices::Reset();
    StageEntryServices::Reset();
  }
  void TearDown() override {
    StageEntryServices::Reset();
    CombatantServices::Reset();
    LoginServices::Reset();
    SoundServices::Reset();
    EffectServices::Reset();
    UIServices::Reset();
    HookRegistry::ResetAll();
    AppTest::TearDown();
  }
};

// The hooks the game's install leaves empty, each with the subsystem it
// waits for. A hook that a new subsystem fills leaves this list, and a hook
// missing from it is a receiver that exists but was never plugged in.
const std::map<std::string, std::string>& NotBuiltYet() {
  static const std::map<std::string, std::string> hooks = [] {
    std::map<std::string, std::string> m;
    auto waits = [&m](std::string_view subsystem, std::initializer_list<const char*> names) {
      for (const char* name : names) m.emplace(name, subsystem);
    };
    waits("Android permission component", {"AppServices.GameControl.CreatePermissionControl"});
    waits("web pictures", {"EngineHelper.Hooks.web"});
    waits("screen capture", {"EngineHelper.Hooks.screen"});
    return m;
  }();
  return hooks;
}

// The running game: the install, then the application object, which plugs
// in the registry's hooks itself.
TEST_F(GameServicesTest, TheInstallLeavesEmptyOnlyTheHooksOfSubsystemsNotBuiltYet) {
  GameServices::Install();
  GameControl::Instance();
  const HookCheck check = CheckHooks(NotBuiltYet());
  EXPECT_THAT(check.unplugged, ::testing::IsEmpty()) << "hooks nothing installs, though they are not listed as waiting";
  EXPECT_THAT(check.arrived, ::testing::IsEmpty()) << "filled now: take them off the waiting list";
  EXPECT_THAT(HookRegistry::Clashes(), ::testing::IsEmpty()) << "two hook sets listed under one name";
  EXPECT_TRUE(AttackFSMAction::ShowAIAttack) << "the AI attack trace follows the developer switch";
}

// A boss room that ends without the boss record its result screen needs
// (here: no account, no match, no world boss) still goes back to the lobby.
TEST_F(GameServicesTest, ABossRoomsEndWithoutItsRecordGoesBackToTheLobby) {
  GameServices::Install();
  GameControl::Instance();
  for (const auto* hook : {&PVEBattlePolicy::Neighbours.GuildBossLevelOver, &PVEBattlePolicy::Neighbours.WorldBossLevelOver}) {
    ASSERT_TRUE(*hook);
    bool backed = false;
    (*hook)(PVEResult{}, [&backed] { backed = true; });
    EXPECT_TRUE(backed);
  }
}

struct PlantedHooks {
  std::function<void()> Filled;
  std::function<int(const std::string&)> Forgotten;
};
BOOST_DESCRIBE_STRUCT(PlantedHooks, (), (Filled, Forgotten))

// A set listed the way the game's own are is walked with them: its empty hook
// fails the check by name, and a hook the waiting list names fails it once
// filled.
TEST_F(GameServicesTest, AHookSetListedLaterIsCheckedWithoutTheCheckNamingIt) {
  static PlantedHooks planted;
  planted = {};
  HookRegistry::Add("PlantedHooks", planted);
  struct Unlist {
    ~Unlist() { HookRegistry::Remove("PlantedHooks"); }
  } unlist;
  GameServices::Install();
  GameControl::Instance();
  planted.Filled = [] {};
  std::map<std::string, std::string> waiting = NotBuiltYet();
  waiting.emplace("PlantedHooks.Filled", "planted subsystem");

  const HookCheck check = CheckHooks(waiting);
  EXPECT_THAT(check.unplugged, ::testing::ElementsAre("PlantedHooks.Forgotten"));
  EXPECT_THAT(check.arrived, ::testing::ElementsAre("PlantedHooks.Filled (planted subsystem)"));

  HookRegistry::Add("PlantedHooks", VersionControlManager::ItemColor);
  EXPECT_THAT(HookRegistry::Clashes(), ::testing::ElementsAre("PlantedHooks"));
}

// A hook holder declared in a header (a static callback, a static set of
// hooks, a set reached through a static function) comes with its listing
// line in that header or its source file, so nothing the check should walk
// is left out of the registry.
TEST(HookRegistryListing, EveryHeaderListsTheHookHoldersItDeclares) {
  const std::regex holder(R"(^\s*static\s+inline\s+std::function<)"
                          R"(|^\s*static\s+inline\s+\w*Hooks\s+\w+\s*;)"
                          R"(|^\s*static\s+\w*(Services|Hooks)&\s*\w+\(\)\s*;)");
  const std::regex listing(R"(^\s*(GAME_HOOKS|GAME_HOOK_SERVICES|GAME_TEST_SEAM|GAME_TEST_SEAM_MEMBER)\()");
  const auto count = [](const std::filesystem::path& path, const std::regex& pattern, std::vector<int>* lines) {
    std::ifstream file(path);
    int found = 0;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
      ++number;
      if (!std::regex_search(line, pattern)) continue;
      ++found;
      if (lines) lines->push_back(number);
    }
    return found;
  };
  const std::filesystem::path src = std::filesystem::path(GAME_SOURCE_DIR) / "src";
  std::vector<std::string> unlisted;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::filesystem::path& header = entry.path();
    if (header.extension() != ".h" || header.string().find("/testing/") != std::string::npos) continue;
    std::vector<int> holders;
    count(header, holder, &holders);
    if (holders.empty()) continue;
    std::filesystem::path source = header;
    source.replace_extension(".cpp");
    const int listings = count(header, listing, nullptr) + count(source, listing, nullptr);
    if (static_cast<int>(holders.size()) <= listings) continue;
    for (int line : holders)
      unlisted.push_back(std::filesystem::relative(header, src).string() + ":" + std::to_string(line));
  }
  EXPECT_THAT(unlisted, ::testing::IsEmpty()) << "hook holders with fewer listing lines beside them than holders";
}

// A stage's star reward shows the diamonds its star drop gives, rolled from
// the game's own drop table once the install plugged the roll in.
TEST_F(GameServicesTest, TheStarRewardIsTheDiamondsOfItsDropRoll) {
  ItemStaticData::ClearStaticData();
  DropMainStaticData::ClearStaticData();
  DropManagerStaticData::ClearStaticData();
  ExtraDropStaticData::ClearStaticData();
  SceneStaticData::ResetForTests();
  ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE\n50,1\n1,1\n", true));
  ASSERT_TRUE(DropMainStaticData::InitStaticData(
      "ID,DropType,DropRefrence,Rate,Count,Min,Max\n"
      "one,Item,50,1,,30,30\n"
      "two,Item,50,1,,20,20\n"
      "two,Item,1,1,,500,500\n"
      "three,Item,1,1,,90,90\n",
      true));
  ASSERT_TRUE(SceneStaticData::InitStaticData(
      "ID,Name,SceneType,OneStarDropID,TwoStarDropID,ThreeStarDropID\n101,S_101,1,one,two,three\n", true));
  const SceneStaticData* stage = SceneStaticData::GetStaticData("101");
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->GetStarDiamond(1, ""), 0) << "nothing rolls before the install";

  GameServices::Install();
  EXPECT_EQ(stage->GetStarDiamond(1, ""), 30);
  EXPECT_EQ(stage->GetStarDiamond(2, ""), 20) << "only the diamonds of the roll";
  EXPECT_EQ(stage->GetStarDiamond(3, ""), 0) << "a roll without diamonds";
  SceneStaticData::ResetForTests();
  DropMainStaticData::ClearStaticData();
  ItemStaticData::ClearStaticData();
}

// The stage loader's two room hooks are the rooms' own, with the real install:
// the room's level design is taken once, and a gathering room outlives a
// scene load. The application object's short-key loading is the rooms' too.
TEST_F(GameServicesTest, TheInstallGivesTheStageLoaderTheRoomsHooks) {
  StageControl::Neighbours = {};
  GameServices::Install();
  ASSERT_TRUE(StageControl::Neighbours.RoomOnOverBattleScene);
  ASSERT_TRUE(StageControl::Neighbours.TakeRoomLevelDesign);
  EXPECT_EQ(StageControl::Neighbours.TakeRoomLevelDesign(), "") << "no room";

  auto* room = engine::GameObject::Create("RoomNetwork")->AddComponent<RoomNetworkManager>();
  room->NowLevelDesign = "LD_9";
  EXPECT_EQ(StageControl::Neighbours.TakeRoomLevelDesign(), "LD_9");
  EXPECT_EQ(StageControl::Neighbours.TakeRoomLevelDesign(), "");
  StageControl::Neighbours.RoomOnOverBattleScene();
  rt().RunFrames(1);
  EXPECT_EQ(RoomNetworkManager::Instance(), room);

  WriteContent("StaticData/JsonKey.txt", "Data,DA\n");
  ASSERT_TRUE(services().GameControl.InitJsonKey);
  services().GameControl.InitJsonKey();
  rt().RunFrames(3);
  EXPECT_EQ(JsonSerializer::GetKey("Data"), "DA");
  StageControl::Neighbours = {};
}

// The level design's three room hooks are the rooms' own: a room runs while
// the room connection object holds a synchroniser, the room's level flow is
// the room one, and the level's set-up reaches the synchroniser.
TEST_F(GameServicesTest, TheInstallGivesTheLevelDesignTheRoomsHooks) {
  LevelDesignControl::Services = {};
  GameServices::Install();
  LevelDesignControl::Hooks& level = LevelDesignControl::Services;
  ASSERT_TRUE(level.HasOpenRoom);
  ASSERT_TRUE(level.CreateRoomPolicy);
  ASSERT_TRUE(level.RoomOnLevelInit);
  EXPECT_FALSE(level.HasOpenRoom());
  level.RoomOnLevelInit();

  auto* room = engine::GameObject::Create("RoomNetwork")->AddComponent<RoomNetworkManager>();
  GNET::LobbyControl lobby(nullptr, nullptr);
  lobby.RoomInfo = GNET::RoomInfo{"11", "1201"};
  room->RoomControl = std::make_shared<::RoomControl>(lobby);
  EXPECT_TRUE(level.HasOpenRoom());
  auto* design = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
  EXPECT_NE(dynamic_cast<RoomNetLevelDesignPolicy*>(level.CreateRoomPolicy(*design).get()), nullptr);
  ASSERT_TRUE(SceneStaticData::InitStaticData("ID,Name,SceneType\n1201,S,6\n", true));
  bool made = false;
  RoomControl::Policies.PVPBattlePolicy = [&made](::RoomControl&) {
    made = true;
    return std::shared_ptr<RoomBattlePolicy>();
  };
  level.RoomOnLevelInit();
  EXPECT_TRUE(made) << "the room chose its policy";
  RoomControl::Policies = {};
  SceneStaticData::ResetForTests();
  LevelDesignControl::Services = {};
}

// The game's own answers, not a test's: a lock whose stage the signed-in
// account cleared opens once the game is ready, one it did not stays shut.
TEST_F(GameServicesTest, AFeatureLockOpensForAStageTheAccountCleared) {
  GameServices::Install();
  GameControl* game = GameControl::Instance();
  auto account = std::make_shared<::AccountData>();
  account->Scenes = {SceneData{.SceneID = "S1_1", .StarString = "111"}, SceneData{.SceneID = "S1_2", .StarString = "000", .ToDayTimes = 1}};
  game->AccountManager->AccountData = account;

  auto lock = [](std::string stage) {
    engine::GameObject* button = engine::GameObject::Create("Button");
    engine::GameObject* icon = engine::GameObject::Create("Lock");
    icon->transform()->SetParent(button->transform());
    auto* control = button->AddComponent<UILockControl>();
    control->LockObject = icon;
    control->UnlockStage = std::move(stage);
    return control;
  };
  UILockControl* cleared = lock("S1_1");
  UILockControl* played = lock("S1_2");
  game->GameReady = true;
  rt().RunFrames(2);

  EXPECT_FALSE(cleared->IsLocked());
  EXPECT_FALSE(cleared->LockObject->activeSelf());
  EXPECT_TRUE(played->IsLocked()) << "entered without a star is not cleared";
  EXPECT_TRUE(played->LockObject->activeSelf());
}

// The store's and the activities' hooks as the game installs them, on real
// tables and the signed-in account.
TEST_F(GameServicesTest, TheStoreAndActivityHooksAnswerFromTheTablesAndTheAccount) {
  StageManager::Neighbours = {};
  EndGameFailUIControl::Services = {};
  GameServices::Install();
  GameControl* game = GameControl::Instance();
  EXPECT_TRUE(game->StoreControl) << "the store controller rides on the application object";
  auto account = std::make_shared<::AccountData>();
  account->Info->SetGold(100);
  game->AccountManager->AccountData = account;
  ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE\n11,0\n50,0\n51,0\n", true));
  ASSERT_TRUE(NewStoreStaticData::InitStaticData(
      "ID,Type,ItemIDs,Count,PriceItemID,Price\nEnergy,2,11,60,50,40\nBuff,1,51,1,50,10\n", true));
  ASSERT_TRUE(ActivityStaticData::InitStaticData(
      "ID,Type,Weeks,PreScene,CanPVE\nCoop,NetPVE,,101,1\nBoss,Gboss,,,1\nTrial,Element,,,\n", true));

  StageEntryServices& entry = StageEntryServices::Current();
  const std::optional<StageEntryEnergyProduct> energy = entry.StoreManager.BuyEnergyStoreStaticData();
  ASSERT_TRUE(energy);
  EXPECT_EQ(energy->ID, "Energy");
  EXPECT_EQ(energy->Count, 60);
  EXPECT_EQ(energy->Price, 40);
  std::optional<bool> bought;
  entry.StoreManager.BuyItem("nothing", [&](bool ok) { bought = ok; });
  EXPECT_EQ(bought, false) << "the store refuses a row it does not have";

  const std::optional<StageEntryActivity> coop = entry.ActivityManager.GetStaticData("Coop");
  ASSERT_TRUE(coop);
  EXPECT_EQ(coop->PreScene, "101");
  EXPECT_TRUE(coop->CanPVE);
  EXPECT_FALSE(coop->NeedCheckCountWhenEnterScene);
  EXPECT_TRUE(entry.ActivityManager.GetStaticData("Trial")->NeedCheckCountWhenEnterScene);
  EXPECT_FALSE(entry.ActivityManager.GetStaticData("none"));

  ASSERT_TRUE(StageManager::Neighbours.RandomBuffStoreCost);
  BattleBuff buff;
  buff.NowGold = 90;
  StageManager::Neighbours.RandomBuffStoreCost(buff);
  EXPECT_EQ(account->Info->Gold(), 90) << "the buff row's price, as the server's total";

  ASSERT_TRUE(EndGameFailUIControl::Services.MutiPVEActivitys);
  EXPECT_TRUE(EndGameFailUIControl::Services.MutiPVEActivitys().empty()) << "no rotations asked for yet";
  game->AccountManager->ActivityManager->ActivityGroupSettingContainer = std::make_shared<ActivityGroupSettingContainer>();
  EXPECT_EQ(EndGameFailUIControl::Services.MutiPVEActivitys(), std::vector<std::string>{"Coop"})
      << "no guild: no guild boss";

  NewStoreStaticData::ClearStaticData();
  ActivityStaticData::ResetForTests();
  ItemStaticData::ClearStaticData();
  StageManager::Neighbours = {};
  EndGameFailUIControl::Services = {};
}

// The activities' and the world boss's hooks as the game installs them: the
// stage card's counts, the stage end's booking, the stage entry's record and
// paid attempt, and the boss's pool.
TEST_F(GameServicesTest, TheActivityAndWorldBossHooksAnswerFromTheSignedInAccount) {
  StageManager::Neighbours = {};
  SceneCostUIControl::Services = {};
  WaveControl::Services = {};
  GameServices::Install();
  GameControl* game = GameControl::Instance();
  auto account = std::make_shared<::AccountData>();
  account->Info->SetGold(100);
  game->AccountManager->AccountData = account;
  ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Type,Group,Count,ResetCosts\nT,Element,8,3,50-100\n", true));
  ASSERT_TRUE(SceneStaticData::InitStaticData("ID,SceneType,Activity\n1001,5,T\n1004,1,\n7001,13,\n", true));
  const SceneStaticData& trial = *SceneStaticData::GetStaticData("1001");

  ASSERT_TRUE(SceneCostUIControl::Services.GetActivityCount);
  EXPECT_FALSE(SceneCostUIControl::Services.GetActivityCount(*SceneStaticData::GetStaticData("1004")));
  std::optional<SceneCostUIControl::ActivityCount> count = SceneCostUIControl::Services.GetActivityCount(trial);
  ASSERT_TRUE(count);
  EXPECT_EQ(count->Count, 3);
  EXPECT_EQ(count->NowCanJoinCount, 3);
  EXPECT_FALSE(count->HasRecord);

  ASSERT_TRUE(StageManager::Neighbours.ActivityOnEndScene);
  SceneData played;
  played.SceneID = "1001";
  for (int i = 0; i < 3; ++i) StageManager::Neighbours.ActivityOnEndScene(played, {}, true);
  count = SceneCostUIControl::Services.GetActivityCount(trial);
  EXPECT_EQ(count->NowCanJoinCount, 0);
  EXPECT_TRUE(count->CanReset);
  EXPECT_EQ(count->ResetCost, 50);
  const std::optional<StageEntryActivityRecord> record =
      StageEntryServices::Current().ActivityManager.GetActivityData("T");
  ASSERT_TRUE(record);
  EXPECT_FALSE(record->CheckCount);
  EXPECT_EQ(record->ResetCost, 50);

  http->replies["ActivityHandler.AddAcivityCount"] =
      boost::json::parse(R"({"Activity":"T","Count":2,"RetryCount":1,"Gold":50})").as_object();
  std::optional<bool> bought;
  StageEntryServices::Current().ActivityManager.AddAcivityCount("T", [&](bool ok) { bought = ok; });
  EXPECT_EQ(bought, true);
  EXPECT_EQ(account->Info->Gold(), 50);
  EXPECT_TRUE(StageEntryServices::Current().ActivityManager.GetActivityData("T")->CheckCount);

  ASSERT_TRUE(WaveControl::Services.GetWorldBossHP);
  EXPECT_FALSE(WaveControl::Services.GetWorldBossHP("7001")) << "no copy held yet";
  auto boss = std::make_shared<WorldBossData>();
  boss->Info.Scene = "7001";
  boss->Info.Damage = 1000;
  game->AccountManager->WorldBossManager->SetWorldBossData(boss);
  const std::optional<WorldBossHP> hp = WaveControl::Services.GetWorldBossHP("7001");
  ASSERT_TRUE(hp);
  EXPECT_EQ(hp->BossMaxHP, 3000000000);
  EXPECT_EQ(hp->NowHP, 1000) << "the wave takes the damage dealt";
  EXPECT_FALSE(WaveControl::Services.GetWorldBossHP("1001"));

  SceneStaticData::ResetForTests();
  ActivityStaticData::ResetForTests();
  StageManager::Neighbours = {};
  SceneCostUIControl::Services = {};
  WaveControl::Services = {};
}

}  // namespace

namespace {

// The missile and damage rules of the AI battle hold on its stage only.
TEST_F(GameServicesTest, TheAIBattleRulesHoldOnTheAIBattleStageOnly) {
  GameServices::Install();
  ASSERT_TRUE(SceneStaticData::InitStaticData("ID,Name,SceneType\n8001,S,14\n101,S,1\n", true));
  GameControl* game = GameControl::Instance();
  game->StopAllCoroutines();
  EXPECT_FALSE(MissileControl::IsAIPVP()) << "outside a stage";
  for (auto [stage, expected] : {std::pair{"8001", true}, std::pair{"101", false}}) {
    game->StageControl->CurrentLevelInfo = std::make_shared<LoadLevelInfo>(stage);
    EXPECT_EQ(MissileControl::IsAIPVP(), expected) << stage;
  }
  game->StageControl->CurrentLevelInfo.reset();
  SceneStaticData::ResetForTests();
}

}  // namespace
