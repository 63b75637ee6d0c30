#pragma once

#include "battle/characters/CampEnum.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/net/NetworkBehaviour.h"

#include <boost/describe.hpp>

#include <string_view>

class NetCharacter;

// The movement part of a battle character's companion on the older
// networking path. The peer that runs the character (its owner, or the host
// for a monster) sends its move direction, place, facing and walk type when
// they change enough; every other copy steers its character by the last
// direction each frame and snaps it to each place sent.
//
// Main thread only.
class NetMoveCharacter : public engine::NetworkBehaviour {
 public:
  static constexpr std::string_view kTypeName = "NetMoveCharacter";
  // What counts as a change worth sending.
  static constexpr float kDirectionStep = 0.01f;
  static constexpr float kYawStep = 1.0f;

  engine::Ref<::NetCharacter> NetCharacter;

  // Synchronised from the host.
  engine::Vector3 MoveDirection;
  engine::Quaternion Rotation;
  EWalkType WalkType = EWalkType::WalkType_None;
  engine::Vector3 LastPosition;
  // What this peer sent last; the yaw in degrees, 0 to 360.
  engine::Vector3 LocalMoveDirection;
  float LocalRotationY = 0;

  NetMoveCharacter() = default;
  // A copy is linked to nothing.
  NetMoveCharacter(const NetMoveCharacter& other) : NetworkBehaviour(other) {}

  // Keeps the character's move direction and yaw, and sends the state.
  void SyncMoveToServer();
  void OnLocalCharacterReady() { SyncMoveToServer(); }
  // Puts the character where the host last had it.
  void OnRemoteCharacterReady();

  void CmdMove(engine::Vector3 inMoveDirection, engine::Vector3 inPosition, engine::Quaternion inRotation,
               EWalkType inWalkType);
  void RpcMove(engine::Vector3 inPosition);
  // The hook of MoveDirection on the clients.
  void OnMoveDir(engine::Vector3 inMoveDirection);

 protected:
  void Update() override;

 private:
  void InvokeCmdMove(engine::Vector3 inMoveDirection, engine::Vector3 inPosition, engine::Quaternion inRotation,
                     EWalkType inWalkType);
  void InvokeRpcMove(engine::Vector3 inPosition);
  bool IsRemote() const;
};
BOOST_DESCRIBE_STRUCT(NetMoveCharacter, (engine::NetworkBehaviour), ())
