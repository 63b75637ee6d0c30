#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "lobby/model/LobbyCameraSetting.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <string_view>

struct CharacterStaticData;

namespace Game {

// The showroom's weapon presenter: a hero's weapon model ("<model>_wp") with
// the weapon glow under its own holder. Loads and caches like the hero
// presenter, keyed by hero id. Main thread only.
class LobbyEquip3DModelControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Game.LobbyEquip3DModelControl";
  static constexpr std::string_view kEffectPath = "Effect/FX_UI_WP";
  using ECameraMode = LobbyCameraMode;

  engine::Ref<engine::GameObject> ModelParent;
  engine::Ref<engine::GameObject> EffectParent;
  engine::Ref<engine::GameObject> TargetModel;
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> _3DModelMap;
  const CharacterStaticData* NowLoadingStaticData = nullptr;

  void Init();
  void ChangeEquip(const CharacterStaticData* inCharacterStaticData, ECameraMode inMode, bool ResetPart);
  void HideEquip();

 private:
  void ShowCached(const CharacterStaticData& inRow, ECameraMode inMode);
  engine::Task CoLoad3DModel(const CharacterStaticData* inRow, ECameraMode inMode, bool ResetPart);
};

}  // namespace Game
BOOST_DESCRIBE_STRUCT(Game::LobbyEquip3DModelControl, (engine::Behaviour), (ModelParent, EffectParent))
