#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "lobby/showroom/LobbyCameraControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

class CharacterControl;
struct PetBehaviorStaticData;
struct PetShowStaticData;

namespace Game {

class LobbyCharacterControl;
class LobbyEquip3DModelControl;
class LobbyPet3DModelControl;
class LobbyPetLive2DControl;

// The lobby's 3D showroom root, on the lobby scene's main camera, with its
// hero, weapon and pet presenters, the 2D pet display and the showroom
// camera on the same object. It also keeps the account's lobby pet choice
// and plays the lobby pet's hourly behaviour.
//
// Exists only in the lobby scene: made at its first use while the lobby
// main screen is up, gone with the scene. Main thread only.
class LobbyControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Game.LobbyControl";
  static constexpr std::string_view LobbyPetIDKey = "LobbyPetID ";
  static constexpr std::string_view LastChronopherKey = "LastChronopher";
  // Seconds the hourly behaviour holds the pet at least.
  static constexpr float kChronopherWait = 10.0f;

  // The showroom of the lobby scene, made on the main camera when the main
  // screen is up and there is none yet; null outside the lobby.
  static LobbyControl* Instance();

  // How the showroom's model templates are fetched: the resource loader by
  // default (which refuses paths that leave the resource root); tests
  // script it. The callback gets the template or null.
  using TemplateLoader = std::function<void(const std::string& path, std::function<void(engine::GameObject*)>)>;
  static inline TemplateLoader LoadTemplate;
  static void LoadTemplateAsync(const std::string& inPath, std::function<void(engine::GameObject*)> inCallback);

  engine::Ref<Game::LobbyPetLive2DControl> LobbyPetLive2DControl;
  engine::Ref<Game::LobbyPet3DModelControl> LobbyPet3DModelControl;
  engine::Ref<Game::LobbyEquip3DModelControl> LobbyEquip3DModelControl;
  // The receiver of the hourly pet behaviour: the row and the seconds to
  // hold it. Set by the pet corner, cleared with the root.
  std::function<void(const PetBehaviorStaticData&, float)> OnPlayPetChronopher;

  Game::LobbyCharacterControl* LobbyCharacterControl();
  Game::LobbyCameraControl* LobbyCameraControl();
  // The hero presenter's shown hero, or null; and its object.
  ::CharacterControl* TargetCharacterControl();
  engine::GameObject* TargetCharacterObject();
  // What the camera follows in its current mode.
  engine::GameObject* GetNowTarget();

  // Adds the 2D pet display and the pet and weapon presenters (hidden) when
  // missing; again changes nothing.
  void Init();
  // Hides the showroom's hero, its pet and its weapon model, each when it
  // exists.
  void HideModels();

  // The lobby pet of the signed-in account; "12" until one is chosen.
  static std::string LobbyPetID();
  static void SetLobbyPetID(const std::string& inPetID);
  static const PetShowStaticData* LobbyPetStaticData();

  engine::Task PlayPetChronopher();
  // The hourly check on the device clock; run each frame in the lobby state.
  void CheckPetChronopher();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<Game::LobbyCharacterControl> _LobbyCharacterControl;
  engine::Ref<Game::LobbyCameraControl> _LobbyCameraControl;
};

}  // namespace Game
BOOST_DESCRIBE_STRUCT(Game::LobbyControl, (engine::Behaviour), ())
