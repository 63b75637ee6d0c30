/*
 * Carries a room battle between the connection and the battle scene. Own objects come from Spawn
 * and remote ones from spawn messages; both land in NetworkControlMap, through which component
 * packages find their target by object id and component index. OnLevelInit has to choose
 * BattlePolicy before incoming messages have any effect. Dispatch first does what the synchroniser
 * itself must do with a message and then hands it to the policy, unless it was dropped or named
 * the room master. Callbacks given to the battle scene that use this object check life_ first,
 * because they can outlast it.
 */
#include "online/rooms/sync/RoomControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/HelpersControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/ExceptionHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "hero/model/RoleData.h"
#include "net/ConnectionUI.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/screens/pvp/KingBattlePanel.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace json = boost::json;

namespace {

// A missing key and a value of another kind both give none. An empty text is still a value, so a
// caller that cannot use one has to test for it.
std::optional<std::string> TextAt(const json::object& inData, std::string_view inKey) {
  const json::value* value = inData.if_contains(inKey);
  const json::string* text = value ? value->if_string() : nullptr;
  if (!text) return std::nullopt;
  return std::string(*text);
}

// A whole number, or none.
std::optional<std::int64_t> IntegerAt(const json::object& inData, std::string_view inKey) {
  const json::value* value = inData.if_contains(inKey);
  if (!value) return std::nullopt;
  if (value->is_int64()) return value->get_int64();
  // A number held as unsigned counts while it fits, so an unsigned 5 gives 5. A floating-point
  // value such as 2.0 gives none.
  if (value->is_uint64() && value->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX))
    return static_cast<std::int64_t>(value->get_uint64());
  return std::nullopt;
}

RoomNetworkManager* Manager() { return RoomNetworkManager::Instance(); }

}  // namespace

RoomControl::RoomControl(GNET::LobbyControl& inLobbyControl)
    : RoomInfo(inLobbyControl.RoomInfo.value_or(GNET::RoomInfo{})),
      NetPlayerInfoMap(inLobbyControl.NetPlayerInfoMap),
      AIAccountDataMap(inLobbyControl.AIAccountDataMap),
      Connection(inLobbyControl.Connection) {
  // From here on the connection delivers to this object instead of its former context. A lobby
  // without a room leaves RoomInfo at its defaults.
  s_Instance = this;
  if (Connection) Connection->SetContext(this);
}

RoomControl::~RoomControl() {
  // A successor may be constructed before this one goes, as when the manager's pointer is assigned
  // a new room. It has then already taken Instance and the connection's context, so each is
  // cleared only if it still names this object.
  if (s_Instance == this) s_Instance = nullptr;
  if (Connection && Connection->Context() == this) Connection->SetContext(nullptr);
}

std::string RoomControl::NetID() {
  const RoomNetworkManager* manager = Manager();
  return manager ? manager->NetID : std::string();
}

GNetCharacter* RoomControl::GetCharacterByObjectID(std::string_view inObjectID) {
  if (inObjectID.empty()) return nullptr;
  ::RoomControl* room = RoomNetworkManager::GetRoomControl();
  if (!room) return nullptr;
  auto it = room->NetworkControlMap.find(inObjectID);
  // An entry can outlast its object; an emptied reference is treated like an unknown id.
  GNET::NetworkControl* object = it == room->NetworkControlMap.end() ? nullptr : it->second.get();
  if (!object) {
    engine::Log::Error("Character not found" + std::string(inObjectID));
    return nullptr;
  }
  GNetCharacter* character = object->GetComponent<GNetCharacter>();
  if (!character) engine::Log::Error("NetCharacter not found");
  return character;
}

void RoomControl::Send(json::object inData) {
  if (Connection) Connection->Send(inData);
}

void RoomControl::OnLevelInit() {
  // life_ expires together with this object, so a failed lock means that the captured this must
  // not be touched.
  const std::weak_ptr<int> alive = life_;
  if (BattleStageControl* battle = BattleStageControl::Instance()) {
    battle->MonsterBornCallback = [this, alive](::CharacterControl* inMonster) {
      if (alive.lock()) OnMonsterBorn(inMonster);
    };
  }
  const ::SceneStaticData* scene = RoomInfo.SceneStaticData();
  // Two cases are told apart here: a null maker means the scene is of no room kind, while a maker
  // pointing at an empty function means the kind is known but nothing is installed for it. Either
  // way BattlePolicy ends up empty.
  const std::function<std::shared_ptr<RoomBattlePolicy>(RoomControl&)>* maker = nullptr;
  std::string_view kind;
  if (scene && scene->IsKingPVP()) {
    maker = &Policies.PVPBattlePolicy;
    kind = "King";
  } else if (scene && scene->IsPVE()) {
    maker = &Policies.PVEBattlePolicy;
    kind = "co-op";
  } else if (scene && scene->IsPVP1V1()) {
    maker = &Policies.PVP1V1BattlePolicy;
    kind = "one-against-one";
  }
  if (!maker) {
    engine::Log::Warningf("[RoomControl] scene {} is of no room kind; the room's messages are dropped", RoomInfo.SceneID);
    BattlePolicy.reset();
    return;
  }
  if (!*maker) {
    engine::Log::Warningf("[RoomControl] no {} policy; the room's messages are dropped", kind);
    BattlePolicy.reset();
    return;
  }
  try {
    std::shared_ptr<RoomBattlePolicy> made = (*maker)(*this);
    // During the making BattlePolicy may have pointed at the policy without owning it; this
    // replaces that with the owning pointer.
    BattlePolicy = std::move(made);
  } catch (const std::exception& ex) {
    // The policy may have bound itself before it failed.
    BattlePolicy.reset();
    engine::Log::Errorf("[RoomControl] the {} policy failed: {}", kind, ExceptionHelper::GetNestExceptionStack(ex));
  }
}

void RoomControl::OnDestroy() {
  MonsterList.clear();
  // Without a net id the owner does not matter: own and remote objects go alike, except those with
  // IsDestroyByServer cleared.
  RemoveNetIDObjects(std::nullopt);
  if (BattleStageControl* battle = BattleStageControl::Instance()) battle->MonsterBornCallback = nullptr;
  if (s_Instance == this) s_Instance = nullptr;
}

// The net id in front keeps the ids of different clients apart, and the counter keeps this
// client's own apart: for U9 the first two are "U9_1" and "U9_2".
std::string RoomControl::GetNewID() { return NetID() + "_" + std::to_string(++NetGenID); }

GNET::NetworkControl* RoomControl::Spawn(const GNET::NetworkControl* inPrefab) {
  RoomNetworkManager* manager = Manager();
  if (!manager || !inPrefab) return nullptr;
  const auto& prefabs = manager->GameObjectPrefabs;
  // The pointer itself is compared, so an equal copy of a template is refused as well.
  if (std::none_of(prefabs.begin(), prefabs.end(), [inPrefab](const auto& known) { return known.get() == inPrefab; }))
    return nullptr;
  GNET::NetworkControl* object = FileSystem::InstantiateObject<GNET::NetworkControl>(inPrefab);
  if (!object) return nullptr;
  object->NetObjectID = GetNewID();
  object->NetID = NetID();
  object->Init();
  // The id must be set before this, as it is the map's key. Spawn sends nothing; the room learns
  // of the object through SerializeToServer.
  NetworkControlMap[object->NetObjectID] = object;
  object->IsServer = true;
  return object;
}

namespace {

// The networked character is the template at index 0. SerializeToServer writes that same 0 into
// its message, so the order of the templates and that number have to change together, and alike on
// all clients.
const GNET::NetworkControl* CharacterPrefab() {
  const RoomNetworkManager* manager = RoomNetworkManager::Instance();
  if (!manager || manager->GameObjectPrefabs.empty()) return nullptr;
  return manager->GameObjectPrefabs.front().get();
}

}  // namespace

void RoomControl::SerializeToServer(GNET::NetworkControl& inObject) {
  engine::Log::Info("spawn ID:" + inObject.NetObjectID);
  json::object message{{SpawnIDKey, inObject.NetObjectID}, {NetObjIndexKey, 0}, {NetIDKey, NetID()}};
  json::array states;
  // A component that has gone still fills its place with an empty object, because the receiver
  // matches states to components by position. With the middle one of three gone, the array is
  // first state, {}, third state.
  for (const engine::Ref<GNET::NetComponent>& component : inObject.NetComponents)
    states.emplace_back(component ? component->OnSerialize() : json::object());
  if (!states.empty()) message[SerializeKey] = std::move(states);
  Send(std::move(message));
}

GNET::NetworkControl* RoomControl::InitPlayerCharacter(::CharacterControl* inCharacter) {
  if (!inCharacter) return nullptr;
  GNET::NetworkControl* object = Spawn(CharacterPrefab());
  GNetCharacter* net = object ? object->GetComponent<GNetCharacter>() : nullptr;
  if (!net) {
    engine::Log::Error("[RoomControl] the networked character template has no GNetCharacter");
    return object;
  }
  net->InitMainLocalPlayer(inCharacter);
  return object;
}

void RoomControl::StartProcessNetMainPlayer() {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (battle) {
    // The current hero is made networked before the stand-by hero and the helpers, so it takes the
    // lowest object number of them.
    InitPlayerCharacter(battle->MainPlayerControl.get());
    if (::CharacterControl* standBy = battle->HelperControl.get()) InitPlayerCharacter(standBy);
    if (HelpersControl* helpers = battle->HelpersControl.get()) {
      // Set-up may change the list; the helpers of now are made networked.
      const std::vector<engine::Ref<::CharacterControl>> allies = helpers->Helpers;
      for (const engine::Ref<::CharacterControl>& ally : allies)
        if (ally) InitPlayerCharacter(ally.get());
    }
    // The callback captures nothing and so does not depend on this synchroniser. The switch is
    // sent by the new hero, with the old one as its argument; a hero without networked skills
    // sends nothing.
    battle->ChangeCharacterCallback = [](::CharacterControl* inOld, ::CharacterControl* inNew) {
      GNetCharacter* net = inNew ? inNew->GNetCharacter.get() : nullptr;
      if (net && net->NetSkillCharacter) net->NetSkillCharacter->CmdChangeRole(inOld);
    };
  }
  // Announced after the heroes have been set up, and also when there is no battle scene.
  Send({{NewConnectionNetIDKey, NetID()}});
}

void RoomControl::AICreated(const std::shared_ptr<AICreation>& inCreation) {
  // Called once for each hero, made or failed. With accounts of two heroes and one hero, waiting
  // starts at 3 and the third call runs the action.
  if (--inCreation->waiting != 0 || !inCreation->action) return;
  // The action is taken out before it runs, so nothing it sets off can start it a second time
  // through the same creation.
  std::function<void()> action = std::move(inCreation->action);
  inCreation->action = nullptr;
  action();
}

void RoomControl::PrcoessAIPlayers(std::function<void()> inAction) {
  // run refers to inAction itself, so it may be used only before the action is moved into the
  // creation.
  auto run = [&inAction] {
    if (inAction) inAction();
  };
  if (!AIAccountDataMap || AIAccountDataMap->empty()) return run();
  // The ids are gathered first because erasing inside the loop would disturb the iteration. After
  // this step every kept account has a player record, which the unchecked Find calls below rely
  // on.
  std::vector<std::string> unlisted;
  for (const auto& [id, account] : *AIAccountDataMap)
    if (!NetPlayerInfoMap || !NetPlayerInfoMap->Contains(id)) unlisted.push_back(id);
  for (const std::string& id : unlisted) {
    engine::Log::Warningf("[RoomControl] AI account {} has no player record in the room; it is dropped", id);
    AIAccountDataMap->Erase(id);
  }
  if (AIAccountDataMap->empty()) return run();

  // Every hero the kept accounts list is waited for, made or failed; the
  // action then runs once.
  auto creation = std::make_shared<AICreation>();
  // The whole sum is made before the first hero is asked for. Counting up along the way could
  // reach zero after an early hero and run the action too soon.
  for (const auto& [id, account] : *AIAccountDataMap)
    creation->waiting += static_cast<int>(NetPlayerInfoMap->Find(id)->RoleIDs.size());
  if (creation->waiting == 0) return run();
  creation->action = std::move(inAction);
  // The map may change while heroes are made; the accounts of now are used.
  std::vector<std::pair<std::string, std::vector<std::string>>> heroes;
  for (const auto& [id, account] : *AIAccountDataMap) heroes.emplace_back(id, NetPlayerInfoMap->Find(id)->RoleIDs);
  for (const auto& [accountID, roles] : heroes) {
    for (const std::string& roleID : roles) {
      ::AccountData* account = AIAccountDataMap->Find(accountID);
      // The account is looked up again for each hero, as it may have left the map since the list
      // was copied; that then counts as a failed hero.
      RoleData* role = account ? account->GetRoleDataByID(roleID) : nullptr;
      std::shared_ptr<CharacterData> data = role ? role->CreateCharacterData(*account) : nullptr;
      if (!data) {
        engine::Log::Warningf("[RoomControl] AI account {} has no hero {}", accountID, roleID);
        // A failure has to be counted too, otherwise waiting would never reach zero and the action
        // would never run.
        AICreated(creation);
        continue;
      }
      CreateAIPlayer(std::move(data), account->Info ? account->Info->Name : std::string(), accountID, creation);
    }
  }
  // Every hero has been asked for or given up by now, but callbacks may still be outstanding.
  engine::Log::Info("AI Init OK");
}

void RoomControl::CreateAIPlayer(std::shared_ptr<CharacterData> inData, const std::string& inName,
                                 const std::string& inAccountID, const std::shared_ptr<AICreation>& inCreation) {
  BattleStageControl* battle = BattleStageControl::Instance();
  // The policy is needed for the camp the hero joins. Without it or the battle scene the hero is
  // counted as failed.
  if (!battle || !BattlePolicy) {
    AICreated(inCreation);
    return;
  }
  const std::weak_ptr<int> alive = life_;
  battle->CreateMainCharacterControl(
      std::move(inData), inName, nullptr, BattlePolicy->RemotePlayerCamp(),
      [this, alive, inAccountID, inCreation](::CharacterControl* inCharacter) {
        // The action is the policy's, which went with its room.
        if (!alive.lock()) return;
        // A null character means the creation failed; it skips the networking but still reaches
        // the countdown below.
        if (inCharacter) {
          GNET::NetworkControl* object = Spawn(CharacterPrefab());
          GNetCharacter* net = object ? object->GetComponent<GNetCharacter>() : nullptr;
          if (net) {
            net->Info.ScoreID = inAccountID;
            AIPlayers.emplace_back(net);
            // The countdown does not wait for this coroutine to end, so the action may run while a
            // hero's networked set-up is still going on.
            net->StartCoroutine(net->InitAILocalPlayer(inCharacter));
          }
        }
        AICreated(inCreation);
      });
}

// The order is that of the map's text keys, not of spawning: "U2_10" comes before "U2_2".
std::vector<GNetCharacter*> RoomControl::GetAllCharacters() {
  std::vector<GNetCharacter*> characters;
  for (const auto& [id, object] : NetworkControlMap)
    if (object)
      if (GNetCharacter* character = object->GetComponent<GNetCharacter>()) characters.push_back(character);
  return characters;
}

void RoomControl::StopAllAI() {
  if (!IsRoomMaster) return;
  for (const engine::Ref<GNetCharacter>& player : AIPlayers) {
    ::CharacterControl* character = player ? player->CharacterControl.get() : nullptr;
    if (!character) continue;
    // Only the state machine component goes; the character itself stays in the scene.
    if (::FSMAIControl* ai = character->GetComponent<::FSMAIControl>()) engine::Destroy(ai);
  }
}

void RoomControl::SetRoomMaster(bool isMaster) {
  engine::Log::Info("SetRoomMaster");
  IsRoomMaster = isMaster;
  // The local copy keeps the policy alive through the call, even if the call makes BattlePolicy
  // let go of it.
  if (std::shared_ptr<RoomBattlePolicy> policy = BattlePolicy) policy->OnSetRoomMaster(isMaster);
}

void RoomControl::OnGameOver() { Send({{GameOverKey, 1}}); }

void RoomControl::SendBattleMessage(int inIndex) {
  // Net ids are account ids in the room protocol.
  Send({{BattleMessageKey, inIndex}, {BattleMessageNetIDKey, NetID()}});
}

void RoomControl::RemoveNetIDObjects(const std::optional<std::string>& inNetID) {
  // Ids are collected and erased after the loop, since erasing the current entry would break the
  // iteration.
  std::vector<std::string> gone;
  for (auto& [id, object] : NetworkControlMap) {
    // Emptied entries are cleared whichever owner was asked for, because nothing is left to read
    // an owner from.
    if (!object) {
      gone.push_back(id);
      continue;
    }
    if (!object->IsDestroyByServer || (inNetID && object->NetID != *inNetID)) continue;
    engine::Destroy(object->gameObject());
    gone.push_back(id);
  }
  // The entries go here without waiting for the objects' own OnDestroy, which copes with finding
  // none.
  for (const std::string& id : gone) NetworkControlMap.erase(id);
}

void RoomControl::OnMonsterBorn(::CharacterControl* inMonster) {
  engine::Log::Info("OnMonsterBorn");
  if (!inMonster) return;
  // Every client lists its monsters, but only the master goes on to make them networked. One that
  // already has a GNetCharacter is not given a second.
  MonsterList.emplace_back(inMonster);
  if (!IsRoomMaster || inMonster->GNetCharacter) return;
  GNET::NetworkControl* object = Spawn(CharacterPrefab());
  if (GNetCharacter* net = object ? object->GetComponent<GNetCharacter>() : nullptr) net->InitServerMonster(inMonster);
}

void RoomControl::OnDataReceive(IConnection* /*inConnection*/, const json::object& inData) {
  // Until the battle scene has set up its level there is no policy, and
  // nothing of the room can be placed yet.
  if (!BattlePolicy) return;
  // A message may end the battle and with it this synchroniser's policy.
  const std::shared_ptr<RoomBattlePolicy> policy = BattlePolicy;
  try {
    // A message that throws is logged and given up at that point, so the policy may not get to see
    // it.
    Dispatch(inData);
  } catch (const std::exception& ex) {
    engine::Log::Errorf("[RoomControl] {}", ExceptionHelper::GetNestExceptionStack(ex));
  }
}

// The first key that matches picks the branch, and the message then goes on to the policy. A
// return inside a branch drops it for the policy too. A destroy for an id the map lacks is no
// error and still reaches the policy.
void RoomControl::Dispatch(const json::object& inData) {
  const std::optional<std::string> sender = TextAt(inData, GNET::LobbyControl::FromKey);
  // An unstamped message passes. With a stamp, one from "U3" about an object of "U2" is refused.
  auto fromOwner = [&sender](const GNET::NetworkControl& inObject, std::string_view inWhat) {
    if (!sender || *sender == inObject.NetID) return true;
    engine::Log::Warningf("[RoomControl] {} sent {} of {}'s object {}; the message is dropped", *sender, inWhat,
                          inObject.NetID, inObject.NetObjectID);
    return false;
  };

  if (inData.contains(GNET::NetworkControl::DestoryIDKey)) {
    const std::optional<std::string> id = TextAt(inData, GNET::NetworkControl::DestoryIDKey);
    auto it = id ? NetworkControlMap.find(*id) : NetworkControlMap.end();
    if (it != NetworkControlMap.end()) {
      GNET::NetworkControl* object = it->second.get();
      if (object && !fromOwner(*object, "the destroy")) return;
      // Taken off the map first, so the id is free at once for a new spawn. Should one take it
      // before the old object is destroyed, NetworkControl::OnDestroy leaves the newcomer's entry
      // alone.
      NetworkControlMap.erase(it);
      if (object) engine::Destroy(object->gameObject());
    }
  } else if (inData.contains(SpawnIDKey) && inData.contains(NetObjIndexKey) && inData.contains(NetIDKey)) {
    const std::optional<std::string> owner = TextAt(inData, NetIDKey);
    // An owner that is not a text is none and so differs from every sender. Without a stamp,
    // ProcessSpawnRemoteObject turns such a spawn away.
    if (sender && owner != sender) {
      engine::Log::Warningf("[RoomControl] {} sent a spawn for net id {}; the message is dropped", *sender,
                            owner.value_or("?"));
      return;
    }
    ProcessSpawnRemoteObject(inData);
  } else if (const json::value* joined = inData.if_contains(NewConnectionNetIDKey)) {
    const json::string* text = joined->if_string();
    // The arrival is only logged here; any answer to it is up to the policy.
    engine::Log::Info((text ? std::string(*text) : json::serialize(*joined)) + "  NewConnection");
  } else if (inData.contains(DisConnectionNetIDKey)) {
    const std::optional<std::string> left = TextAt(inData, DisConnectionNetIDKey);
    if (left) {
      RemoveNetIDObjects(*left);
      GNetCharacter::ShowDeadMessage(LeaveTextKey, *left, 0);
    }
  } else if (const json::value* late = inData.if_contains(NotLoadedKey)) {
    std::string names;
    if (const json::array* list = late->if_array())
      for (const json::value& name : *list)
        if (const json::string* text = name.if_string()) names += (names.empty() ? "" : ", ") + std::string(*text);
    engine::Log::Infof("[RoomControl] the room goes on without {}: the battle did not load", names);
    FloatingUpMessage::ShowMessage(TextSource::GetFormat(NotLoadedTextKey, names), true, 0);
  } else if (inData.contains(ComponentIndexKey) && inData.contains(NetObjIDKey)) {
    const std::optional<std::string> id = TextAt(inData, NetObjIDKey);
    const std::optional<std::int64_t> index = IntegerAt(inData, ComponentIndexKey);
    auto it = id ? NetworkControlMap.find(*id) : NetworkControlMap.end();
    GNET::NetworkControl* object = it == NetworkControlMap.end() ? nullptr : it->second.get();
    // A package for an unknown object, or without a whole-number index, is passed over silently
    // and goes on to the policy.
    if (object && index) {
      if (inData.contains(GNetCharacter::CharacterInfoKey) && !fromOwner(*object, "a character record")) return;
      // The index is the place Init gave the component. With three components 0 to 2 are taken,
      // while -1 and 3 are logged and end the message here.
      if (*index < 0 || static_cast<std::size_t>(*index) >= object->NetComponents.size()) {
        engine::Log::Errorf("[RoomControl] object {} has no component {}", object->NetObjectID, *index);
        return;
      }
      if (GNET::NetComponent* component = object->NetComponents[static_cast<std::size_t>(*index)].get())
        component->OnCommand(inData);
    }
  } else if (inData.contains(BattleMessageKey)) {
    OnNetBattleMessage(inData);
  }

  // The steps above may have ended the policy.
  if (!BattlePolicy) return;
  // Checked apart from the branches above, so a message can both do one of those steps and name
  // the master. Such a message is not handed to the policy's OnCommand.
  if (const json::value* master = inData.if_contains(RoomMasterKey)) {
    const json::string* id = master->if_string();
    const std::string own = NetID();
    RoomMasterNetID = id ? std::string(*id) : std::string();
    // Without a manager the own net id is empty, and an empty "Master" must not match it. A value
    // that is not a text clears the master's id and makes this client no master.
    SetRoomMaster(id && !own.empty() && *id == own);
  } else {
    const std::shared_ptr<RoomBattlePolicy> policy = BattlePolicy;
    policy->OnCommand(inData);
  }
}

void RoomControl::ProcessSpawnRemoteObject(const json::object& inData) {
  const std::optional<std::string> id = TextAt(inData, SpawnIDKey);
  const std::optional<std::string> owner = TextAt(inData, NetIDKey);
  const std::optional<std::int64_t> index = IntegerAt(inData, NetObjIndexKey);
  engine::Log::Info(id.value_or("?") + " Spawn");
  if (!id || id->empty() || !owner) {
    engine::Log::Error("[RoomControl] a spawn without an object id or an owner is dropped");
    return;
  }
  // The first object under an id stays; the states in a repeated spawn are not applied to it.
  if (NetworkControlMap.contains(*id)) return;
  // Own objects and emptied entries count as well. With 255 entries one more remote spawn is
  // taken, with 256 none.
  if (NetworkControlMap.size() >= kMaxNetObjects) {
    engine::Log::Warningf("[RoomControl] the room holds {} objects; the spawn of {} is dropped", kMaxNetObjects, *id);
    return;
  }
  const RoomNetworkManager* manager = Manager();
  // A missing or negative index, one past the last template, or no manager all end in no template.
  // With two templates only 0 and 1 are accepted.
  const GNET::NetworkControl* prefab =
      manager && index && *index >= 0 && static_cast<std::size_t>(*index) < manager->GameObjectPrefabs.size()
          ? manager->GameObjectPrefabs[static_cast<std::size_t>(*index)].get()
          : nullptr;
  if (!prefab) {
    engine::Log::Errorf("[RoomControl] the spawn of {} names no template; it is dropped", *id);
    return;
  }
  GNET::NetworkControl* object = FileSystem::InstantiateObject<GNET::NetworkControl>(prefab);
  if (!object) return;
  object->NetObjectID = *id;
  object->NetID = *owner;
  object->Init();
  // Entered before the states are applied, so a lookup by id made during OnDeserialize can already
  // find the object.
  NetworkControlMap[*id] = object;
  const json::value* serial = inData.if_contains(SerializeKey);
  const json::array* states = serial ? serial->if_array() : nullptr;
  if (!states) return;
  // States are matched by position up to the shorter list: of four states for three components the
  // last is ignored, and a component without a state keeps what the template gave it.
  const std::size_t count = std::min(states->size(), object->NetComponents.size());
  for (std::size_t i = 0; i < count; ++i) {
    const json::object* state = (*states)[i].if_object();
    GNET::NetComponent* component = object->NetComponents[i].get();
    // A place that holds no object is skipped without moving the later states up.
    if (state && component) component->OnDeserialize(*state);
  }
}

void RoomControl::OnNetBattleMessage(const json::object& inData) {
  const std::optional<std::int64_t> index = IntegerAt(inData, BattleMessageKey);
  // The range is checked before the number is narrowed to int: 2147483647 passes, 2147483648 is
  // dropped.
  if (!index || *index < INT32_MIN || *index > INT32_MAX) {
    engine::Log::Error("[RoomControl] a quick battle message without a number is dropped");
    return;
  }
  // The room server's stamp names the sender; the id the message carries is
  // only the sender's own claim, taken where no stamp came.
  const std::string sender = TextAt(inData, GNET::LobbyControl::FromKey)
                                 .value_or(TextAt(inData, BattleMessageNetIDKey).value_or(std::string()));
  const int message = static_cast<int>(*index);
  // The panel may be handed over later, so the callback carries copies of the two values and
  // nothing of this object.
  KingBattlePanel::GetKingBattlePanel([sender, message](KingBattlePanel* inPanel) {
    if (inPanel && inPanel->NetBattleMessagePanel) inPanel->NetBattleMessagePanel->OnMessage(sender, message);
  });
}

void RoomControl::OnConnectionClosed(IConnection* /*inConnection*/) {
  ConnectionUI::Hide();
  if (std::shared_ptr<RoomBattlePolicy> policy = BattlePolicy) policy->OnConnectionClosed();
  // This comes last because the manager holds this synchroniser and may let go of it; nothing here
  // is used afterwards.
  if (RoomNetworkManager* manager = Manager()) manager->OnDisconnection();
}

void RoomControl::OnConnectionError(IConnection* /*inConnection*/, const std::string& inError) {
  // An error by itself ends nothing here: the policy and the manager are told only when the
  // connection closes.
  engine::Log::Error(inError);
}
