#pragma once

#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}
struct ItemStaticData;
struct N_EquipPetData;
class RoleData;
struct SceneStaticData;

// What the stage entry reads of an activity row.
struct StageEntryActivity {
  std::string ID;
  // A stage that must have a star first; empty when none.
  std::string PreScene;
  // Open today.
  bool IsInTime = true;
  // Attempts are counted when a stage of the activity is entered.
  bool NeedCheckCountWhenEnterScene = false;
  // Its stages may be played in an online co-op room.
  bool CanPVE = false;
};

// The account's attempt record of one activity.
struct StageEntryActivityRecord {
  // An attempt is left, or attempts are unlimited.
  bool CheckCount = true;
  // A paid extra attempt can still be bought.
  bool CheckCanReset = false;
  // Diamond price of the next paid attempt.
  int ResetCost = 0;
};

// The store's energy product with this account's current price.
struct StageEntryEnergyProduct {
  std::string ID;
  // Energy bought.
  int Count = 0;
  int Price = 0;
};

// The neighbours of the stage entry checks and the team-selection panel that
// come with their own subsystems: activities, the store's energy product,
// the expedition, friends, the hero and pet pickers, pet pairing, the hero
// screen and analytics. Each is installed by its owner; an absent one reads
// as "nothing there" or "refused", as its line says.
//
// Main thread only.
struct StageEntryServices {
  struct ActivityHooks {
    // The activity row of an id. Absent: no stage has an activity.
    std::function<std::optional<StageEntryActivity>(const std::string& inActivityID)> GetStaticData;
    // The account's attempt record of the activity. Absent: none.
    std::function<std::optional<StageEntryActivityRecord>(const std::string& inActivityID)> GetActivityData;
    // "ActivityHandler.AddAcivityCount": buys one attempt, answering whether
    // it went through. Absent: refused.
    std::function<void(const std::string& inActivityID, std::function<void(bool)> inCallback)> AddAcivityCount;
  } ActivityManager;

  struct StoreHooks {
    // The energy product (NewStoreStaticData.BuyEnergyStoreStaticData) with
    // AccountData.GetStorePrice. Absent: no product.
    std::function<std::optional<StageEntryEnergyProduct>()> BuyEnergyStoreStaticData;
    // StoreManager.BuyItem. Absent: refused.
    std::function<void(const std::string& inStoreID, std::function<void(bool)> inCallback)> BuyItem;
  } StoreManager;

  struct ExpeditionHooks {
    // The hero's HP rate left for the expedition (16) or abyss (17) stage
    // type. Absent: 0, as without data.
    std::function<float(int inSceneType, const std::string& inRoleID)> GetRoleHPRateByScene;
    // Fills the expedition stage card with the stage, the opponent at the
    // current level and that level. Absent: the card is left as it is.
    std::function<void(engine::GameObject* inCard, const SceneStaticData& inScene)> SetSceneInfo;
  } ExpeditionManager;

  struct FriendHooks {
    // The account id is one of the player's in-game friends. Absent: none is.
    std::function<bool(const std::string& inAID)> IsGameFriend;
  } FriendManager;

  // The hero picker (RoleSettingUIControl) and the pet picker
  // (PetSelectListControl) on the panel's layout. Absent: the picker is only
  // shown and hidden.
  struct PickerHooks {
    // Marks the hero (a blank one when null) as the picker's entry.
    std::function<void(engine::GameObject* inPicker, const RoleData* inRole)> SetSelectByRole;
    // Sets the picker's mode (RoleSettingUIControl::SettingMode) and rebuilds
    // its list.
    std::function<void(engine::GameObject* inPicker, int inMode)> SetMode;
    // Rebuilds the pet list, only owned pets when asked.
    std::function<void(engine::GameObject* inPicker, bool IsOnlyOwnPet)> InitPetList;
    // Marks the pet's row.
    std::function<void(engine::GameObject* inPicker, const std::string& inPetID)> SetSelectPet;
    // Fills a slot's pet icon (PetIconControl.SetData) from the pet's item
    // row.
    std::function<void(engine::GameObject* inIcon, const ItemStaticData& inRow)> SetPetIcon;
  } Pickers;

  struct EquipmentHooks {
    // EquipmentManager.EquipPet. Absent: the pairing is not sent.
    std::function<void(const N_EquipPetData& inData, std::function<void()> inCallback)> EquipPet;
  } EquipmentManager;

  struct ScreenHooks {
    // Opens the hero screen on the hero page with the hero. Absent: nothing.
    std::function<void(const std::string& inRoleID)> ShowRoleUI;
    // AnalysisEventManager.EnterGameEvent. Absent: nothing reported.
    std::function<void(const std::string& inSceneID)> EnterGameEvent;
  } Screens;

  static StageEntryServices& Current();
  static void Reset();
};
BOOST_DESCRIBE_STRUCT(StageEntryServices::ActivityHooks, (), (GetStaticData, GetActivityData, AddAcivityCount))
BOOST_DESCRIBE_STRUCT(StageEntryServices::StoreHooks, (), (BuyEnergyStoreStaticData, BuyItem))
BOOST_DESCRIBE_STRUCT(StageEntryServices::ExpeditionHooks, (), (GetRoleHPRateByScene, SetSceneInfo))
BOOST_DESCRIBE_STRUCT(StageEntryServices::FriendHooks, (), (IsGameFriend))
BOOST_DESCRIBE_STRUCT(StageEntryServices::PickerHooks, (), (SetSelectByRole, SetMode, InitPetList, SetSelectPet, SetPetIcon))
BOOST_DESCRIBE_STRUCT(StageEntryServices::EquipmentHooks, (), (EquipPet))
BOOST_DESCRIBE_STRUCT(StageEntryServices::ScreenHooks, (), (ShowRoleUI, EnterGameEvent))
BOOST_DESCRIBE_STRUCT(StageEntryServices, (),
                      (ActivityManager, StoreManager, ExpeditionManager, FriendManager, Pickers, EquipmentManager,
                       Screens))
GAME_HOOK_SERVICES(StageEntryServices);
