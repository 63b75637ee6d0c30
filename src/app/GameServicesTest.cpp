#include "app/GameServices.h"

#include "app/AppServices.h"
#include "app/LoginServices.h"
#include "app/testing/AppTestFixture.h"
#include "battle/ai/AttackFSMAction.h"
#include "battle/characters/CombatantServices.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/stage/StageEntryServices.h"
#include "battle/stage/StageManager.h"
#include "events/ActivityManager.h"
#include "events/model/ActivityGroupSetting.h"
#include "events/model/ActivityStaticData.h"
#include "items/model/ItemStaticData.h"
#include "store/StoreControl.h"
#include "store/model/NewStoreStaticData.h"
#include "foundation/audio/SoundServices.h"
#include "foundation/effects/EffectServices.h"
#include "foundation/ui/UILockControl.h"
#include "foundation/ui/UIServices.h"
#include "startup/model/VersionControlManager.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace {

template <class T>
struct IsFunction : std::false_type {};
template <class R, class... A>
struct IsFunction<std::function<R(A...)>> : std::true_type {};

// The dotted names of every hook under `services` that nothing filled.
template <class T>
void CollectEmpty(const T& services, const std::string& path, std::vector<std::string>& empty) {
  boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_any_access>>([&](auto member) {
    const auto& value = services.*member.pointer;
    using Value = std::remove_cvref_t<decltype(value)>;
    const std::string name = path + "." + member.name;
    if constexpr (IsFunction<Value>::value) {
      if (!value) empty.push_back(name);
    } else {
      CollectEmpty(value, name, empty);
    }
  });
}

class GameServicesTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    AppServices::Reset();
    UIServices::Reset();
    LoginServices::Reset();
    SoundServices::Reset();
    EffectServices::Reset();
    CombatantServices::Reset();
    StageEntryServices::Reset();
    VersionControlManager::ItemColor = nullptr;
  }
  void TearDown() override {
    StageEntryServices::Reset();
    CombatantServices::Reset();
    LoginServices::Reset();
    SoundServices::Reset();
    EffectServices::Reset();
    UIServices::Reset();
    VersionControlManager::ItemColor = nullptr;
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
    waits("damage formula's bonus-skill roll", {"CombatantServices.RandomBonusSkill"});
    waits("story show panel", {"AppServices.Screens.ShowPanelIsShow", "LoginServices.ShowPanel.GetAllRandomNames",
                               "LoginServices.ShowPanel.PreRoleRandomNames"});
    waits("tutorial", {"AppServices.TeachingControl.IsInTeaching"});
    waits("developer overlays",
          {"AppServices.Debug.PrintLogClear", "AppServices.Debug.SetTableLoadSeconds"});
    waits("Android permission component", {"AppServices.GameControl.CreatePermissionControl"});
    waits("online rooms' short-key map", {"AppServices.GameControl.InitJsonKey"});
    waits("item icon", {"LoginServices.ItemIconControl.GetIconSrpite"});
    waits("activities", {"LoginServices.ActivityManager.QueryAcivitySettings", "LoginServices.WorldBoss.SetNextQueryTime",
                         "LoginServices.WorldBoss.QueryWorldBossDatas"});
    waits("guild boss", {"LoginServices.GuildBossPanel.SetNextQueryTime"});
    waits("rewarded videos", {"LoginServices.AdModManager.QueryAdMobData", "LoginServices.AdModManager.RewardedVideoExists",
                              "LoginServices.AdModManager.Start"});
    waits("first-defeat offer",
          {"LoginServices.BusinessActivityManager.QueryFirstFailGameRecord",
           "LoginServices.BusinessActivityManager.FirstFailGameRecord",
           "LoginServices.BusinessActivityManager.QueryFirstFailGameRewardTable"});
    waits("activities", {"StageEntryServices.ActivityManager.GetActivityData",
                         "StageEntryServices.ActivityManager.AddAcivityCount"});
    waits("expedition", {"StageEntryServices.ExpeditionManager.GetRoleHPRateByScene",
                         "StageEntryServices.ExpeditionManager.SetSceneInfo"});
    waits("hero and pet pickers",
          {"StageEntryServices.Pickers.SetSelectByRole", "StageEntryServices.Pickers.SetMode",
           "StageEntryServices.Pickers.InitPetList", "StageEntryServices.Pickers.SetSelectPet",
           "StageEntryServices.Pickers.SetPetIcon"});
    waits("pet pairing", {"StageEntryServices.EquipmentManager.EquipPet"});
    waits("hero screen", {"StageEntryServices.Screens.ShowRoleUI"});
    return m;
  }();
  return hooks;
}

TEST_F(GameServicesTest, TheInstallLeavesEmptyOnlyTheHooksOfSubsystemsNotBuiltYet) {
  GameServices::Install();
  std::vector<std::string> empty;
  CollectEmpty(AppServices::Current(), "AppServices", empty);
  CollectEmpty(LoginServices::Current(), "LoginServices", empty);
  CollectEmpty(UIServices::Current(), "UIServices", empty);
  CollectEmpty(SoundServices::Current(), "SoundServices", empty);
  CollectEmpty(EffectServices::Current(), "EffectServices", empty);
  CollectEmpty(CombatantServices::Current(), "CombatantServices", empty);
  CollectEmpty(StageEntryServices::Current(), "StageEntryServices", empty);

  std::vector<std::string> unplugged;
  for (const std::string& hook : empty)
    if (!NotBuiltYet().contains(hook)) unplugged.push_back(hook);
  EXPECT_THAT(unplugged, ::testing::IsEmpty()) << "hooks nothing installs, though they are not listed as waiting";

  std::vector<std::string> arrived;
  for (const auto& [hook, subsystem] : NotBuiltYet())
    if (std::find(empty.begin(), empty.end(), hook) == empty.end()) arrived.push_back(hook + " (" + subsystem + ")");
  EXPECT_THAT(arrived, ::testing::IsEmpty()) << "filled now: take them off the waiting list";

  EXPECT_TRUE(VersionControlManager::ItemColor);
  EXPECT_TRUE(AttackFSMAction::ShowAIAttack) << "the AI attack trace follows the developer switch";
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

}  // namespace
