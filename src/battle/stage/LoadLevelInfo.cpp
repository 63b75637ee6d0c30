/*
 * Gathers what a scene change needs. The constructor settles the scene name, directly or through
 * the stage row, and the Add methods then append heroes with their pets as copies, so later
 * changes to the account's objects do not reach the entries. Input that finds no hero is skipped
 * without an error, which means the lists can be shorter than the number of calls.
 */
#include "battle/stage/LoadLevelInfo.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "items/ItemManager.h"
#include "pets/model/PetStaticData.h"
#include "startup/model/AccountData.h"

namespace {

::AccountData* PlayerAccount() {
  // Tested before Instance, so a missing game gives null and the Add methods do nothing.
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->AccountData();
}

// An unknown or unowned pet becomes an empty optional; the hero is still added, without a pet.
std::optional<ItemData> PetCopy(const std::string& inPetID) {
  const ItemData* pet = LoadLevelInfo::GetPetData(inPetID);
  if (!pet) return std::nullopt;
  return *pet;
}

}  // namespace

LoadLevelInfo::LoadLevelInfo(std::string inValue, bool IsLevelName) {
  if (IsLevelName) {
    LevelName = std::move(inValue);
    return;
  }
  SceneStaticID = std::move(inValue);
  // SceneStaticID must be set first, because StaticData looks the row up by it.
  if (const SceneStaticData* row = StaticData()) {
    LevelName = row->LevelName;
    LevelDesignName = row->LevelDesign;
  } else {
    engine::Log::Errorf("[LoadLevelInfo] stage '{}' has no stage row: no scene to load", SceneStaticID);
  }
}

const SceneStaticData* LoadLevelInfo::StaticData() const {
  if (SceneStaticID.empty()) return nullptr;
  return SceneStaticData::GetStaticData(SceneStaticID);
}

bool LoadLevelInfo::IsTeachingStage() const {
  const SceneStaticData* row = StaticData();
  return row && row->IsFristScene();
}

void LoadLevelInfo::AddRole(const std::string& inCharacterGenre, const std::string& inPetID) {
  ::AccountData* account = PlayerAccount();
  if (!account || inCharacterGenre.empty()) return;
  RoleData* role = account->GetRoleDataByID(inCharacterGenre);
  if (!role) return;
  // Recomputed before the copy is taken, so the entry carries the new values.
  role->ResetAttribute(*account);
  Roles.push_back(RoleDataAndPetData{*role, PetCopy(inPetID)});
}

const ItemData* LoadLevelInfo::GetPetData(const std::string& inPetID) {
  if (inPetID.empty() || !PetStaticData::GetPetStaticData(inPetID)) return nullptr;
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  const ::ItemManager* items = GameControl::Instance()->ItemManager();
  return items ? items->GetPetByID(inPetID) : nullptr;
}

void LoadLevelInfo::AddHelper(const RoleData* inRoleData, const AccountData& inAccountData, const std::string& inPetID) {
  if (!inRoleData || inRoleData->StaticID.empty()) return;
  // The source is const and may belong to a friend, so the recomputation runs on a copy.
  RoleData helper = *inRoleData;
  helper.ResetAttribute(inAccountData);
  Helpers.push_back(RoleDataAndPetData{std::move(helper), PetCopy(inPetID)});
}

void LoadLevelInfo::AddHelper(const std::string& inCharacterGenre, const std::string& inPetID) {
  ::AccountData* account = PlayerAccount();
  if (!account || inCharacterGenre.empty()) return;
  // An unowned hero arrives as null, which the other overload ignores.
  AddHelper(account->GetRoleDataByID(inCharacterGenre), *account, inPetID);
}
