#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "lobby/model/LobbyCameraSetting.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;
class EffectControl;
struct ItemData;
struct CharacterStaticData;
struct SkillStaticData;

namespace Game {

class LobbyCameraControl;
class LobbyFloorControl;

// The showroom's hero presenter, on the lobby camera object. Every hero model
// is loaded once per lobby scene (a task on the application object, so it
// outlives the screen that asked) and kept under CharacterParent; showing a
// hero shows its model and hides the others. At most one request is pending:
// a newer request does not cancel an older load, whose model is cached
// hidden when it arrives.
//
// Main thread only.
class LobbyCharacterControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Game.LobbyCharacterControl";
  using ECameraMode = LobbyCameraMode;

  engine::Ref<Game::LobbyFloorControl> LobbyFloor;
  // The hero holder "LobbyCharacter" at the origin; screens rotate it.
  engine::Ref<engine::GameObject> CharacterParent;
  engine::Ref<::CharacterControl> TargetCharacter;
  // Model name to the loaded hero; a skin with its own model is its own entry.
  std::map<std::string, engine::Ref<::CharacterControl>, std::less<>> CharacterMap;
  // The standing pose applied to the shown hero every frame.
  bool IsStand = true;
  // The pending request.
  const CharacterStaticData* NowLoadingStaticData = nullptr;
  std::string _SkinID;
  std::vector<std::string> _NowEquipSetEffects;
  // Hero table id to the set effects made on that hero.
  std::map<std::string, std::vector<engine::Ref<EffectControl>>, std::less<>> _CharacterEffectList;

  void ChangeCharacter(const CharacterStaticData* inCharacterStaticData, ECameraMode inMode,
                       const std::string& inSkinID);
  void HideCharacter();
  void OnEquipChange(const ItemData& inItemData, bool isEquip);
  void UseSkill(const std::string& inSkillID);
  void UseSkill(const SkillStaticData* inStaticData);
  void RefreshEquipEffect();
  void RemoveEquipEffect();
  Game::LobbyCameraControl* LobbyCamera();

  // The model a request shows, or empty when it is refused (a skin of
  // another hero, or none of the row's own).
  static std::string ModelNameOf(const CharacterStaticData& inRow, const std::string& inSkinID);

  engine::Task CoLoadCharacter(const CharacterStaticData* inRow, bool isShowLoading,
                               std::function<void(const std::string&)> inCallback, std::string inSkinID);

 protected:
  void Start() override;
  void Update() override;

 private:
  void InitParent();
  void OnLoaded(const CharacterStaticData* inRow, ECameraMode inMode, const std::string& inSkinID);
};

}  // namespace Game
BOOST_DESCRIBE_STRUCT(Game::LobbyCharacterControl, (engine::Behaviour), (LobbyFloor, CharacterParent, IsStand))
