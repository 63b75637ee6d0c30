/*
 * Carries movement from the peer that runs a character to the others. There, Update notices a
 * change and SyncMoveToServer sends it as a command; the host stores it in the synchronised fields
 * and calls every copy with the new place. On remote copies, Update steers by those fields
 * instead.
 */
#include "online/rooms/legacy/NetMoveCharacter.h"

#include "battle/characters/CharacterControl.h"
#include "engine/core/Transform.h"
#include "online/rooms/legacy/NetCharacter.h"

#include <cmath>

bool NetMoveCharacter::IsRemote() const { return NetCharacter && NetCharacter->IsRemote(); }

void NetMoveCharacter::Update() {
  ::CharacterControl* character = NetCharacter ? NetCharacter->CharacterControl.get() : nullptr;
  if (!character) return;
  if (IsRemote()) {
    character->SetWalkType(WalkType);
    character->Move(MoveDirection);
    character->FaceTo(Rotation * engine::Vector3::forward());
    return;
  }
  // Both values are compared with the last ones sent, so small changes add up until they pass a
  // threshold. Neither the direction's y nor a change of place or walk type triggers a send by
  // itself.
  const engine::Vector3 direction = character->m_MoveDirection;
  const float yaw = character->transform()->rotation().eulerAngles().y;
  if (std::fabs(direction.x - LocalMoveDirection.x) > kDirectionStep ||
      std::fabs(direction.z - LocalMoveDirection.z) > kDirectionStep || std::fabs(yaw - LocalRotationY) >= kYawStep)
    SyncMoveToServer();
}

void NetMoveCharacter::SyncMoveToServer() {
  ::CharacterControl* character = NetCharacter ? NetCharacter->CharacterControl.get() : nullptr;
  if (!character) return;
  const engine::Transform* body = character->transform();
  // Update measures from these two values; left unchanged, they would make it send again every
  // frame after one change.
  LocalMoveDirection = character->m_MoveDirection;
  LocalRotationY = body->rotation().eulerAngles().y;
  CmdMove(character->m_MoveDirection, body->position(), body->rotation(), character->NowWalkType);
}

void NetMoveCharacter::OnRemoteCharacterReady() {
  ::CharacterControl* character = NetCharacter ? NetCharacter->CharacterControl.get() : nullptr;
  if (!character) return;
  // InvokeRpcMove skips a copy that has no character yet, so the place is taken from the
  // synchronised LastPosition once the character arrives.
  character->transform()->SetPosition(LastPosition);
  character->Rotation(Rotation, false);
}

void NetMoveCharacter::CmdMove(engine::Vector3 inMoveDirection, engine::Vector3 inPosition,
                               engine::Quaternion inRotation, EWalkType inWalkType) {
  SendCommand(&NetMoveCharacter::InvokeCmdMove, inMoveDirection, inPosition, inRotation, inWalkType);
}

void NetMoveCharacter::RpcMove(engine::Vector3 inPosition) { SendRpc(&NetMoveCharacter::InvokeRpcMove, inPosition); }

void NetMoveCharacter::InvokeCmdMove(engine::Vector3 inMoveDirection, engine::Vector3 inPosition,
                                     engine::Quaternion inRotation, EWalkType inWalkType) {
  SetSyncVar(&NetMoveCharacter::MoveDirection, inMoveDirection, &NetMoveCharacter::OnMoveDir);
  SetSyncVar(&NetMoveCharacter::Rotation, inRotation);
  SetSyncVar(&NetMoveCharacter::WalkType, inWalkType);
  SetSyncVar(&NetMoveCharacter::LastPosition, inPosition);
  // LastPosition alone moves nobody who is already in the scene; this call does.
  RpcMove(inPosition);
}

void NetMoveCharacter::InvokeRpcMove(engine::Vector3 inPosition) {
  if (!IsRemote()) return;
  if (::CharacterControl* character = NetCharacter->CharacterControl.get()) character->transform()->SetPosition(inPosition);
}

void NetMoveCharacter::OnMoveDir(engine::Vector3 inMoveDirection) {
  if (IsRemote()) MoveDirection = inMoveDirection;
}
