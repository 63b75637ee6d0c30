#pragma once

#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageEntryServices.h"
#include "engine/core/Component.h"
#include "engine/runtime/Task.h"
#include "foundation/core/HookRegistry.h"
#include "foundation/ui/NewLoadingPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneLoad;
}
struct AccountData;
struct ItemStaticData;
struct SceneData;

// The one way to change scenes after the splash: the login, the lobby, every
// stage, a restart and the step to the next stage. It keeps the description
// of the scene being loaded or played as CurrentLevelInfo, runs the entry
// checks and loads the scene in a frame-stepped task that tells the scene's
// owners, releases resources, shows the loading screen and polls the load.
// It also remembers the player's team choices per account.
//
// A component on the application object, living as long as the process.
// Main thread only.
class StageControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StageControl";
  static constexpr std::string_view AcitivityEnterKey = "AcitivityEnterKey";
  // Seconds between two looks at a running scene load.
  static constexpr float kPollSeconds = 0.2f;

  // Owners of the scene told before it goes, and the room's level design
  // pick. Each absent one is skipped: the rooms, the battle root's scene
  // change and the lobby showroom come with their own subsystems.
  struct NeighbourHooks {
    std::function<void()> RoomOnOverBattleScene;
    std::function<void()> BattleOnChangeScene;
    // Hides the lobby showroom's hero; only called outside battle.
    std::function<void()> HideLobbyCharacter;
    // The room server's level design, cleared as it is taken; empty without
    // a room.
    std::function<std::string()> TakeRoomLevelDesign;
  };
  static inline NeighbourHooks Neighbours;

  // The description being loaded or played; null until the first load.
  std::shared_ptr<LoadLevelInfo> CurrentLevelInfo;
  // True from the start of the engine's scene load until it finished.
  bool IsLoadLevelAsync = false;
  std::shared_ptr<engine::SceneLoad> async;
  // 0 to 1: the running scene load's progress.
  float LoadProgress = 0.0f;

  // The application object's stage controller; none while there is no
  // application object or it has none.
  static StageControl* Current();

  // The one entry for a scene change; CheckPatch is not used. Dropped (and
  // logged) before the application is ready and while another load runs:
  // from its acceptance through its checks to the end of the scene load.
  void LoadLevelAsync(std::shared_ptr<LoadLevelInfo> inNextSceneInfo, NewLoadingPanel::LoadingType inLoadingType,
                      bool CheckPatch = false, bool IsRestart = false);
  // Starts the load without checks.
  void StartLoadLevelAsync(std::shared_ptr<LoadLevelInfo> inNextSceneInfo, NewLoadingPanel::LoadingType inLoadingType,
                           bool IsRestart);
  engine::Task CoLoadLevelAsync(NewLoadingPanel::LoadingType inLoadingType, bool IsRestart);
  // The current description again, keeping bundles and caches.
  void ReloadNowScene(const std::string& inUIFunction);
  void BackLobbyScene(const std::string& inUIFunction = "", bool CheckPatch = false);
  void BackToLogin();
  // The stage after the current one, with the saved team.
  void LoadNextScene(const std::string& inUIFunction);

  // The level design the battle instantiates: the room's once when it is one
  // of the row's designs, else the row's pick (new on every read). Empty
  // without a current row or when the name cannot be a resource path.
  std::string NowLevelDesign() const;
  bool IsNoChangeHelper() const;
  bool CanBattlePause() const;
  bool IsFristScene() const;
  // Null (empty) without a description; set only with one.
  std::string OpenUIFunction() const;
  void SetOpenUIFunction(const std::string& inValue);
  float GetChangeCDTime() const;
  std::string UseItems() const;
  ::AccountData* AccountData() const;

  // The entry checks, in order: bag, entry-cost item, level, activity
  // attempts, today's entry limit, energy for inEnergyTimes entries, the
  // activity's day, required stage and attempts. The first failure shows its
  // message and, once that is closed, takes a player outside the lobby back
  // to it (with inUIFunction) and answers false. No row (login, lobby)
  // answers true. inCallback is called exactly once; the purchase offers wait
  // for the player and the request.
  void CheckLimit(const SceneStaticData* inSceneData, std::function<void(bool)> inCallback,
                  const std::string& inUIFunction, int inEnergyTimes);
  // The bag is not full.
  static bool CheckBag();
  // The entry-cost item of today's next entry is held in the needed count
  // (its first stack alone); outItem becomes that item's row.
  static bool CheckSceneCostItem(const SceneStaticData& inSceneData, const ItemStaticData** outItem);
  // Energy for inTimes entries at the next entry's cost; short of it, the
  // energy product is offered when the diamonds cover it, and a purchase
  // answers true without testing the energy again.
  void CheckEnerge(const SceneStaticData* inSceneData, int inTimes, std::function<void(bool)> inCallback);
  // Offers the energy product for its price and buys it on Yes.
  static void CheckEnerge(const StageEntryEnergyProduct& inStore, std::function<void(bool)> inCallback);
  // Short of energy: the energy product's offer when the diamonds cover its
  // price, else "not enough energy"; true once energy was bought.
  static void OfferEnergy(std::function<void(bool)> inCallback);
  // False only when the stage's activity counts attempts on entry, none is
  // left and none can be bought.
  bool CheckActivityCount_IncludeGoldCount(const SceneStaticData& inSceneData) const;
  void CheckActivity(const SceneStaticData& inSceneData, std::function<void(bool)> inCallback);
  void CheckActivityCountWhenEnterScene(const SceneStaticData& inSceneData, std::function<void(bool)> inCallback);
  // Offers one more attempt of the activity and buys it on Yes. theResetCost
  // is not used: the messages carry the price.
  static void CheckActivityCount(const StageEntryActivity& inActivity, const std::string& inMessage,
                                 const std::string& inGoldMessage, int theResetCost,
                                 std::function<void(bool)> inCallback, bool isCancelButtonChangeOrder);
  // Outside the lobby, back to it with inUIFunction; then false.
  void ProcessCheckStageLimitFail(std::function<void(bool)> inCallback, const std::string& inUIFunction);
  // Asks whether to leave for the lobby; Yes goes there and resumes the game.
  void ProcessAskBackLobby(const std::string& inUIFunction);
  static const SceneData* GetSceneData(const std::string& inSceneID);
  // The saved team's role ids (P1, P2, H1, H2), empty ones left out.
  static std::vector<std::string> GetCharacterGenres();

  // Marked per device and activity with today's date on the game clock.
  static bool IsEnterActivityToday(const std::string& inActivityID);
  static void SetEnterAcitivityToday(const std::string& inActivityID);

  // The saved team choices, per account: the key is the account id followed
  // by the choice's key text.
  static std::string LastSceneID();
  static void SetLastSceneID(const std::string& inValue);
  static int LastTeamSet();
  static void SetLastTeamSet(int inValue);
  static int LastPVPTeamSet();
  static void SetLastPVPTeamSet(int inValue);
  static std::string LastP1Genre();
  static void SetLastP1Genre(const std::string& inValue);
  static std::string LastP2Genre();
  static void SetLastP2Genre(const std::string& inValue);
  static std::string LastH1Genre();
  static void SetLastH1Genre(const std::string& inValue);
  static std::string LastH2Genre();
  static void SetLastH2Genre(const std::string& inValue);
  static std::string LastP1PetID();
  static void SetLastP1PetID(const std::string& inValue);
  static std::string LastP2PetID();
  static void SetLastP2PetID(const std::string& inValue);
  static std::string LastH1PetID();
  static void SetLastH1PetID(const std::string& inValue);
  static std::string LastH2PetID();
  static void SetLastH2PetID(const std::string& inValue);
  static std::string LastPVPP1Genre();
  static void SetLastPVPP1Genre(const std::string& inValue);
  static std::string LastPVPP1PetID();
  static void SetLastPVPP1PetID(const std::string& inValue);

 private:
  // From an accepted request to the end of its scene load (or its refusal).
  bool _IsBusy = false;

  void OnLoadFailed(const std::string& inLevelName);
};
BOOST_DESCRIBE_STRUCT(StageControl, (engine::Behaviour), ())
BOOST_DESCRIBE_STRUCT(StageControl::NeighbourHooks, (),
                      (RoomOnOverBattleScene, BattleOnChangeScene, HideLobbyCharacter, TakeRoomLevelDesign))
GAME_HOOKS(StageControl, Neighbours);
