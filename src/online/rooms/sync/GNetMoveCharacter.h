#pragma once

#include "battle/characters/CampEnum.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "online/model/SmoothMoveHelper.h"
#include "online/rooms/sync/NetComponent.h"

#include <boost/describe.hpp>
#include <boost/json.hpp>

#include <optional>
#include <string_view>

class CharacterControl;
class GNetCharacter;

// The move part of a networked character. On the owning client it tells the
// room where the character stands, which way it walks and faces and how,
// but only when the character has left what the others predict from the
// last update, and at most once per CacheTime (forced updates excepted). On
// the other clients it steers the copy towards the dead-reckoned position
// through the character's own movement, pulls a player copy that fell far
// behind and turns it to the owner's facing. Heights never travel.
//
// On the character template, beside its GNetCharacter. Main thread only.
class GNetMoveCharacter : public GNET::NetComponent {
 public:
  static constexpr std::string_view kTypeName = "GNetMoveCharacter";
  static constexpr std::string_view PositionKey = "P";
  static constexpr std::string_view IsPositionKey = "IP";
  static constexpr std::string_view DirectionKey = "D";
  static constexpr std::string_view RotationKey = "R";
  static constexpr std::string_view WalkTypeKey = "M";
  // The least spacing of unforced updates, in seconds.
  static constexpr float CacheTime = 0.3f;
  // A received ground coordinate beyond this is no position of a stage.
  static constexpr float kMaxCoordinate = 100000.0f;

  GNetMoveCharacter() = default;
  // A copy links to the copy's character component (the template's link,
  // remapped) and starts with fresh predictions.
  GNetMoveCharacter(const GNetMoveCharacter& other) : NetComponent(other), NetCharacter(other.NetCharacter) {}

  engine::Ref<::GNetCharacter> NetCharacter;
  // The copy's prediction, from the last update received.
  SmoothMoveHelper RemoteSmoothMoveHelper;
  // What the other clients predict, from the last update sent.
  SmoothMoveHelper LocalSmoothMoveHelper;
  engine::Vector3 MoveDirection;
  engine::Quaternion Rotation = engine::Quaternion::identity();
  EWalkType WalkType = EWalkType::WalkType_None;
  float LocalRotationY = 0.0f;
  engine::Vector3 LocalMoveDirection;
  float NextUpdateTime = 0.0f;

  // The character bound to NetCharacter, or none.
  ::CharacterControl* CharacterControl() const;

  // Sends an update now and restarts the prediction and the spacing; true
  // marks it forced (announcements, hand-overs, teleports).
  virtual void SyncMoveToServer(bool inForcePosition);
  void CmdMove(bool inForcePosition);
  void ResetSyncTime();
  // Writes "P", "D", "R" (when it differs from "D") and "M".
  void SetUpdateInfo(boost::json::object& ioPackage);
  // The copy has been bound: it is placed where the owner's last update
  // puts it.
  virtual void OnRemoteCharacterReady();
  void OnLocalCharacterReady() { SyncMoveToServer(true); }
  void OnMoveDir(engine::Vector3 inDirection);
  void RpcMove(const boost::json::object& inPackage);

  boost::json::object OnSerialize() override;
  void OnDeserialize(const boost::json::object& inState) override;
  void OnCommand(const boost::json::object& inCommand) override;

  // The whole-degree yaw of a direction (0 to 359), -1 for the zero vector.
  static int DirectionYaw(engine::Vector3 inDirection);
  // A received "P" as a ground point; none unless it holds two finite
  // coordinates within kMaxCoordinate.
  static std::optional<engine::Vector3> ReadPosition(const boost::json::object& inPackage);

 protected:
  void Update() override;

 private:
  void OwnerStep(::CharacterControl& inCharacter);
  void CopyStep(::CharacterControl& inCharacter);
};
BOOST_DESCRIBE_STRUCT(GNetMoveCharacter, (GNET::NetComponent), (NetCharacter))
