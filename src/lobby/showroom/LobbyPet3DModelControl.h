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

namespace Game {

// The showroom's pet presenter: a pet's 3D model ("Pet/" + its show row's
// model, "Pet/E000_001" when that is missing) with its lobby effect. Loads
// and caches like the hero presenter, keyed by pet id. Main thread only.
class LobbyPet3DModelControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Game.LobbyPet3DModelControl";
  static constexpr std::string_view kFallbackModel = "Pet/E000_001";
  using ECameraMode = LobbyCameraMode;

  engine::Ref<engine::GameObject> ModelParent;
  engine::Ref<engine::GameObject> TargetPetModel;
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> _Pet3DModelMap;
  std::string NowLoadingPetID;

  void Init();
  void ChangePet(const std::string& inPetID, ECameraMode inMode, bool ResetPart);
  void HidePet();

 private:
  void ShowOnly(engine::GameObject* inModel);
  void ShowCached(const std::string& inPetID, ECameraMode inMode);
  engine::Task CoLoad3DModel(std::string inPetID, ECameraMode inMode, bool ResetPart);
};

}  // namespace Game
BOOST_DESCRIBE_STRUCT(Game::LobbyPet3DModelControl, (engine::Behaviour), (ModelParent))
