/*
 * Turns a character's position, walking direction, facing and walk type into a small JSON update
 * and plays received updates back on copies. On the owner, Update compares the real character with
 * LocalSmoothMoveHelper, which restarts from the state just sent, and sends again once they drift
 * apart. On a copy it steers by RemoteSmoothMoveHelper, which RpcMove restarts from what OnCommand
 * lets through. Received positions are ground points of height 0, so OnGround has to put the
 * body's own height back before a transform is set.
 */
#include "online/rooms/sync/GNetMoveCharacter.h"

#include "battle/characters/CharacterControl.h"
#include "battle/characters/GNetCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Time.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <string>

namespace json = boost::json;

namespace {

// Degrees in 0 .. 360.
float Wrap360(float inDegrees) {
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below. A tiny negative
  // angle can round to exactly 360 in the addition, which is why callers that need 0 to 359 still
  // apply % 360.
  float wrapped = std::fmod(inDegrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped;
}

float FacingYaw(const CharacterControl& inCharacter) {
  return Wrap360(inCharacter.transform()->rotation().eulerAngles().y);
}

// A whole number; a finite number with a fraction is cut to its whole part.
std::optional<int64_t> WholeNumber(const json::value* inValue) {
  if (!inValue) return std::nullopt;
  if (inValue->is_int64()) return inValue->get_int64();
  if (inValue->is_uint64()) return inValue->get_uint64() <= INT64_MAX ? std::optional<int64_t>(inValue->get_uint64())
                                                                       : std::nullopt;
  if (inValue->is_double()) {
    const double value = inValue->get_double();
    // The bound stays below 2^63 (about 9.22e18), since casting a double outside the int64 range
    // is undefined.
    if (std::isfinite(value) && std::fabs(value) < 9.0e18) return static_cast<int64_t>(value);
  }
  return std::nullopt;
}

engine::Quaternion YawRotation(int64_t inDegrees) {
  // The double modulo also brings negative degrees into 0 to 359: -90 becomes 270, and 725 becomes
  // 5.
  return engine::Quaternion::Euler(0.0f, static_cast<float>(((inDegrees % 360) + 360) % 360), 0.0f);
}

std::optional<float> Coordinate(const json::value& inText) {
  const json::string* text = inText.if_string();
  if (!text || text->empty()) return std::nullopt;
  float value = 0.0f;
  const char* begin = text->data();
  const char* end = begin + text->size();
  const auto [rest, error] = std::from_chars(begin, end, value);
  // The whole text has to be a number, so "12.3m" fails on rest. from_chars also accepts "nan",
  // which would pass the range test because comparisons with NaN are false; hence isfinite.
  if (error != std::errc() || rest != end || !std::isfinite(value) ||
      std::fabs(value) > GNetMoveCharacter::kMaxCoordinate)
    return std::nullopt;
  return value;
}

// The ground point at x, z with the body's own height.
engine::Vector3 OnGround(const CharacterControl& inCharacter, engine::Vector3 inPoint) {
  return {inPoint.x, inCharacter.transform()->position().y, inPoint.z};
}

}  // namespace

::CharacterControl* GNetMoveCharacter::CharacterControl() const {
  const ::GNetCharacter* net = NetCharacter.get();
  return net ? net->CharacterControl.get() : nullptr;
}

int GNetMoveCharacter::DirectionYaw(engine::Vector3 inDirection) {
  if (inDirection == engine::Vector3::zero()) return -1;
  const float yaw = Wrap360(engine::Quaternion::LookRotation(inDirection).eulerAngles().y);
  return static_cast<int>(yaw) % 360;
}

std::optional<engine::Vector3> GNetMoveCharacter::ReadPosition(const json::object& inPackage) {
  const json::value* given = inPackage.if_contains(PositionKey);
  const json::array* texts = given ? given->if_array() : nullptr;
  if (!texts || texts->size() != 2) return std::nullopt;
  const std::optional<float> x = Coordinate((*texts)[0]);
  const std::optional<float> z = Coordinate((*texts)[1]);
  if (!x || !z) return std::nullopt;
  return engine::Vector3{*x, 0.0f, *z};
}

void GNetMoveCharacter::SyncMoveToServer(bool inForcePosition) {
  // The update goes out first, then the same state becomes the baseline that OwnerStep measures
  // against. NextUpdateTime is not looked at here, so a direct call sends at once.
  CmdMove(inForcePosition);
  if (::CharacterControl* character = CharacterControl()) {
    LocalRotationY = FacingYaw(*character);
    LocalMoveDirection = character->m_MoveDirection;
    LocalSmoothMoveHelper.SetSyncInfo(character->GetNowSpeed(), character->transform()->position(),
                                      LocalMoveDirection, engine::Time::time());
  }
  ResetSyncTime();
}

void GNetMoveCharacter::CmdMove(bool inForcePosition) {
  if (!CharacterControl()) return;
  json::object package = CreatePackage();
  SetUpdateInfo(package);
  if (inForcePosition) package[IsPositionKey] = true;
  SendToRoom(package);
}

void GNetMoveCharacter::ResetSyncTime() { NextUpdateTime = engine::Time::time() + CacheTime; }

void GNetMoveCharacter::SetUpdateInfo(json::object& ioPackage) {
  ::CharacterControl* character = CharacterControl();
  if (!character) return;
  const engine::Vector3 position = character->transform()->position();
  // Text with one decimal: 12.34 travels as "12.3". Coordinate takes strings only, so plain
  // numbers would be refused on arrival.
  ioPackage[PositionKey] = json::array{fmt::format("{:.1f}", position.x), fmt::format("{:.1f}", position.z)};
  const int direction = DirectionYaw(character->m_MoveDirection);
  ioPackage[DirectionKey] = direction;
  const int facing = static_cast<int>(FacingYaw(*character)) % 360;
  // RpcMove turns the copy to its walking direction anyway, so walking and facing 90 needs only
  // "D". A standing character has direction -1, which no facing equals, so its "R" is always
  // written.
  if (facing != direction) ioPackage[RotationKey] = facing;
  ioPackage[WalkTypeKey] = static_cast<int>(character->NowWalkType);
}

json::object GNetMoveCharacter::OnSerialize() {
  json::object state;
  if (!CharacterControl()) return state;
  SetUpdateInfo(state);
  state[IsPositionKey] = true;
  return state;
}

void GNetMoveCharacter::OnDeserialize(const json::object& inState) {
  // While no character is bound, the point waits in the prediction with speed 0, and
  // OnRemoteCharacterReady places the body from there.
  if (const std::optional<engine::Vector3> position = ReadPosition(inState)) {
    if (::CharacterControl* character = CharacterControl())
      character->transform()->SetPosition(OnGround(*character, *position));
    else
      RemoteSmoothMoveHelper.SetSyncInfo(0.0f, *position, engine::Vector3::forward(), engine::Time::time());
  }
  OnCommand(inState);
}

void GNetMoveCharacter::OnCommand(const json::object& inCommand) {
  if (!IsFromOwner(inCommand)) return;
  // RpcMove has to run before "R" is read, because it sets Rotation to the walking direction. With
  // "D" 90 and "R" 180 the copy walks towards 90 and faces 180; in the other order the facing
  // would be lost.
  if (inCommand.contains(DirectionKey)) RpcMove(inCommand);
  if (const std::optional<int64_t> facing = WholeNumber(inCommand.if_contains(RotationKey)))
    Rotation = YawRotation(*facing);
  if (const std::optional<int64_t> walk = WholeNumber(inCommand.if_contains(WalkTypeKey));
      walk && *walk >= static_cast<int64_t>(EWalkType::WalkType_None) &&
      *walk <= static_cast<int64_t>(EWalkType::WalkType_Left))
    WalkType = static_cast<EWalkType>(*walk);
}

void GNetMoveCharacter::RpcMove(const json::object& inPackage) {
  const std::optional<engine::Vector3> position = ReadPosition(inPackage);
  const std::optional<int64_t> direction = WholeNumber(inPackage.if_contains(DirectionKey));
  // Both values are needed before anything changes, so a new direction is never paired with an old
  // position.
  if (!position || !direction) return;
  // A negative direction stops the copy but leaves Rotation alone, so it keeps its last facing
  // unless "R" gives another.
  if (*direction < 0) {
    MoveDirection = engine::Vector3::zero();
  } else {
    Rotation = YawRotation(*direction);
    MoveDirection = Rotation * engine::Vector3::forward();
  }
  const ::CharacterControl* character = CharacterControl();
  const float speed = character ? character->NowSpeed() : 0.0f;
  RemoteSmoothMoveHelper.SetSyncInfo(speed, *position, MoveDirection, engine::Time::time());
}

void GNetMoveCharacter::OnRemoteCharacterReady() {
  if (::CharacterControl* character = CharacterControl())
    character->transform()->SetPosition(
        OnGround(*character, RemoteSmoothMoveHelper.NowPosition(engine::Time::time())));
}

void GNetMoveCharacter::OnMoveDir(engine::Vector3 inDirection) {
  if (!IsServer()) MoveDirection = inDirection;
}

void GNetMoveCharacter::Update() {
  ::CharacterControl* character = CharacterControl();
  ::GNetCharacter* net = NetCharacter.get();
  if (!character || !net) return;
  if (net->IsRemote()) {
    if (!character->IsDead()) CopyStep(*character);
  } else if (!character->HostCharacter) {
    OwnerStep(*character);
  }
}

void GNetMoveCharacter::OwnerStep(::CharacterControl& inCharacter) {
  const float now = engine::Time::time();
  const engine::Vector3 direction = inCharacter.m_MoveDirection;
  const engine::Vector3 position = inCharacter.transform()->position();
  const engine::Vector3 predicted = LocalSmoothMoveHelper.NowPosition(now);
  // Drift is tested per axis: predicted x 5.0 against real x 5.3 is due. A due update inside the
  // spacing is not queued; a later Update repeats the test and sends if the drift is still there.
  const bool due = std::fabs(direction.x - LocalMoveDirection.x) > 0.2f ||
                   std::fabs(direction.z - LocalMoveDirection.z) > 0.2f ||
                   std::fabs(position.x - predicted.x) > 0.2f || std::fabs(position.z - predicted.z) > 0.2f ||
                   std::fabs(FacingYaw(inCharacter) - LocalRotationY) >= 2.0f;
  if (due && now > NextUpdateTime) SyncMoveToServer(false);
}

void GNetMoveCharacter::CopyStep(::CharacterControl& inCharacter) {
  const float now = engine::Time::time();
  inCharacter.SetWalkType(WalkType);
  const engine::Vector3 target = RemoteSmoothMoveHelper.NowPosition(now);
  const engine::Vector3 position = inCharacter.transform()->position();
  const ::GNetCharacter* net = NetCharacter.get();
  const bool isPlayer = net && !net->Info.IsMonster && !inCharacter.IsMonster;
  const engine::Vector3 flat{position.x, 0.0f, position.z};
  // The distance is squared, so the pull starts beyond about 1.73 units. It closes a share of the
  // gap, a fifth at a frame time of 0.02 seconds. Monsters are steered by Move alone.
  if (isPlayer && (target - flat).sqrMagnitude() > 3.0f)
    inCharacter.transform()->SetPosition(
        OnGround(inCharacter, engine::Vector3::Lerp(flat, target, 10.0f * engine::Time::deltaTime())));
  // Read again because the pull may just have moved the body.
  const engine::Vector3 now3 = inCharacter.transform()->position();
  inCharacter.Move(RemoteSmoothMoveHelper.GetNewDirection({now3.x, 0.0f, now3.z}, MoveDirection, now));
  inCharacter.FaceTo(Rotation * engine::Vector3::forward());
}
