#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/model/GameFriendFightData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CharacterStaticData;

// One slot of the team-selection panel: a hero with the account copy it is
// worked out against (the player's own, or a lending friend's), and a pet.
// The panel sets the click callbacks on every Reset; the slot's copy, marks
// and icon live on with the reused panel from one stage to the next.
//
// Main thread only.
class EnterSceneSelectRolePetControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EnterSceneSelectRolePetControl";
  static constexpr float PetIconSize = 80;

  // Shown while the slot has no hero.
  std::vector<engine::Ref<engine::GameObject>> NoPlayerObjs;
  engine::Ref<engine::GameObject> RoleObj;
  engine::Ref<engine::Image> RoleImage;
  // The hero-selection mark.
  engine::Ref<engine::GameObject> RoleSelectObj;
  // The lending friend's name.
  engine::Ref<engine::Text> FriendName;
  // Shown while the slot has no pet.
  std::vector<engine::Ref<engine::GameObject>> NoPetObjs;
  engine::Ref<engine::GameObject> PetIconPrefab;
  engine::Ref<engine::GameObject> PetIconParent;
  // The pet-selection mark.
  engine::Ref<engine::GameObject> PetSelectObj;
  // Shown while the slot is disabled.
  engine::Ref<engine::GameObject> DisableObj;
  // Made from PetIconPrefab on first use.
  engine::Ref<engine::GameObject> PetIcon;

  // The hero picker of this slot offers friends' heroes.
  bool IsUseFriend = false;
  std::string PetStaticID;

  std::function<void(EnterSceneSelectRolePetControl*)> onClickRole;
  std::function<void(EnterSceneSelectRolePetControl*)> onClickPet;

  bool Enable() const { return _IsEnable; }
  // A disabled slot shows its cover and loses its hero and pet.
  void SetEnable(bool inValue);
  bool SelectRole() const;
  void SetSelectRole(bool inValue);
  bool SelectPet() const;
  void SetSelectPet(bool inValue);
  // The hero's id, "" without a hero or account copy.
  std::string RoleGenre() const;
  const std::string& PetID() const { return PetStaticID; }
  // Null until the first SetRole.
  const ::GameFriendFightData* GameFriendFightData() const {
    return _GameFriendFightData ? &*_GameFriendFightData : nullptr;
  }

  // The player's own hero of that id, or no hero for "" or an unowned id;
  // only the hero inside the slot's account copy changes.
  void SetRole(const std::string& inRoleID);
  // A picked entry: the slot's account copy becomes a copy of it.
  void SetRole(const ::GameFriendFightData& inEntry);
  void SetRoleInfo(const CharacterStaticData* inRow);
  void SetPet(const std::string& inPetID);

  void OnClickRole();
  void OnClickPet();

 private:
  bool _IsEnable = true;
  std::optional<::GameFriendFightData> _GameFriendFightData;
};
BOOST_DESCRIBE_STRUCT(EnterSceneSelectRolePetControl, (engine::Behaviour),
                      (NoPlayerObjs, RoleObj, RoleImage, RoleSelectObj, FriendName, NoPetObjs, PetIconPrefab,
                       PetIconParent, PetSelectObj, DisableObj))
