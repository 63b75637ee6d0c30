/*
 * Links a networked object to a battle character and replays its owner's actions on the other
 * peers. Start picks a set-up by role: the local player adopts the stage's heroes and sends their
 * records, a remote player's heroes are built from those records, and a remote monster is found by
 * name. An action then travels from a Cmd method to its InvokeCmd on the host, which issues the
 * Rpc whose InvokeRpc runs on the peers. The InvokeRpc methods filter by role, so that a peer
 * which already acts for itself does not replay. Replays that need a character do nothing until
 * set-up has linked one.
 */
#include "online/rooms/legacy/NetCharacter.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterControlProxy.h"
#include "battle/characters/CharacterDamageControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/model/DamageInfo.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/JsonSerializer.h"
#include "net/JsonCompress.h"
#include "online/rooms/legacy/NetMoveCharacter.h"

#include <boost/json.hpp>

#include <utility>

namespace {

// For id 7 this gives "7", which becomes the player's Name and the name of the first hero; the
// second hero is "7_2".
std::string NetIdText(engine::NetworkInstanceId inNetId) { return std::to_string(inNetId); }

}  // namespace

void NetCharacter::SetCharacterData(std::shared_ptr<::CharacterData> inData) {
  m_CharacterData = std::move(inData);
  if (m_CharacterData) m_CharacterData->ResetAttribute();
}

void NetCharacter::SetSecondCharacterData(std::shared_ptr<::CharacterData> inData) {
  m_SecondCharacterData = std::move(inData);
  if (m_SecondCharacterData) m_SecondCharacterData->ResetAttribute();
}

// The order of the tests matters. The host's own player is also on the server, so ownership is
// asked first. On the host a monster is then ServerMonster and another player's companion is
// RemotePlayer; on a client, what it does not own is RemotePlayer or RemoteMonster by IsMonster.
ENetCharacterType NetCharacter::NetCharacterType() const {
  if (isLocalPlayer()) return ENetCharacterType::LocalPlayer;
  if (isServer() && IsMonster) return ENetCharacterType::ServerMonster;
  if (isServer() || !IsMonster) return ENetCharacterType::RemotePlayer;
  return ENetCharacterType::RemoteMonster;
}

// The gate of most replays: false for the local player and for the host's monsters, which are
// driven where they are.
bool NetCharacter::IsRemote() const {
  const ENetCharacterType type = NetCharacterType();
  return type == ENetCharacterType::RemotePlayer || type == ENetCharacterType::RemoteMonster;
}

void NetCharacter::InitCharacterControl(::CharacterControl* inCharacter) {
  CharacterControl = inCharacter;
  // A null character clears the link alone; the parent and the record stay as they were.
  if (!inCharacter) return;
  transform()->SetParent(inCharacter->transform(), false);
  transform()->SetLocalPosition(engine::Vector3::zero());
  transform()->SetLocalRotation(engine::Quaternion::identity());
  inCharacter->NetCharacter = this;
  // The companion takes the character's own record, since InvokeRpcChangeRole tells the active
  // hero by comparing record pointers.
  SetCharacterData(inCharacter->CharacterData);
}

std::string NetCharacter::RecordText(const ::CharacterData* inData) {
  if (!inData) return {};
  return JsonCompress::Compress(boost::json::serialize(JsonSerializer::s_JsonSerializer.SerializeToJson(*inData)));
}

std::shared_ptr<::CharacterData> NetCharacter::ReadRecord(const std::string& inText) {
  if (inText.empty()) return nullptr;
  JsonResult<::CharacterData> read =
      JsonSerializer::s_JsonSerializer.DeserializeFromString<::CharacterData>(JsonCompress::DeCompress(inText));
  if (!read) {
    engine::Log::Errorf("[NetCharacter] a character record from the network does not read ({}); dropped",
                        read.error().ToString());
    return nullptr;
  }
  return std::make_shared<::CharacterData>(std::move(*read));
}

void NetCharacter::ReadInto(const std::string& inText, bool isSecond) {
  // An empty text means that the sender has no such record. The present one stays, so a record
  // cannot be cleared this way.
  if (inText.empty()) return;
  std::shared_ptr<::CharacterData> record = ReadRecord(inText);
  if (!record) return;
  if (isSecond)
    SetSecondCharacterData(std::move(record));
  else
    SetCharacterData(std::move(record));
}

// The order of the four values must match OnDeserialize. A missing record is still written, as an
// empty text, so that the later values keep their places. The full state is written whether or not
// this is the initial one.
bool NetCharacter::OnSerialize(engine::NetworkWriter& writer, bool /*initialState*/) {
  const std::string first = RecordText(m_CharacterData.get());
  engine::Log::Infof("Size:{} {}", first.size(), first);
  writer.Write(first);
  writer.Write(RecordText(m_SecondCharacterData.get()));
  writer.Write(IsMonster);
  writer.Write(Name);
  return true;
}

void NetCharacter::OnDeserialize(engine::NetworkReader& reader, bool /*initialState*/) {
  const std::string first = reader.ReadString();
  const std::string second = reader.ReadString();
  const bool isMonster = reader.ReadBoolean();
  std::string name = reader.ReadString();
  // Everything is read before anything is applied, so a message that breaks off leaves the
  // companion unchanged.
  if (reader.failed()) {
    engine::Log::Error("[NetCharacter] the initial state does not read; dropped");
    return;
  }
  ReadInto(first, false);
  ReadInto(second, true);
  IsMonster = isMonster;
  Name = std::move(name);
}

void NetCharacter::Start() {
  NetMoveCharacter = GetComponent<::NetMoveCharacter>();
  if (::NetMoveCharacter* move = NetMoveCharacter.get()) move->NetCharacter = this;
  switch (NetCharacterType()) {
    case ENetCharacterType::LocalPlayer:
      // Set before the set-up begins, so the wave-off hook finds the companion while the coroutine
      // is still waiting for the stage.
      MainCharacter = this;
      StartCoroutine(CoLocalSetUp());
      break;
    case ENetCharacterType::RemotePlayer:
      // Without a record there is nothing to build from; InvokeRpcSetCharacterData starts the
      // set-up when one arrives. The other two tests keep Start from building heroes that are
      // already made or under way.
      if (m_CharacterData && !CharacterControl && !m_IsSettingUp) StartRemotePlayerSetUp();
      break;
    case ENetCharacterType::RemoteMonster:
      StartCoroutine(CoRemoteMonsterSetUp());
      break;
    case ENetCharacterType::ServerMonster:
      if (::NetMoveCharacter* move = NetMoveCharacter.get()) move->SyncMoveToServer();
      break;
  }
}

engine::Task NetCharacter::CoLocalSetUp() {
  // The companion can start before the stage has made its main hero, so both are awaited, one
  // frame at a time.
  while (!BattleStageControl::Instance() || !BattleStageControl::Instance()->MainPlayerControl)
    co_yield engine::WaitForEndOfFrame{};
  BattleStageControl* battle = BattleStageControl::Instance();
  InitCharacterControl(battle->MainPlayerControl.get());
  // The helper is optional. Without one the second record stays as it is, and a null record
  // travels as an empty text.
  if (::CharacterControl* second = battle->HelperControl.get()) {
    SecondCharacterControl = second;
    second->NetCharacter = this;
    SetSecondCharacterData(second->CharacterData);
  }
  SetName(NetIdText(netId()));
  // Sent after both heroes are linked, because the texts are taken from the records that linking
  // has just set.
  CmdSetCharacterData(RecordText(m_CharacterData.get()), RecordText(m_SecondCharacterData.get()));
  if (::NetMoveCharacter* move = NetMoveCharacter.get()) move->SyncMoveToServer();
}

void NetCharacter::StartRemotePlayerSetUp() {
  // Raised before the coroutine starts: a run that finished within the call would otherwise have
  // its cleared flag raised again.
  m_IsSettingUp = true;
  // A copy that runs no frames starts nothing (logged).
  if (StartCoroutine(CoRemotePlayerSetUp()).expired()) m_IsSettingUp = false;
}

engine::Task NetCharacter::CoRemotePlayerSetUp() {
  while (!BattleStageControl::Instance()) co_yield engine::WaitForEndOfFrame{};
  const std::string name = NetIdText(netId());
  // Shared by the coroutine and the creation callback, so an answer that comes after the coroutine
  // has gone still has somewhere to write. The separate flag tells "no answer yet" from "answered
  // with no character", which would otherwise be waited on for ever.
  struct Made {
    bool answered = false;
    engine::Ref<::CharacterControl> character;
  };
  auto first = std::make_shared<Made>();
  BattleStageControl::Instance()->CreateMainCharacterControl(m_CharacterData, name, nullptr, CampEnum::PLAYER_CAMP,
                                                             [first](::CharacterControl* inCharacter) {
                                                               first->answered = true;
                                                               first->character = inCharacter;
                                                             });
  while (!first->answered) co_yield engine::WaitForEndOfFrame{};
  if (!first->character) {
    engine::Log::Errorf("[NetCharacter] the hero of player {} could not be made", name);
    // Lowered on failure too, so that the flag does not block a later attempt.
    m_IsSettingUp = false;
    co_return;
  }
  InitCharacterControl(first->character.get());
  // Fetched again because frames have passed since the request and the stage may have gone.
  // Without a stage the health display and the second hero are skipped.
  BattleStageControl* battle = BattleStageControl::Instance();
  if (::BattleHUDControl* hud = battle ? battle->BattleHUDControl.get() : nullptr)
    first->character->BloodUI = hud->CreateBloodUI(first->character.get(), first->character->BloodUIHeight);

  // The second hero is asked for only after the first has answered. If it cannot be made, the
  // player goes on with the first alone, and InvokeRpcChangeRole then ignores changes.
  if (m_SecondCharacterData && battle) {
    auto second = std::make_shared<Made>();
    battle->CreateMainCharacterControl(m_SecondCharacterData, name + "_2", nullptr, CampEnum::PLAYER_CAMP,
                                       [second](::CharacterControl* inCharacter) {
                                         second->answered = true;
                                         second->character = inCharacter;
                                       });
    while (!second->answered) co_yield engine::WaitForEndOfFrame{};
    if (::CharacterControl* made = second->character.get()) {
      SecondCharacterControl = made;
      made->NetCharacter = this;
      battle = BattleStageControl::Instance();
      if (::BattleHUDControl* hud = battle ? battle->BattleHUDControl.get() : nullptr)
        made->BloodUI = hud->CreateBloodUI(made, made->BloodUIHeight);
      // Kept hidden until a hero change swaps it in.
      made->set_Visible(false);
    } else {
      engine::Log::Errorf("[NetCharacter] the second hero of player {} could not be made", name);
    }
  }
  m_IsSettingUp = false;
  // Movement is told last, when the first hero is linked and the second has been dealt with.
  if (::NetMoveCharacter* move = NetMoveCharacter.get()) move->OnRemoteCharacterReady();
}

engine::Task NetCharacter::CoRemoteMonsterSetUp() {
  for (;;) {
    if (BattleStageControl* battle = BattleStageControl::Instance()) {
      // Looked up anew each frame, since the companion may arrive before its monster. The name is
      // read each time too, so one that is synchronised late still leads to the monster.
      const auto found = battle->CharacterMap.find(Name);
      if (found != battle->CharacterMap.end() && found->second) {
        ::CharacterControl* monster = found->second.get();
        ::FSMAIControl* ai = monster->FSMAIControl ? monster->FSMAIControl.get()
                                                   : monster->GetComponentInChildren<::FSMAIControl>(true);
        if (ai) {
          // The host steers this monster, so the local AI is switched off and its running routines
          // are stopped as well. OnDestroy reverses this if the host leaves.
          ai->set_enabled(false);
          ai->StopAllCoroutines();
          ai->CoroutineManager->StopAllCoroutine();
        }
        InitCharacterControl(monster);
        if (::NetMoveCharacter* move = NetMoveCharacter.get()) move->OnRemoteCharacterReady();
        co_return;
      }
    }
    co_yield engine::WaitForEndOfFrame{};
  }
}

void NetCharacter::OnDestroy() {
  switch (NetCharacterType()) {
    case ENetCharacterType::LocalPlayer:
      if (BattleStageControl* battle = BattleStageControl::Instance()) battle->ChangeCharacterCallback = nullptr;
      break;
    case ENetCharacterType::ServerMonster:
      break;
    case ENetCharacterType::RemoteMonster:
      if (::CharacterControl* monster = CharacterControl.get(); monster && !monster->IsDestroying() && !monster->IsDead()) {
        // The host is gone while the monster fights on: this client runs it.
        if (::FSMAIControl* ai = monster->GetComponentInChildren<::FSMAIControl>(true)) {
          ai->set_enabled(true);
          // The AI component is enabled either way, but started only on a monster that is active
          // in the scene.
          if (monster->gameObject()->activeInHierarchy()) ai->StartAI();
        }
      }
      break;
    case ENetCharacterType::RemotePlayer:
      // These heroes were made by CoRemotePlayerSetUp for this companion, so they go with it. The
      // local player's heroes belong to the stage and are left alone.
      for (::CharacterControl* hero : {CharacterControl.get(), SecondCharacterControl.get()})
        if (hero) engine::Destroy(hero->gameObject());
      break;
  }
  // The comparison keeps the end of another player's companion from clearing the local one.
  if (MainCharacter.get() == this) MainCharacter = nullptr;
}

// The Cmd methods only send. CmdUseSkill, for example, leads to InvokeCmdUseSkill on the host,
// then RpcUseSkill, then InvokeRpcUseSkill on the peers; a new action needs all four steps.
void NetCharacter::CmdSetCharacterData(const std::string& inFirst, const std::string& inSecond) {
  SendCommand(&NetCharacter::InvokeCmdSetCharacterData, inFirst, inSecond);
}
void NetCharacter::CmdUseSkill(const NetSkillUseInfo& inInfo) { SendCommand(&NetCharacter::InvokeCmdUseSkill, inInfo); }
void NetCharacter::CmdDamage(engine::NetworkInstanceId inTarget, const std::string& inDamage) {
  SendCommand(&NetCharacter::InvokeCmdDamage, inTarget, inDamage);
}
void NetCharacter::CmdChangeRole(bool isFirst, int32_t inHP) {
  SendCommand(&NetCharacter::InvokeCmdChangeRole, isFirst, inHP);
}
void NetCharacter::CmdEnableWave(bool isEnable, const std::string& inWaveName, engine::NetworkInstanceId inReference) {
  SendCommand(&NetCharacter::InvokeCmdEnableWave, isEnable, inWaveName, inReference);
}
void NetCharacter::CmdEnterMotion() { SendCommand(&NetCharacter::InvokeCmdEnterMotion); }
void NetCharacter::CmdDaze(const std::string& inMotionName, bool isLoop, engine::Quaternion inRotation) {
  SendCommand(&NetCharacter::InvokeCmdDaze, inMotionName, isLoop, inRotation);
}
void NetCharacter::CmdStopDaze() { SendCommand(&NetCharacter::InvokeCmdStopDaze); }

void NetCharacter::RpcSetCharacterData(const std::string& inFirst, const std::string& inSecond) {
  SendRpc(&NetCharacter::InvokeRpcSetCharacterData, inFirst, inSecond);
}
void NetCharacter::RpcUseSkill(const NetSkillUseInfo& inInfo) { SendRpc(&NetCharacter::InvokeRpcUseSkill, inInfo); }
void NetCharacter::RpcOnDamage(engine::NetworkInstanceId inSource, const std::string& inDamage) {
  SendRpc(&NetCharacter::InvokeRpcOnDamage, inSource, inDamage);
}
void NetCharacter::RpcChangeRole(bool isFirst, int32_t inHP) { SendRpc(&NetCharacter::InvokeRpcChangeRole, isFirst, inHP); }
void NetCharacter::RpcEnableWave(bool isEnable, const std::string& inWaveName, engine::NetworkInstanceId inReference) {
  SendRpc(&NetCharacter::InvokeRpcEnableWave, isEnable, inWaveName, inReference);
}
void NetCharacter::RpcEnterMotion() { SendRpc(&NetCharacter::InvokeRpcEnterMotion); }
void NetCharacter::RpcDaze(const std::string& inMotionName, bool isLoop, engine::Quaternion inRotation) {
  SendRpc(&NetCharacter::InvokeRpcDaze, inMotionName, isLoop, inRotation);
}
void NetCharacter::RpcStopDaze() { SendRpc(&NetCharacter::InvokeRpcStopDaze); }

// The host keeps the records as well as relaying them, so OnSerialize can give them to a player
// who joins later. The texts go on exactly as received, and each peer does its own checked read.
void NetCharacter::InvokeCmdSetCharacterData(const std::string& inFirst, const std::string& inSecond) {
  ReadInto(inFirst, false);
  RpcSetCharacterData(inFirst, inSecond);
  ReadInto(inSecond, true);
}
void NetCharacter::InvokeCmdUseSkill(const NetSkillUseInfo& inInfo) { RpcUseSkill(inInfo); }
// The message changes companions here. If player 5 hits monster 9, this runs on 5's companion, and
// the call goes out from 9's with 5 as its source. A target that is not found, or has no
// NetCharacter, drops the damage.
void NetCharacter::InvokeCmdDamage(engine::NetworkInstanceId inTarget, const std::string& inDamage) {
  const engine::NetworkIdentity* found = FindLocalObject(inTarget);
  if (NetCharacter* target = found ? found->GetComponent<NetCharacter>() : nullptr) target->RpcOnDamage(netId(), inDamage);
}
void NetCharacter::InvokeCmdChangeRole(bool isFirst, int32_t inHP) { RpcChangeRole(isFirst, inHP); }
void NetCharacter::InvokeCmdEnableWave(bool isEnable, const std::string& inWaveName,
                                       engine::NetworkInstanceId inReference) {
  RpcEnableWave(isEnable, inWaveName, inReference);
}
void NetCharacter::InvokeCmdEnterMotion() { RpcEnterMotion(); }
void NetCharacter::InvokeCmdDaze(const std::string& inMotionName, bool isLoop, engine::Quaternion inRotation) {
  RpcDaze(inMotionName, isLoop, inRotation);
}
void NetCharacter::InvokeCmdStopDaze() { RpcStopDaze(); }

void NetCharacter::InvokeRpcSetCharacterData(const std::string& inFirst, const std::string& inSecond) {
  // The owner took its records from its own heroes and must not replace them. On the host another
  // player's companion counts as remote, so that player's heroes are built there too.
  if (!IsRemote()) return;
  ReadInto(inFirst, false);
  ReadInto(inSecond, true);
  if (!m_CharacterData) return;
  StartRemotePlayerSetUp();
}

void NetCharacter::InvokeRpcUseSkill(const NetSkillUseInfo& inInfo) {
  ::CharacterControl* character = CharacterControl.get();
  if (!IsRemote() || !character) return;
  // The character is moved first, so that the skill starts from the place the message gives.
  character->transform()->SetPosition(inInfo.Position);
  ::CharacterSkillControl* skills = character->CharacterSkillControl.get();
  if (skills && skills->CharacterControl) skills->StartProcessSkill(inInfo.CreateUseSkillInfo(*this));
}

void NetCharacter::InvokeRpcOnDamage(engine::NetworkInstanceId inSource, const std::string& inDamage) {
  if (isLocalPlayer()) return;
  // The peer whose own player dealt the damage skips it. When player 5 hits monster 9, the peer of
  // player 5 stops here and the others go on to apply it.
  if (const NetCharacter* own = MainCharacter.get(); own && own->netId() == inSource) return;
  ::CharacterControl* character = CharacterControl.get();
  if (!character || !character->CharacterDamageControl) return;
  JsonResult<DamageInfo> read = JsonSerializer::s_JsonSerializer.DeserializeFromString<DamageInfo>(inDamage);
  if (!read) {
    engine::Log::Errorf("[NetCharacter] a damage record from the network does not read ({}); dropped",
                        read.error().ToString());
    return;
  }
  auto damage = std::make_shared<DamageInfo>(std::move(*read));
  // The message names the part that was hit, and the matching object is looked up on this peer's
  // character, inactive parts included. If none matches, the damage goes on without a part set
  // here.
  if (damage->ProxyID && !damage->ProxyID->empty()) {
    for (CharacterControlProxy* part : character->gameObject()->GetComponentsInChildren<CharacterControlProxy>(true))
      if (part->gameObject()->name() == *damage->ProxyID) damage->SourceCharacterControlProxy = part;
  }
  character->CharacterDamageControl->ProcessDamage(std::move(damage), true);
}

void NetCharacter::InvokeRpcChangeRole(bool isFirst, int32_t inHP) {
  // With the first hero active, isFirst false selects the second record and the swap goes ahead;
  // isFirst true selects the record already in use, so a repeated change does nothing.
  const std::shared_ptr<::CharacterData>& wanted = isFirst ? m_CharacterData : m_SecondCharacterData;
  ::CharacterControl* current = CharacterControl.get();
  // A change to a hero this player does not have changes nothing either.
  if (!current || !wanted || current->CharacterData == wanted || !SecondCharacterControl) return;
  ::CharacterControl* next = SecondCharacterControl.get();
  SecondCharacterControl = current;
  CharacterControl = next;
  // The health is set before the return below, so it also reaches the record when the stage
  // already shows this hero.
  if (next->CharacterData) next->CharacterData->DirectSetHP(inHP);
  const BattleStageControl* battle = BattleStageControl::Instance();
  // Here the stage has already made this hero the main one, so the links and the health are
  // enough. Other peers must show the change themselves.
  if (battle && battle->MainPlayerControl.get() == next) return;
  next->SetChangeCharacterVisible(true);
  current->SetChangeCharacterVisible(false);
  // The incoming hero takes the place and facing of the outgoing one, so the player does not jump
  // to where the hidden hero was left.
  next->transform()->SetPosition(current->transform()->position());
  next->transform()->SetRotation(current->transform()->rotation());
  if (next->CharacterSkillControl) next->CharacterSkillControl->StartChangeSkill();
  // The companion moves under the hero now in play, as InitCharacterControl did for the first.
  transform()->SetParent(next->transform(), false);
  transform()->SetLocalPosition(engine::Vector3::zero());
  transform()->SetLocalRotation(engine::Quaternion::identity());
}

void NetCharacter::InvokeRpcEnableWave(bool isEnable, const std::string& inWaveName,
                                       engine::NetworkInstanceId inReference) {
  // The host is left out: this replay brings the clients' waves into line with it.
  if (isServer()) return;
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return;
  auto& waves = battle->WaveMap();
  const auto found = waves.find(inWaveName);
  ::WaveControl* wave = found != waves.end() ? found->second.get() : nullptr;
  if (!wave) return;
  if (!isEnable) {
    if (wave->WaveEnable) wave->StopWave();
    return;
  }
  // An id of 0 means no reference. If there is none, or it leads to no linked character, the wave
  // keeps the reference it had.
  const engine::NetworkIdentity* reference = inReference != 0 ? FindLocalObject(inReference) : nullptr;
  if (const NetCharacter* marker = reference ? reference->GetComponent<NetCharacter>() : nullptr)
    if (marker->CharacterControl) wave->BornPositionReference = marker->CharacterControl->gameObject();
  // A wave that is already running revives its monsters instead of being started a second time.
  if (wave->WaveEnable)
    wave->PrcoessReviveMonster();
  else
    wave->StartWave();
}

void NetCharacter::InvokeRpcEnterMotion() {
  ::CharacterControl* character = CharacterControl.get();
  // Unlike the skill and daze replays, this one leaves out only the host, so a client's own player
  // replays its entrance too.
  if (isServer() || !character) return;
  character->set_Visible(true);
  if (::CharacterAnimatorControl* animator = character->CharacterAnimatorControl()) animator->Enter();
}

void NetCharacter::InvokeRpcDaze(const std::string& inMotionName, bool isLoop, engine::Quaternion inRotation) {
  ::CharacterControl* character = CharacterControl.get();
  // The owner is left out, so only copies of the character on other peers are turned and dazed.
  if (!IsRemote() || !character) return;
  character->Rotation(inRotation, false);
  if (::CharacterAnimatorControl* animator = character->CharacterAnimatorControl()) animator->Daze(inMotionName, isLoop);
}

void NetCharacter::InvokeRpcStopDaze() {
  ::CharacterControl* character = CharacterControl.get();
  if (!IsRemote() || !character) return;
  if (::CharacterAnimatorControl* animator = character->CharacterAnimatorControl()) animator->DazeStop();
}
