/*
 * Ties a networked object to a character in the battle and keeps its record, Info, in step between
 * the machines. On the owning side an Init method fills Info, links the character through
 * InitCharacterControl and sends the record from OnLocalReady. On the other side OnDeserialize
 * takes the record in and starts one task, which makes a copy of a player's hero or finds the
 * matching monster, links it and ends in OnRemoteReady. CharacterControl and building_ together
 * keep that task from being started twice. OnDestroy undoes the link in a way that depends on the
 * character type.
 */
#include "battle/characters/GNetCharacter.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/core/PathGuard.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "hero/model/CharacterData.h"
#include "hero/model/FashionStaticData.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace json = boost::json;

namespace {

// Gives null while GameControl reports that it is not initialised, so callers have to check before
// they read the account.
const AccountData* CurrentAccount() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->AccountData();
}

BattleHUDControl* Hud() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  return battle ? battle->BattleHUDControl.get() : nullptr;
}

// The first state machine among the character and its children, inactive
// ones included.
FSMAIControl* FindAI(CharacterControl& inCharacter) {
  if (FSMAIControl* own = inCharacter.FSMAIControl.get()) return own;
  return inCharacter.GetComponentInChildren<FSMAIControl>(true);
}

// A character without CharacterData does not count as gone; one whose HP is 0 or less does.
bool IsGone(const CharacterControl* inCharacter) {
  return !inCharacter || (inCharacter->CharacterData && inCharacter->CharacterData->NowHP() <= 0);
}

// Shows the character's bar with the record's name, always; makes it first
// when the character has none.
void ShowNamedBar(CharacterControl& inCharacter, const std::string& inName) {
  if (!inCharacter.BloodUI)
    if (BattleHUDControl* hud = Hud()) inCharacter.BloodUI = hud->CreateBloodUI(&inCharacter, inCharacter.BloodUIHeight);
  // The bar is still null here when there is no HUD to make one.
  BloodControl* bar = inCharacter.BloodUI.get();
  if (!bar) return;
  bar->SetName(inName);
  bar->IsAlwaysShow = true;
  bar->gameObject()->SetActive(true);
}

}  // namespace

// CharacterControl, Info and building_ are left out on purpose of the list, so a copy starts with
// their defaults, bound to no character, and keeps only the links to its partner components.
GNetCharacter::GNetCharacter(const GNetCharacter& other)
    : NetComponent(other),
      NetMoveCharacter(other.NetMoveCharacter),
      NetSkillCharacter(other.NetSkillCharacter),
      NetStatusCharacter(other.NetStatusCharacter) {}

// Worked out anew at each call from IsServer and Info.IsMonster, so the answer can change during
// the object's life. Until a record or an Init method has filled Info, IsMonster has its default.
ENetCharacterType GNetCharacter::NetCharacterType() {
  if (IsServer()) return Info.IsMonster ? ENetCharacterType::ServerMonster : ENetCharacterType::LocalPlayer;
  return Info.IsMonster ? ENetCharacterType::RemoteMonster : ENetCharacterType::RemotePlayer;
}

bool GNetCharacter::IsRemote() {
  const ENetCharacterType type = NetCharacterType();
  return type == ENetCharacterType::RemotePlayer || type == ENetCharacterType::RemoteMonster;
}

// The first data wins: a later call changes nothing. On a remote copy the data came with the
// record, so the call from InitCharacterControl leaves it alone. PetID is filled only when a pet
// is equipped.
void GNetCharacter::SetCharacterData(std::shared_ptr<::CharacterData> inData) {
  if (Info.Data) return;
  Info.Data = std::move(inData);
  if (Info.Data && Info.Data->EquipingPet) Info.PetID = Info.Data->EquipingPet->StaticID();
}

RoomBattlePolicy* GNetCharacter::BattlePolicy() {
  const RoomControl* room = RoomNetworkManager::GetRoomControl();
  return room ? room->BattlePolicy.get() : nullptr;
}

// Looked up at the first call that finds a game object, then kept in NetStatusCharacter.
GNetStatusCharacter* GNetCharacter::StatusCharacter() {
  if (!NetStatusCharacter && gameObject()) NetStatusCharacter = GetComponent<GNetStatusCharacter>();
  return NetStatusCharacter.get();
}

// Shared by local and remote characters. The net object becomes a child of the character at its
// origin, and each side gets a link to the other. The battle policy is told last, so that it meets
// an object whose links and data are in place.
void GNetCharacter::InitCharacterControl(::CharacterControl* inCharacter) {
  if (!inCharacter) return;
  CharacterControl = inCharacter;
  transform()->SetParent(inCharacter->transform(), false);
  transform()->SetLocalPosition(engine::Vector3::zero());
  transform()->SetLocalRotation(engine::Quaternion::identity());
  inCharacter->GNetCharacter = this;
  SetCharacterData(inCharacter->CharacterData);
  if (RoomNetworkManager::GetRoomControl())
    if (RoomBattlePolicy* policy = BattlePolicy()) policy->OnNewNetCharacter(*this);
}

// Info has to be filled before InitCharacterControl, which shows this object to the battle policy,
// and before OnLocalReady, which sends Info to the room.
void GNetCharacter::InitMainLocalPlayer(::CharacterControl* inCharacter) {
  if (!inCharacter) return;
  if (const AccountData* account = CurrentAccount()) {
    Info.ScoreID = account->ID();
    Info.Name = account->Info ? account->Info->Name : std::string();
  }
  if (const ::CharacterData* data = inCharacter->CharacterData.get()) {
    Info.CharID = data->StaticID;
    Info.SkinID = data->SkinID;
    Info.BBuff = data->BattleBuff;
  }
  Info.ChangeCharacterVisible = inCharacter->Visible();
  InitCharacterControl(inCharacter);
  if (inCharacter->CharacterStatusControl)
    inCharacter->CharacterStatusControl->AddStatusWithNetSync(std::make_shared<StatusData>(
        engine::Ref<engine::Component>(inCharacter), std::string(RoomBattlePolicy::StartBuff), ""));
  OnLocalReady();
}

// Takes a Ref, not a plain pointer, because the character may be gone by the time the task first
// runs. The object's name serves as the player name. The wait comes last, so whoever waits for the
// task goes on only kAIReadySeconds after the record was sent.
engine::Task GNetCharacter::InitAILocalPlayer(engine::Ref<::CharacterControl> inCharacter) {
  ::CharacterControl* character = inCharacter.get();
  if (!character) co_return;
  Info.IsAI = true;
  Info.Name = character->gameObject()->name();
  if (const ::CharacterData* data = character->CharacterData.get()) {
    Info.CharID = data->StaticID;
    Info.SkinID = data->SkinID;
  }
  Info.ChangeCharacterVisible = character->Visible();
  InitCharacterControl(character);
  ShowNamedBar(*character, Info.Name);
  OnLocalReady();
  co_yield engine::WaitForSeconds{kAIReadySeconds};
}

void GNetCharacter::InitServerMonster(::CharacterControl* inCharacter) {
  if (!inCharacter) return;
  Info.IsMonster = true;
  // The other machines look their monster up in CharacterMap by this name, so it has to match the
  // key used there.
  Info.Name = inCharacter->gameObject()->name();
  // Any camp other than the player camp counts as an enemy.
  Info.IsEnemy = inCharacter->Camp != CampEnum::PLAYER_CAMP;
  if (const ::CharacterData* data = inCharacter->CharacterData.get()) Info.CharID = data->StaticID;
  Info.ChangeCharacterVisible = inCharacter->Visible();
  Info.IsPart = static_cast<bool>(inCharacter->HostCharacter);
  InitCharacterControl(inCharacter);
  OnLocalReady();
}

// Hands control of a monster over. Gaining it restarts the AI and sends the movement state; losing
// it stops the AI here, so that the monster is not steered from two machines.
void GNetCharacter::SetToBeServerMonster(bool inIsServer) {
  if (GNET::NetworkControl* control = NetControl()) control->IsServer = inIsServer;
  if (!inIsServer) {
    StopAI(CharacterControl.get());
    return;
  }
  RestartAI();
  if (NetMoveCharacter) NetMoveCharacter->SyncMoveToServer(true);
}

// The record goes out before the movement state; it is what the other side builds its copy from.
void GNetCharacter::OnLocalReady() {
  if (RoomControl* room = RoomNetworkManager::GetRoomControl())
    if (GNET::NetworkControl* control = NetControl()) room->SerializeToServer(*control);
  if (NetSkillCharacter) NetSkillCharacter->InitControlState(CharacterControl.get());
  if (NetMoveCharacter) NetMoveCharacter->SyncMoveToServer(true);
}

// The entry under CharacterDataKey is taken out, and the rest is wrapped under CharacterInfoKey,
// the key OnDeserialize looks for.
json::object GNetCharacter::OnSerialize() {
  json::object record = JsonSerializer::s_JsonSerializer.SerializeToJson(Info);
  record.erase(NetCharacterInfo::CharacterDataKey);
  return {{CharacterInfoKey, std::move(record)}};
}

// An empty result means that the whole record is dropped and the caller keeps the Info it had.
std::optional<NetCharacterInfo> GNetCharacter::ReadRecord(const json::value& inRecord) {
  const json::object* given = inRecord.if_object();
  if (!given) {
    engine::Log::Errorf("[GNetCharacter] {}: the record is not an object; it is dropped", NetObjectID());
    return std::nullopt;
  }
  // The battle data travels under its short key (or its name); it is read
  // as another player's record, trusted for nothing.
  json::object record = *given;
  const std::string dataKey = JsonSerializer::GetKey(NetCharacterInfo::CharacterDataKey);
  std::optional<json::value> data;
  // When both keys are present, the plain name wins. Both are erased afterwards, so the general
  // deserializer never meets the battle data, which FromSyncJson reads below.
  if (const json::value* plain = record.if_contains(NetCharacterInfo::CharacterDataKey))
    data = *plain;
  else if (const json::value* keyed = record.if_contains(dataKey))
    data = *keyed;
  record.erase(NetCharacterInfo::CharacterDataKey);
  record.erase(dataKey);
  JsonResult<NetCharacterInfo> info = JsonSerializer::s_JsonSerializer.Deserialize<NetCharacterInfo>(record);
  if (!info) {
    engine::Log::Errorf("[GNetCharacter] {}: a bad record is dropped: {}", NetObjectID(), info.error().ToString());
    return std::nullopt;
  }
  // A record without battle data, or with null there, is still accepted; battle data that cannot
  // be read drops all of it.
  if (data && !data->is_null()) {
    std::optional<::CharacterData> read = ::CharacterData::FromSyncJson(json::serialize(*data));
    if (!read) return std::nullopt;
    // Raising a negative maximum to 0 keeps the clamp's bounds in order, which std::clamp
    // requires. With a maximum of 100, an HP of 150 becomes 100 and -5 becomes 0.
    const int64_t maxHP = std::max<int64_t>(0, read->Attr.MAX_HP());
    read->DirectSetHP(std::clamp<int64_t>(read->NowHP(), 0, maxHP));
    info->Data = std::make_shared<::CharacterData>(std::move(*read));
  }
  return std::move(*info);
}

void GNetCharacter::OnDeserialize(const json::object& inState) {
  const json::value* given = inState.if_contains(CharacterInfoKey);
  if (!given) return;
  std::optional<NetCharacterInfo> record = ReadRecord(*given);
  if (!record) return;
  Info = std::move(*record);
  // The skin's model replaces the one in the battle data. If its path does not normalize, the
  // error is logged, the data keeps its own model and the record still counts.
  if (!Info.SkinID.empty() && Info.Data) {
    const std::string& model = FashionStaticData::GetStaticData(Info.SkinID).Model;
    if (!model.empty()) {
      if (PathGuard::Normalize(model))
        Info.Data->SetModelName(model);
      else
        engine::Log::Errorf("[GNetCharacter] {}: skin {} names no usable model", NetObjectID(), Info.SkinID);
    }
  }
  if (::CharacterControl* character = CharacterControl.get())
    character->SetChangeCharacterVisible(Info.ChangeCharacterVisible);
  // Later records only refresh Info and the visibility once a character is bound. building_ is set
  // before the task starts, so a record that comes while the task waits does not start a second
  // one.
  if (!Info.Data || CharacterControl || building_) return;
  building_ = true;
  StartCoroutine(Info.IsMonster ? CoBindRemoteMonster() : CoCreateRemotePlayer());
}

engine::Task GNetCharacter::CoCreateRemotePlayer() {
  for (;;) {
    if (BattleStageControl::Instance() && BattlePolicy()) break;
    co_yield engine::NextFrame{};
  }
  // The character is made from the record of now; its HP is the record's,
  // not the full HP a new character starts with.
  const std::shared_ptr<::CharacterData> data = Info.Data;
  const int64_t hp = data->NowHP();
  // The outer optional tells that the callback has run, the Ref inside whether a character came of
  // it. It is shared because the callback may outlive this task.
  auto arrived = std::make_shared<std::optional<engine::Ref<::CharacterControl>>>();
  const engine::Ref<GNetCharacter> self(this);
  BattleStageControl::Instance()->CreateMainCharacterControl(
      data, NetObjectID(), nullptr, BattlePolicy()->RemotePlayerCamp(),
      [arrived, self](::CharacterControl* inCharacter) {
        // A copy whose object went meanwhile is not kept.
        if (!self && inCharacter) engine::Destroy(inCharacter->gameObject());
        *arrived = engine::Ref<::CharacterControl>(inCharacter);
      });
  engine::WaitUntil made{[arrived] { return arrived->has_value(); }};
  co_yield std::move(made);
  ::CharacterControl* character = arrived->value().get();
  if (!character) {
    engine::Log::Errorf("[GNetCharacter] {}: the copy of {}'s hero could not be made", NetObjectID(), NetID());
    // Lets the next record that carries battle data try again.
    building_ = false;
    co_return;
  }
  InitCharacterControl(character);
  ShowNamedBar(*character, Info.Name);
  character->SetChangeCharacterVisible(Info.ChangeCharacterVisible);
  // The HP read before the character was made is applied after the binding, so a hero at 40 of 100
  // shows up with 40.
  if (NetSkillCharacter) NetSkillCharacter->RpcHP(hp);
  OnRemoteReady();
  building_ = false;
}

engine::Task GNetCharacter::CoBindRemoteMonster() {
  // The monster stays when its owner leaves, to be handed over.
  if (GNET::NetworkControl* control = NetControl()) control->IsDestroyByServer = false;
  ::CharacterControl* monster = nullptr;
  // Waits without a time limit until a monster of that name is in the map and active. Info.Name is
  // read again each frame, so a newer record is followed.
  for (;;) {
    if (const BattleStageControl* battle = BattleStageControl::Instance()) {
      auto it = battle->CharacterMap.find(Info.Name);
      ::CharacterControl* found = it == battle->CharacterMap.end() ? nullptr : it->second.get();
      if (found && found->gameObject()->activeInHierarchy()) {
        monster = found;
        break;
      }
    }
    co_yield engine::NextFrame{};
  }
  // The owner steers the monster from now on, so the AI here is stopped, and the zero move keeps
  // it from carrying on with its last movement.
  StopAI(monster);
  monster->Move(engine::Vector3::zero());
  InitCharacterControl(monster);
  if (NetSkillCharacter && Info.Data) NetSkillCharacter->RpcHP(Info.Data->NowHP());
  OnRemoteReady();
  building_ = false;
}

void GNetCharacter::OnCommand(const json::object& inCommand) {
  // Revivals are the room server's alone.
  if (inCommand.contains(ReviveKey) && IsFromServer(inCommand))
    OnRevive(inCommand);
  else if (inCommand.contains(ReviveKey))
    engine::Log::Warningf("[GNetCharacter] {}: a revival stamped by a player is dropped", NetObjectID());
  else
    OnDeserialize(inCommand);
  // Called after the command has been handled, so the policy sees Info with an accepted record
  // already in it.
  if (RoomBattlePolicy* policy = BattlePolicy()) policy->OnCommand(*this, inCommand);
}

// Ignored while no character is bound; what a revival does is left to the battle policy.
void GNetCharacter::OnRevive(const json::object& inCommand) {
  if (!CharacterControl) return;
  if (RoomBattlePolicy* policy = BattlePolicy()) policy->OnRevive(*this, inCommand);
}

bool GNetCharacter::CheckReviveProcess() {
  RoomBattlePolicy* policy = BattlePolicy();
  return policy && policy->CheckReviveProcess(*this);
}

// Runs Init again with the data and camp the character already has, then shows its bar, if it has
// one.
void GNetCharacter::Revive() {
  ::CharacterControl* character = CharacterControl.get();
  if (!character) return;
  character->Init(character->CharacterData, character->Camp, true);
  if (BloodControl* bar = character->BloodUI.get()) bar->gameObject()->SetActive(true);
}

// Disables the component and stops two sets of coroutines: its own, and those held by its
// CoroutineManager. Nothing happens for a character that is null or has no HP left.
void GNetCharacter::StopAI(::CharacterControl* inCharacter) {
  if (IsGone(inCharacter)) return;
  FSMAIControl* ai = FindAI(*inCharacter);
  if (!ai) return;
  ai->set_enabled(false);
  ai->StopAllCoroutines();
  if (ai->CoroutineManager) ai->CoroutineManager->StopAllCoroutine();
}

void GNetCharacter::RestartAI() {
  ::CharacterControl* character = CharacterControl.get();
  if (IsGone(character)) return;
  FSMAIControl* ai = FindAI(*character);
  if (!ai) return;
  ai->set_enabled(true);
  // On an inactive object the AI is enabled but not started.
  if (character->gameObject()->activeInHierarchy()) ai->StartAI();
}

void GNetCharacter::OnRemoteReady() {
  if (NetMoveCharacter) NetMoveCharacter->OnRemoteCharacterReady();
  if (GNetStatusCharacter* statuses = StatusCharacter()) statuses->OnRemoteReady();
}

// Shows nothing outside a room or when the room does not know the player. The text's format gets
// the player's name first, then the count.
void GNetCharacter::ShowDeadMessage(std::string_view inKey, const std::string& inNetID, int inCount) {
  const RoomControl* room = RoomNetworkManager::GetRoomControl();
  if (!room || !room->NetPlayerInfoMap) return;
  const GNET::NetPlayerInfo* player = room->NetPlayerInfoMap->Find(inNetID);
  if (!player) return;
  FloatingUpMessage::ShowMessage(TextSource::GetFormat(inKey, player->Name, inCount), true, 0);
}

// The policy is told first, while the character is still linked.
void GNetCharacter::OnDestroy() {
  if (RoomNetworkManager::GetRoomControl())
    if (RoomBattlePolicy* policy = BattlePolicy()) policy->OnDestroyNetCharacter(*this);
  const ENetCharacterType type = NetCharacterType();
  // A local player's character outlives its net object, so only the stage's callback is cleared.
  if (type == ENetCharacterType::LocalPlayer) {
    if (BattleStageControl* battle = BattleStageControl::Instance()) battle->ChangeCharacterCallback = nullptr;
    return;
  }
  ::CharacterControl* character = CharacterControl.get();
  // Cleared only if it still points here, since another net object may have been bound to the
  // character in the meantime.
  if (character && character->GNetCharacter.get() == this) character->GNetCharacter = nullptr;
  // A monster stays in the battle and goes back to its AI on this machine, while the copy of a
  // remote player's hero is destroyed with its net object.
  if (type == ENetCharacterType::RemoteMonster)
    RestartAI();
  else if (type == ENetCharacterType::RemotePlayer && character)
    engine::Destroy(character->gameObject());
}
