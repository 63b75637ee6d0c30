/*
 * Carries a character's fighting actions between the clients of a room: skill uses, damage, dazes,
 * role changes, waves, pet skills and HP items. Local hooks pass an action to a Cmd method, which
 * packs it under one key through Send. On arrival OnCommand checks the sender and the shape of the
 * value, then calls the matching Rpc method, which plays it on the bound character. Those methods
 * do not repeat the sender checks, so a new key needs its own in OnCommand. Deaths by damage and
 * by an HP value from the server both end in RpcOnDamage.
 */
#include "online/rooms/sync/GNetSkillCharacter.h"

#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterControlProxy.h"
#include "battle/characters/CharacterDamageControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/characters/PetFollowControl.h"
#include "battle/model/DamageInfo.h"
#include "battle/model/SkillStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/CharacterData.h"
#include "online/rooms/sync/GNetMoveCharacter.h"
#include "online/rooms/sync/RoomControl.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace json = boost::json;

namespace {

// Every axis has to be finite and within kMaxCoordinate. The finite test is needed on its own,
// since NaN is not greater than the limit and would otherwise pass.
bool IsPlace(engine::Vector3 inPoint) {
  for (const float value : {inPoint.x, inPoint.y, inPoint.z})
    if (!std::isfinite(value) || std::fabs(value) > GNetSkillCharacter::kMaxCoordinate) return false;
  return true;
}

// A number read as a 64-bit integer, saturated; none for anything else.
std::optional<int64_t> Integer64(const json::value& inValue) {
  if (inValue.is_int64()) return inValue.get_int64();
  if (inValue.is_uint64())
    return inValue.get_uint64() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
               ? std::numeric_limits<int64_t>::max()
               : static_cast<int64_t>(inValue.get_uint64());
  if (inValue.is_double() && std::isfinite(inValue.get_double())) {
    const double value = inValue.get_double();
    // Doubles near the ends of the range are saturated before the cast, which would be undefined
    // outside int64. An HP of 1e19 therefore becomes the largest int64 instead of being dropped.
    if (value >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (value <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
  }
  return std::nullopt;
}

// Anything but a string reads as empty text. For the third wave entry that means the same as
// leaving it out: no reborn reference.
std::string TextOf(const json::value& inValue) {
  const json::string* text = inValue.if_string();
  return text ? std::string(*text) : std::string();
}

// A missing key and a value of another type both give null, so the branches in OnCommand skip
// either without further checks.
const json::array* ArrayAt(const json::object& inCommand, std::string_view inKey) {
  const json::value* value = inCommand.if_contains(inKey);
  return value ? value->if_array() : nullptr;
}

::CharacterControl* MainPlayer() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->MainPlayerControl.get() : nullptr;
}

::CharacterControl* CharacterOf(std::string_view inObjectID) {
  ::GNetCharacter* net = RoomControl::GetCharacterByObjectID(inObjectID);
  return net ? net->CharacterControl.get() : nullptr;
}

// Accepts null: the cast then gives null and the result is an empty ID. The same happens for a
// component that is no character or has no network part.
std::string NetObjectIDOf(const engine::Component* inCharacter) {
  const auto* character = dynamic_cast<const ::CharacterControl*>(inCharacter);
  ::GNetCharacter* net = character ? character->GNetCharacter.get() : nullptr;
  return net ? net->NetObjectID() : std::string();
}

}  // namespace

::CharacterControl* GNetSkillCharacter::Character() const {
  const ::GNetCharacter* net = NetCharacter.get();
  return net ? net->CharacterControl.get() : nullptr;
}

// One package carries one key. Keys that go with an empty text or 1 are signals, and OnCommand
// looks only at their presence.
void GNetSkillCharacter::Send(std::string_view inKey, json::value inValue) {
  json::object package = CreatePackage();
  package[inKey] = std::move(inValue);
  SendToRoom(package);
}

void GNetSkillCharacter::OnUseSkill(const UseSkillInfo& inUseSkill) {
  // IsServer() is true on the client that plays the character itself; RpcUseSkill relies on the
  // same test to avoid playing a skill twice.
  if (!IsServer()) return;
  const ::CharacterControl* character = Character();
  const engine::Vector3 position = character ? character->transform()->position() : engine::Vector3::zero();
  CmdUseSkill(GNET::GNetSkillUseInfo::CreateInfo(position, inUseSkill,
                                                 NetObjectIDOf(inUseSkill.TargetCharacterControl.get())));
  const ::GNetCharacter* net = NetCharacter.get();
  // The skill use already carries the position, so the next unforced move update is put off by a
  // full CacheTime.
  if (net && net->NetMoveCharacter) net->NetMoveCharacter->ResetSyncTime();
}

void GNetSkillCharacter::CmdUseSkill(const GNET::GNetSkillUseInfo& inInfo) {
  json::object record = JsonSerializer::s_JsonSerializer.SerializeToJson(inInfo);
  // An empty list is left out of the record. Both the plain name and the serializer's key for it
  // are erased; erasing a name that is absent does nothing.
  if (inInfo.Buffs.empty()) {
    record.erase("Buffs");
    record.erase(JsonSerializer::GetKey("Buffs"));
  }
  Send(UseSkillKey, std::move(record));
}

void GNetSkillCharacter::OnDaze(const std::string& inDazeName, bool isLoop) {
  if (!IsServer()) return;
  const ::CharacterControl* character = Character();
  CmdDaze(inDazeName, isLoop, character ? character->transform()->rotation() : engine::Quaternion::identity());
}

void GNetSkillCharacter::CmdDaze(const std::string& inDazeName, bool isLoop, engine::Quaternion inFacing) {
  // Rounded up to whole degrees, so 359.2 is sent as 360. The receiver wraps the number again and
  // turns the character to 0.
  const int yaw = static_cast<int>(std::ceil(inFacing.eulerAngles().y));
  Send(DazeKey, json::array{json::string(inDazeName), isLoop, yaw});
}

void GNetSkillCharacter::OnDazeStop() {
  if (IsServer()) CmdStopDaze();
}

void GNetSkillCharacter::CmdStopDaze() { Send(StopDazeKey, ""); }

void GNetSkillCharacter::OnDamage(DamageInfo& inDamage) {
  // Damage that comes from a status is not sent, but the battle policy on this client still hears
  // of it. Unlike the skill and daze hooks, this one has no IsServer() test.
  if (!inDamage.SourceStatus()) CmdDamaged(inDamage);
  if (RoomBattlePolicy* policy = ::GNetCharacter::BattlePolicy(); policy && NetCharacter)
    policy->OnDamaged(*NetCharacter, inDamage);
}

void GNetSkillCharacter::CmdDamaged(const DamageInfo& inDamage) {
  json::object record = JsonSerializer::s_JsonSerializer.SerializeToJson(inDamage);
  Send(DamageKey, std::move(record));
}

void GNetSkillCharacter::CmdPetSkill() { Send(UsePetSkillKey, 1); }

void GNetSkillCharacter::CmdUseHPItem() { Send(UseHPItemKey, 1); }

void GNetSkillCharacter::CmdAIHeartBeat() { Send(AIHackCheckKey, 1); }

void GNetSkillCharacter::CmdChangeRole(::CharacterControl* inOld) {
  const ::CharacterControl* character = Character();
  // HP falls back to 0 when no data is bound. It travels as the second entry of the array;
  // OnCommand here reads only the first, the ID of the previous character.
  const int64_t hp = character && character->CharacterData ? character->CharacterData->NowHP() : 0;
  Send(ChangeRoleKey, json::array{json::string(NetObjectIDOf(inOld)), hp});
  if (RoomBattlePolicy* policy = ::GNetCharacter::BattlePolicy(); policy && NetCharacter)
    policy->OnChangeVisible(*NetCharacter);
}

void GNetSkillCharacter::CmdEnableWave(bool inEnable, const std::string& inWaveName,
                                       const std::string& inRebornNetID) {
  // The order is fixed by OnCommand, which reads the switch, the wave name and the reborn ID by
  // index.
  Send(WaveKey, json::array{inEnable, json::string(inWaveName), json::string(inRebornNetID)});
}

void GNetSkillCharacter::CmdEnterMotion() { Send(EnterMotionKey, ""); }

void GNetSkillCharacter::InitControlState(::CharacterControl* /*inCharacter*/) {
  if (!IsServer()) return;
  ::GNetCharacter* net = NetCharacter.get();
  // Sent at once, because SyncMoveToServer does not wait for the spacing. False leaves the update
  // without the forced mark.
  if (net && net->NetMoveCharacter) net->NetMoveCharacter->SyncMoveToServer(false);
}

void GNetSkillCharacter::RpcUseSkill(const GNET::GNetSkillUseInfo& inInfo) {
  ::CharacterControl* character = Character();
  if (!character || character->IsDead() || !character->CharacterSkillControl) return;
  // The caster's own client has played it already.
  if (IsServer()) return;
  // A player's copy is moved to the cast position when it stands more than about 1.41 units away
  // (2.0 is a squared distance, height included). Monsters and characters with a HostCharacter
  // stay where they are.
  if (!character->IsMonster && !character->HostCharacter &&
      (character->transform()->position() - inInfo.Position).sqrMagnitude() > 2.0f)
    character->transform()->SetPosition(inInfo.Position);
  ::CharacterControl* target = CharacterOf(inInfo.NetworkID);
  UseSkillInfo use = inInfo.CreateUseSkillInfo(engine::Ref<engine::Component>(target));
  // The pet's normal attack arrives as a skill of its master. The pet plays it, and the return
  // keeps the master from playing it too, even when the target, the pet object or the trigger is
  // missing.
  if (const ::CharacterData* data = character->CharacterData.get();
      data && data->EquipingPet && inInfo.SkillID == data->PetNormalAttackSkillID()) {
    const SkillStaticData* skill = SkillStaticData::GetStaticData(inInfo.SkillID);
    const SkillTriggerStaticData* trigger = skill ? skill->GetTriggerStaticData(0) : nullptr;
    if (target && character->PetControlObject && trigger)
      character->PetControlObject->ProcessPetNormalAttack(*trigger, target);
    return;
  }
  // A monster's aim is taken afresh from where both bodies stand on this client, as its copy was
  // not moved to the sent position.
  if (target && character->IsMonster) use.Direction = target->transform()->position() - character->transform()->position();
  character->CharacterSkillControl->StartProcessSkill(use);
}

void GNetSkillCharacter::RpcHP(int64_t inHP) {
  ::CharacterControl* character = Character();
  if (!character || !character->CharacterData) return;
  // Death by an HP value is turned into a blow for all the HP left, so it runs the same path as a
  // hit. With 250 HP left, Damage is 250 and PreHP, the HP after the blow, is 0. A character
  // already dead is left alone, so it does not die twice.
  if (inHP <= 0) {
    if (character->IsDead()) return;
    auto damage = std::make_shared<DamageInfo>();
    damage->Damage = character->CharacterData->NowHP();
    damage->PreHP = 0;
    RpcOnDamage(damage);
    return;
  }
  // A positive value for a dead character revives it first: animation, bad statuses, HP bar, then
  // the policy. The HP is written last, so OnRevive runs before the new value is set. A living
  // character only gets the new HP.
  if (character->IsDead()) {
    if (::CharacterAnimatorControl* animator = character->CharacterAnimatorControl()) animator->Revive();
    if (character->CharacterStatusControl) character->CharacterStatusControl->RemoveAllBadStatus();
    if (BloodControl* bar = character->BloodUI.get()) bar->gameObject()->SetActive(true);
    if (RoomBattlePolicy* policy = ::GNetCharacter::BattlePolicy(); policy && NetCharacter)
      policy->OnRevive(*NetCharacter, json::object());
  }
  character->CharacterData->DirectSetHP(inHP);
}

void GNetSkillCharacter::RpcOnDamage(std::shared_ptr<DamageInfo> inDamage) {
  ::CharacterControl* character = Character();
  if (!character || !inDamage || !character->CharacterData) return;
  DamageInfo& damage = *inDamage;
  // The hit part is found by the name of its game object, inactive children included. If several
  // parts share the name, the last one found is kept.
  if (damage.ProxyID) {
    for (CharacterControlProxy* part : character->gameObject()->GetComponentsInChildren<CharacterControlProxy>(true))
      if (part->gameObject()->name() == *damage.ProxyID) damage.SourceCharacterControlProxy = part;
  }
  ::CharacterControl* source = nullptr;
  if (damage.SourceNetID) {
    source = CharacterOf(*damage.SourceNetID);
    if (source) {
      damage.SetSourceCharacter(engine::Ref<engine::Component>(source));
      const ::CharacterControl* main = MainPlayer();
      // Marked only when the main player and a monster face each other, whichever of them strikes.
      // A hit between two players is not marked.
      if (main && ((source == main && character->IsMonster) || (character == main && source->IsMonster)))
        damage.IsDoubleHit = true;
    }
  }
  // The source has been filled in by now, but a dead character takes no further blow, so the death
  // calls below run once per death.
  if (character->IsDead()) return;
  if (character->CharacterDamageControl) {
    const ::CharacterControl* main = MainPlayer();
    character->CharacterDamageControl->ProcessDamage(inDamage, main && (source == main || character == main));
  }
  // PreHP and SHP from the message are written after ProcessDamage, so the sender's figures stand
  // whatever that call did to the HP. The death test below depends on this order.
  character->CharacterData->DirectSetHP(damage.PreHP);
  character->CharacterData->DirectSetShellValue(damage.SHP);
  RoomBattlePolicy* policy = ::GNetCharacter::BattlePolicy();
  if (policy && NetCharacter) policy->OnDamaged(*NetCharacter, damage);
  if (!character->IsDead()) return;
  if (character->CharacterDamageControl) character->CharacterDamageControl->OnDeadAfterDamage();
  // Fetched again rather than reused, because OnDamaged has run in between and the policy may no
  // longer be the same.
  policy = ::GNetCharacter::BattlePolicy();
  if (policy && NetCharacter) policy->OnCharacterDead(*NetCharacter);
}

void GNetSkillCharacter::RpcEnableWave(bool inEnable, const std::string& inWaveName,
                                       const std::string& inRebornNetID) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return;
  auto& waves = battle->WaveMap();
  auto it = waves.find(inWaveName);
  ::WaveControl* wave = it == waves.end() ? nullptr : it->second.get();
  // A wave name this stage does not know is ignored.
  if (!wave) return;
  if (!inEnable) {
    if (wave->WaveEnable) wave->StopWave();
    return;
  }
  // Set before the wave starts or revives, so that the reference is in place for either. An empty
  // or unresolved ID leaves the former one as it was.
  if (::CharacterControl* reference = inRebornNetID.empty() ? nullptr : CharacterOf(inRebornNetID))
    wave->BornPositionReference = reference->gameObject();
  // Enabling a wave that already runs revives its monsters instead of starting it a second time.
  if (wave->WaveEnable)
    wave->PrcoessReviveMonster();
  else
    wave->StartWave();
}

void GNetSkillCharacter::RpcChangeRole(const std::string& inPreviousObjectID) {
  ::CharacterControl* character = Character();
  if (!character) return;
  if (RoomControl::Instance()) {
    // The new character takes over the place and rotation of the previous one, which is hidden.
    // The comparison with itself matters: without it a character named as its own predecessor
    // would be hidden first.
    if (::CharacterControl* previous = CharacterOf(inPreviousObjectID); previous && previous != character) {
      previous->SetChangeCharacterVisible(false);
      character->transform()->SetPosition(previous->transform()->position());
      character->transform()->SetRotation(previous->transform()->rotation());
      const BattleStageControl* battle = BattleStageControl::Instance();
      // The camera moves over only if it was following the previous character, so a change of role
      // by another player does not take the view away.
      if (GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr;
          camera && camera->FocusTarget() == previous)
        camera->set_FocusTarget(character);
    }
  }
  // Shown even when no previous character was found; it then appears where it already stands.
  character->SetChangeCharacterVisible(true);
  if (RoomBattlePolicy* policy = ::GNetCharacter::BattlePolicy(); policy && NetCharacter)
    policy->OnChangeVisible(*NetCharacter);
}

void GNetSkillCharacter::RpcPetSkill() {
  ::CharacterControl* character = Character();
  if (character && character->PetControlObject) character->PetControlObject->ProcessPetSkill();
}

void GNetSkillCharacter::RpcUseHPItem() {
  ::CharacterControl* character = Character();
  if (character && character->CharacterSkillControl) character->CharacterSkillControl->ProcessUseHPItem();
}

void GNetSkillCharacter::RpcEnterMotion() {
  ::CharacterControl* character = Character();
  if (!character) return;
  // Made visible before the entrance plays, even when there is no animator.
  character->set_Visible(true);
  if (::CharacterAnimatorControl* animator = character->CharacterAnimatorControl()) animator->Enter();
}

void GNetSkillCharacter::RpcDaze(const std::string& inDazeName, bool isLoop, engine::Quaternion inRotation) {
  ::CharacterControl* character = Character();
  if (!character) return;
  character->Rotation(inRotation, false);
  if (::CharacterAnimatorControl* animator = character->CharacterAnimatorControl()) animator->Daze(inDazeName, isLoop);
}

void GNetSkillCharacter::RpcStopDaze() {
  ::CharacterControl* character = Character();
  if (!character) return;
  if (::CharacterAnimatorControl* animator = character->CharacterAnimatorControl()) animator->DazeStop();
}

void GNetSkillCharacter::OnCommand(const json::object& inCommand) {
  // What the room server alone says: stamped, it is dropped.
  const bool fromServer = IsFromServer(inCommand);
  // Runs before the owner checks because HP is taken from the server alone. RpcHP tests for a
  // bound character itself.
  if (const json::value* hp = inCommand.if_contains(HPKey); hp && fromServer)
    if (const std::optional<int64_t> value = Integer64(*hp)) RpcHP(*value);
  if (!Character()) return;
  const bool fromOwner = IsFromOwner(inCommand);
  // This loop only logs. The dropping is done by the fromOwner test in each branch below, so a key
  // added there should be listed here as well. Damage is absent from the list because other
  // players may send it.
  if (!fromOwner)
    for (std::string_view key : {UseSkillKey, WaveKey, ChangeRoleKey, StopDazeKey, EnterMotionKey, DazeKey,
                                 UsePetSkillKey, UseHPItemKey})
      if (inCommand.contains(key))
        engine::Log::Warningf("[GNetSkillCharacter] {}: \"{}\" from another than its owner is dropped",
                              NetObjectID(), key);

  // The checks run from cheap to specific: the record has to parse, the skill has to be in the
  // table, and both points have to be places. RpcUseSkill may write the position straight to the
  // transform, so it must not be called before them.
  if (const json::value* skill = inCommand.if_contains(UseSkillKey); skill && fromOwner) {
    JsonResult<GNET::GNetSkillUseInfo> read = JsonSerializer::s_JsonSerializer.Deserialize<GNET::GNetSkillUseInfo>(*skill);
    if (!read) {
      engine::Log::Errorf("[GNetSkillCharacter] {}: a bad skill use is dropped: {}", NetObjectID(),
                          read.error().ToString());
    } else if (!SkillStaticData::GetStaticData(read->SkillID)) {
      engine::Log::Errorf("[GNetSkillCharacter] {}: skill {} is not in the skill table", NetObjectID(), read->SkillID);
    } else if (!IsPlace(read->Position) || !IsPlace(read->Direction)) {
      engine::Log::Errorf("[GNetSkillCharacter] {}: a skill use off the stage is dropped", NetObjectID());
    } else {
      // Nothing of ours sends statuses with a skill use.
      read->Buffs.clear();
      RpcUseSkill(*read);
    }
  }
  // Damage is accepted from players of the room, not just the owner, since a hit on this character
  // can be reported by another client.
  if (const json::value* damage = inCommand.if_contains(DamageKey); damage && IsFromRoomPlayer(inCommand)) {
    JsonResult<DamageInfo> read = JsonSerializer::s_JsonSerializer.Deserialize<DamageInfo>(*damage);
    if (read)
      RpcOnDamage(std::make_shared<DamageInfo>(std::move(*read)));
    else
      engine::Log::Errorf("[GNetSkillCharacter] {}: a bad damage is dropped: {}", NetObjectID(),
                          read.error().ToString());
  }
  // Asked again because the skill and damage handlers ran game code that may have unbound the
  // character.
  if (!Character()) return;
  // Two entries are enough; a missing third one means no reborn reference. A switch that is not a
  // bool drops the whole entry.
  if (const json::array* wave = ArrayAt(inCommand, WaveKey); wave && fromOwner && wave->size() >= 2) {
    const bool* enable = (*wave)[0].if_bool();
    if (enable) RpcEnableWave(*enable, TextOf((*wave)[1]), wave->size() > 2 ? TextOf((*wave)[2]) : std::string());
  }
  if (const json::array* role = ArrayAt(inCommand, ChangeRoleKey); role && fromOwner && !role->empty())
    RpcChangeRole(TextOf((*role)[0]));
  // Handled before the daze, so a command holding both ends with the character dazed.
  if (inCommand.contains(StopDazeKey) && fromOwner) RpcStopDaze();
  if (inCommand.contains(EnterMotionKey) && fromOwner) RpcEnterMotion();
  if (const json::array* daze = ArrayAt(inCommand, DazeKey); daze && fromOwner && daze->size() >= 3) {
    const json::string* name = (*daze)[0].if_string();
    const bool* loop = (*daze)[1].if_bool();
    const std::optional<int64_t> yaw = Integer64((*daze)[2]);
    // All three entries have to be readable or the daze is skipped. The yaw is wrapped to 0 to
    // 359, so 360 becomes 0 and -90 becomes 270.
    if (name && loop && yaw)
      RpcDaze(std::string(*name), *loop,
              engine::Quaternion::Euler(0.0f, static_cast<float>(((*yaw % 360) + 360) % 360), 0.0f));
  }
  // A death notice from the server ends the handling here, so a pet skill or HP item in the same
  // command is not played.
  if (inCommand.contains(DeadKey) && fromServer) return;
  if (!fromOwner) return;
  // At most one of the two is played; the pet skill wins when both keys are present.
  if (inCommand.contains(UsePetSkillKey))
    RpcPetSkill();
  else if (inCommand.contains(UseHPItemKey))
    RpcUseHPItem();
}
