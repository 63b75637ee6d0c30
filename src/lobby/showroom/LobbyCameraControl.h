#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "lobby/model/LobbyCameraSetting.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

struct CameraShowSettings;

namespace Game {

// The showroom camera, on the lobby's main camera object. A mode picks a
// placement from the camera presentation asset (optionally overridden for
// one hero or pet); each frame, once the game is ready, the camera eases
// round the shown object to that placement's angle and looks at it.
//
// Added at its first use by the showroom root; lives with the lobby scene.
// Main thread only.
class LobbyCameraControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Game.LobbyCameraControl";
  using ECameraMode = LobbyCameraMode;

  ECameraMode CameraMode = ECameraMode::Skill;
  LobbyCameraSetting NowSetting;
  engine::Quaternion NowQuaternion = engine::Quaternion::identity();
  bool PerFrameUpdate = true;

  // Switches to a mode for a hero or a pet; either id may be empty.
  void ChangeMode(ECameraMode inMode, const std::string& inRoleID, const std::string& inPetID);

  // The asset's placement of a mode; null for None and BattleWin.
  static const LobbyCameraSetting* BaseSetting(const CameraShowSettings& inSettings, ECameraMode inMode);
  // The normalising blend the follow step uses: the goal is flipped onto
  // the near hemisphere, the factor clamped to 0..1; a result that is not a
  // number gives the identity.
  static engine::Quaternion Nlerp(engine::Quaternion inFrom, engine::Vector4 inTo, float inFactor);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void ApplySettings(const CameraShowSettings& inSettings, ECameraMode inMode, const std::string& inRoleID,
                     const std::string& inPetID);
};

}  // namespace Game
BOOST_DESCRIBE_STRUCT(Game::LobbyCameraControl, (engine::Behaviour), ())
