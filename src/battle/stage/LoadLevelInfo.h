#pragma once

#include "battle/model/BattleBuff.h"
#include "hero/model/RoleDataAndPetData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <memory>
#include <string>
#include <vector>

struct AccountData;
struct ItemData;
class RoleData;

// What a scene change loads: the engine scene and, for a stage, its row, the
// heroes and pets that go in, the helper heroes, the pre-battle buffs and the
// player's options. The newest becomes StageControl's CurrentLevelInfo and
// stays there for the whole stay in the scene.
//
// Main thread only.
class LoadLevelInfo {
 public:
  // With IsLevelName, inValue names the engine scene ("lobby", "login").
  // Otherwise it is a stage id, and the scene and its level design come from
  // the stage row; an id without a row names no scene (logged).
  explicit LoadLevelInfo(std::string inValue, bool IsLevelName = false);

  std::string LevelName;
  // The row's LevelDesign; nothing reads it later (the battle takes
  // StageControl::NowLevelDesign).
  std::string LevelDesignName;
  std::string StartVideoName;
  std::string EndVideoName;
  std::string SceneStaticID;
  // The lobby function to open when the player next returns to the lobby.
  std::string OpenUIFunction;
  // Shared with the player's characters in battle.
  std::shared_ptr<::BattleBuff> BattleBuff = std::make_shared<::BattleBuff>();
  bool IsSkipStory = false;
  bool IsContinuousFight = false;
  // Entered from the GM tool: the entry checks are skipped.
  bool IsEnterSceneByGM = false;
  // The friend whose hero fills the second helper slot.
  std::string HelpFriendName;
  int TeamSet = 0;
  // The player's heroes and the helper heroes, in slot order.
  std::vector<RoleDataAndPetData> Roles;
  std::vector<RoleDataAndPetData> Helpers;

  // The stage row, or null for an empty or unknown id.
  const SceneStaticData* StaticData() const;
  bool IsTeachingStage() const;

  // The account's hero of that role id with the pet; an unknown or empty id
  // adds nothing.
  void AddRole(const std::string& inCharacterGenre, const std::string& inPetID);
  // The player's pet item of a pet the pet table knows, or null.
  static const ItemData* GetPetData(const std::string& inPetID);
  // A hero (a friend's among them) recomputed against its owner's account;
  // a null or blank hero adds nothing. The pet is always the player's own.
  void AddHelper(const RoleData* inRoleData, const AccountData& inAccountData, const std::string& inPetID);
  // The player's own hero of that role id; an empty or unowned id adds
  // nothing.
  void AddHelper(const std::string& inCharacterGenre, const std::string& inPetID);
};
