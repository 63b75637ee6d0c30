/*
 * Carries the room protocol between the room server and the screen that shows the room. Received
 * messages enter through OnDataReceive, and Handle applies them to the player list, the room data
 * and the master flag before it tells the context. In the other direction, the screen's actions
 * become small JSON messages through Send. Creating, joining and entering a room first need this
 * player's record, which is built from the team panel and may arrive later, so those steps
 * continue in callbacks that hold the lobby control weakly. The start turns the lobby control into
 * a RoomControl and leads into the stage.
 */
#include "online/rooms/LobbyControl.h"

#include "app/GameControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/core/ExceptionHelper.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "net/ConnectionUI.h"
#include "net/WWWManager.h"
#include "online/MatchRoomManager.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"
#include "startup/AccountManager.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace GNET {

ILobbyControlContext::~ILobbyControlContext() {
  // The slot is cleared only if the lobby control still points here; it may have been given
  // another context since.
  if (boundLobbyControl_ && boundLobbyControl_->Context == this) boundLobbyControl_->Context = nullptr;
}

namespace {

// A received value of the wrong kind. The message's remaining keys are
// skipped; the connection stays.
class WrongKind : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The three number kinds share one name, as the reader of the log needs the kind and not its
// storage.
std::string_view KindName(const boost::json::value& inValue) {
  switch (inValue.kind()) {
    case boost::json::kind::null: return "null";
    case boost::json::kind::bool_: return "a flag";
    case boost::json::kind::int64:
    case boost::json::kind::uint64:
    case boost::json::kind::double_: return "a number";
    case boost::json::kind::string: return "text";
    case boost::json::kind::array: return "an array";
    case boost::json::kind::object: return "an object";
  }
  return "a value";
}

[[noreturn]] void Fail(std::string_view inKey, std::string_view inExpected, const boost::json::value& inValue) {
  throw WrongKind(fmt::format("\"{}\": expected {}, got {}", inKey, inExpected, KindName(inValue)));
}

// Ids are text; a whole number stands for its decimal text.
std::string ReadID(std::string_view inKey, const boost::json::value& inValue) {
  // Both 11 and "11" give the text "11", so ids compare equal however the sender wrote them. A
  // fractional number such as 11.5 is refused.
  if (const boost::json::string* text = inValue.if_string()) return std::string(*text);
  if (inValue.is_int64()) return std::to_string(inValue.get_int64());
  if (inValue.is_uint64()) return std::to_string(inValue.get_uint64());
  Fail(inKey, "text", inValue);
}

std::string ReadText(std::string_view inKey, const boost::json::value& inValue) {
  if (const boost::json::string* text = inValue.if_string()) return std::string(*text);
  Fail(inKey, "text", inValue);
}

bool ReadFlag(std::string_view inKey, const boost::json::value& inValue) {
  // Whole numbers count as flags too: 0 is false and any other value is true. Text and fractional
  // numbers are refused.
  if (inValue.is_bool()) return inValue.get_bool();
  if (inValue.is_int64()) return inValue.get_int64() != 0;
  if (inValue.is_uint64()) return inValue.get_uint64() != 0;
  Fail(inKey, "a flag", inValue);
}

template <class T>
T ReadRecord(std::string_view inKey, const boost::json::value& inValue) {
  // A value of another kind and an object that does not fit the record both end as WrongKind, so
  // the caller never sees a half-read record.
  if (!inValue.is_object()) Fail(inKey, "an object", inValue);
  JsonResult<T> record = JsonSerializer::s_JsonSerializer.Deserialize<T>(inValue);
  if (!record) throw WrongKind(fmt::format("\"{}\": {}", inKey, record.error().ToString()));
  return std::move(*record);
}

::AccountData* CurrentAccount() {
  // Without this test the instance would be asked for before the game control is set up; callers
  // get null and have to handle it.
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  return GameControl::Instance()->AccountData();
}

std::string CurrentAccountID() {
  const ::AccountData* account = CurrentAccount();
  // Without an account the id is empty. StoreRecord refuses records with an empty id, so such a
  // client never lists itself.
  return account ? account->ID() : std::string();
}

}  // namespace

LobbyControl::LobbyControl(ILobbyControlContext* inContext, std::shared_ptr<IConnection> inConnection)
    : Context(inContext),
      NetPlayerInfoMap(std::make_shared<NetPlayerInfoMapType>()),
      AIAccountDataMap(std::make_shared<AIAccountDataMapType>()),
      Connection(std::move(inConnection)) {
  if (Context) {
    Context->boundLobbyControl_ = this;
    // This runs inside the constructor, before any shared pointer owns the object, so
    // weak_from_this is still empty while the context handles the call.
    Context->SetLobbyControl(this);
  }
  // The connection gets a plain pointer to this object, which the destructor has to take back.
  if (Connection) Connection->SetContext(this);
}

LobbyControl::~LobbyControl() {
  // Another object may have become the connection's context in the meantime; its registration must
  // stay.
  if (Connection && Connection->Context() == this) Connection->SetContext(nullptr);
  if (Context) {
    // The slot is emptied before the context is called, so the context no longer refers back to
    // this object from there on.
    if (Context->boundLobbyControl_ == this) Context->boundLobbyControl_ = nullptr;
    if (Context->GetLobbyControl() == this) Context->SetLobbyControl(nullptr);
  }
}

// Separates the two without calling SetLobbyControl; afterwards the steps of the room are no
// longer reported to that context.
void LobbyControl::DetachContext() {
  if (Context && Context->boundLobbyControl_ == this) Context->boundLobbyControl_ = nullptr;
  Context = nullptr;
}

// The id lives in the room connection object while there is one and in this object otherwise. An
// id stored here is not carried over when a manager appears later.
std::string LobbyControl::NetID() const {
  const RoomNetworkManager* manager = RoomNetworkManager::Instance();
  return manager ? manager->NetID : netIDWithoutManager_;
}

void LobbyControl::SetNetID(const std::string& inNetID) {
  if (RoomNetworkManager* manager = RoomNetworkManager::Instance())
    manager->NetID = inNetID;
  else
    netIDWithoutManager_ = inNetID;
}

// Null while the list has no record for the current account, for instance before the room is
// entered.
NetPlayerInfo* LobbyControl::GetPlayerInfo() { return NetPlayerInfoMap->Find(CurrentAccountID()); }

void LobbyControl::Send(boost::json::object inData) {
  // Without a connection the message is dropped silently, so callers need no check of their own.
  if (Connection) Connection->Send(inData);
}

void LobbyControl::CreateRoom(const std::string& inID, bool isAutoMatch) {
  // The record may be ready only after the team panel has loaded, and the lobby control may be
  // gone by then. The weak pointer also means that the object must be owned by a shared pointer:
  // otherwise the lock fails and nothing is sent.
  std::weak_ptr<LobbyControl> self = weak_from_this();
  CreateNetPlayerInfo([self, inID, isAutoMatch](NetPlayerInfo inRecord) {
    std::shared_ptr<LobbyControl> lobby = self.lock();
    if (!lobby) return;
    lobby->Send({{CreateRoomKey, inID},
                 {AccountManager::IDKey, CurrentAccountID()},
                 {PlayerRoomDataKey, JsonSerializer::s_JsonSerializer.SerializeToJson(inRecord)},
                 {RoomNetworkManager::VersionKey, RoomNetworkManager::RoomServerVersion()},
                 {MatchRoomManager::AutoMatchKey, isAutoMatch}});
  });
}

void LobbyControl::Join(const std::string& inRoomID) {
  std::weak_ptr<LobbyControl> self = weak_from_this();
  CreateNetPlayerInfo([self, inRoomID](NetPlayerInfo inRecord) {
    std::shared_ptr<LobbyControl> lobby = self.lock();
    if (!lobby) return;
    lobby->Send({{JoinRoomKey, inRoomID},
                 {AccountManager::IDKey, CurrentAccountID()},
                 {RoomNetworkManager::VersionKey, RoomNetworkManager::RoomServerVersion()},
                 {PlayerRoomDataKey, JsonSerializer::s_JsonSerializer.SerializeToJson(inRecord)}});
  });
}

void LobbyControl::PlayerReady() { Send({{IsPlayerReadyKey, true}}); }

void LobbyControl::SetAutoMatch(bool isOn) { Send({{MatchRoomManager::AutoMatchKey, isOn}}); }

// Changes only the stored room; SetAutoMatch is the one that tells the server.
void LobbyControl::ChangeAutoMatchSetting(bool isOn) {
  if (RoomInfo) RoomInfo->AutoMatch = isOn;
}

void LobbyControl::StartQueryAI() {
  if (Connection) Send({{MatchRoomManager::GetAIKey, true}});
}

void LobbyControl::ChangeRoles(const std::vector<std::string>& inRoles) {
  // The team is cut to the permitted size first, so the stored record, the screen and the sent
  // message agree. The first two are updated even without a connection.
  std::vector<std::string> roles = inRoles;
  if (roles.size() > NetPlayerInfo::kMaxRoleIDs) roles.resize(NetPlayerInfo::kMaxRoleIDs);
  if (NetPlayerInfo* own = GetPlayerInfo()) own->RoleIDs = roles;
  if (Context) Context->OnNetRefreshList();
  if (!Connection) return;
  boost::json::array ids;
  for (const std::string& id : roles) ids.emplace_back(id);
  Send({{RolesKey, std::move(ids)}});
}

void LobbyControl::StartRoom() {
  const ::SceneStaticData* scene = RoomInfo ? RoomInfo->SceneStaticData() : nullptr;
  // The random choice is made once, here, and travels with the start message, so the players do
  // not each draw their own. Without a room or a known scene the text is empty.
  const std::string design = scene ? scene->RandomLevelDesign() : std::string();
  if (RoomNetworkManager* manager = RoomNetworkManager::Instance()) manager->NowLevelDesign = design;
  Send({{RoomStartKey, design}});
}

void LobbyControl::ResponseRoomStart(bool isStart) {
  if (Connection) Send({{ResponseRoomStartKey, isStart}});
}

void LobbyControl::LeaveRoom() {
  engine::Log::Info("LeaveRoom()");
  // Polling can deliver the close, whose handler resets the Connection member and may release this
  // object. The two local copies keep both alive until the end of the method.
  std::shared_ptr<LobbyControl> keep = weak_from_this().lock();
  std::shared_ptr<IConnection> connection = Connection;
  if (!connection) return;
  connection->Send({{CloseKey, 1}});
  connection->Send({{RemoveKey, 1}});
  // Gives the messages up to four polls and stops early once the connection is down. The limit
  // ends the loop when no close arrives.
  for (int polls = 0; polls < 4 && connection->IsConnected(); ++polls) connection->Poll();
  connection->Close();
}

void LobbyControl::OnDestroy() {
  // After a close the Connection member is already empty, so a disconnect that was reported there
  // is not reported a second time.
  if (Context && Connection) Context->OnDisconnect();
}

void LobbyControl::CreateNetPlayerInfo(std::function<void(NetPlayerInfo)> inCallback) {
  // Without a room the PVP stage stands in, because the team panel needs a stage to choose the
  // team for.
  if (!RoomInfo) {
    RoomInfo = GNET::RoomInfo{};
    if (SceneStaticData::PVPSceneStaticData) RoomInfo->SceneID = SceneStaticData::PVPSceneStaticData->ID;
  }
  const std::string sceneID = RoomInfo->SceneID;
  std::weak_ptr<LobbyControl> self = weak_from_this();
  // Builds the record once the panel is there. A null panel gives a record without heroes, and the
  // callback still runs.
  auto build = [self, sceneID, inCallback](EnterSceneUIControl* inPanel) {
    std::shared_ptr<LobbyControl> lobby = self.lock();
    if (!lobby) return;
    std::shared_ptr<LoadLevelInfo> level;
    if (inPanel) {
      // The panel serves only as a source of the team here: it is set to the room's stage, reset
      // and hidden before its choice is read.
      inPanel->SetEnterSceneStaticData(SceneStaticData::GetStaticData(sceneID));
      inPanel->Reset();
      inPanel->gameObject()->SetActive(false);
      level = inPanel->CreateLoadLevelInfo();
    }
    std::vector<const RoleData*> heroes;
    if (level) {
      // The list holds the roles first and the helpers after them. The pointers lead into the
      // level object, which therefore has to live until SetInfo has run.
      for (const RoleDataAndPetData& role : level->Roles) heroes.push_back(&role.RoleData);
      for (const RoleDataAndPetData& helper : level->Helpers) heroes.push_back(&helper.RoleData);
    }
    NetPlayerInfo record;
    if (const ::AccountData* account = CurrentAccount()) record.SetInfo(*account, heroes);
    record.Session = WWWManager::GetSessionID(record.AID);
    // Read when the record is built and not when it was asked for, so a change of master during
    // the loading is included.
    record.IsMaster = lobby->IsRoomMaster;
    if (inCallback) inCallback(std::move(record));
  };
  CanvasControl* canvas = CanvasControl::Instance();
  // Without a canvas there is no panel to wait for, and the callback runs before this method
  // returns.
  if (!canvas) {
    build(nullptr);
    return;
  }
  canvas->GetPanelAsync<EnterSceneUIControl>(std::string(EnterSceneUIControl::Name), std::move(build));
}

void LobbyControl::StoreRecord(NetPlayerInfo inRecord) {
  if (inRecord.ID().empty()) {
    engine::Log::Warning("[LobbyControl] a player record without an id is dropped");
    return;
  }
  const bool own = inRecord.ID() == CurrentAccountID();
  // The limit stops only new strangers. A player already listed can still be updated in a full
  // room, and this client's own record is accepted in any case.
  if (!own && !NetPlayerInfoMap->Contains(inRecord.ID()) && NetPlayerInfoMap->size() >= kMaxPlayers) {
    engine::Log::Warningf("[LobbyControl] the room already lists {} players; player {} is dropped", kMaxPlayers,
                          inRecord.ID());
    return;
  }
  // The id is copied first, because the record is moved away in the same call that needs it as the
  // key.
  const std::string id = inRecord.ID();
  NetPlayerInfoMap->Set(id, std::move(inRecord));
}

void LobbyControl::OnNetEnterRoom(GNET::RoomInfo inRoom) {
  // Stored before the record is built, as CreateNetPlayerInfo takes the stage from it and would
  // otherwise use the previous or the PVP one.
  RoomInfo = std::move(inRoom);
  std::weak_ptr<LobbyControl> self = weak_from_this();
  CreateNetPlayerInfo([self](NetPlayerInfo inRecord) {
    std::shared_ptr<LobbyControl> lobby = self.lock();
    // Left (or started) while the panel loaded.
    if (!lobby || !lobby->IsInRoom()) return;
    // Copied before the record moves into the list. ChangeRoles then finds the stored record,
    // refreshes the screen and sends the team to the room.
    const std::vector<std::string> roles = inRecord.RoleIDs;
    lobby->StoreRecord(std::move(inRecord));
    lobby->ChangeRoles(roles);
    if (!lobby->Context) return;
    // Handle sets the flag before it enters a created room, so the flag tells a creation from a
    // join here.
    if (lobby->IsRoomMaster)
      lobby->Context->OnNetCreateRoom();
    else
      lobby->Context->OnNetJoinRoom();
  });
}

void LobbyControl::OnNetStartRoom(const std::string& inLevelDesign) {
  // The screen is told first, while the lobby control is still in its place.
  if (Context) Context->OnStartEnterRoomScene();
  RoomNetworkManager* manager = RoomNetworkManager::Instance();
  if (manager) manager->NowLevelDesign = inLevelDesign;
  const bool heldByManager = manager && manager->LobbyControl.get() == this;
  // This may drop the last outside reference to the object. OnDataReceive holds another one, which
  // keeps the next line and the rest of the method valid.
  if (heldByManager) manager->LobbyControl.reset();
  auto room = std::make_shared<::RoomControl>(*this);
  // The started room needs an owner: the manager if it held this lobby control, or else this
  // object itself.
  if (heldByManager)
    manager->RoomControl = room;
  else
    startedRoom_ = room;

  const std::string sceneID = RoomInfo ? RoomInfo->SceneID : std::string();
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  // Held weakly, so that a panel still loading does not keep a finished connection alive.
  std::weak_ptr<IConnection> connection = Connection;
  canvas->GetPanelAsync<EnterSceneUIControl>(
      std::string(EnterSceneUIControl::Name), [sceneID, connection](EnterSceneUIControl* inPanel) {
        if (!inPanel) return;
        const SceneStaticData* scene = SceneStaticData::GetStaticData(sceneID);
        inPanel->SetEnterSceneStaticData(scene);
        inPanel->Reset();
        inPanel->gameObject()->SetActive(false);
        // The answer to the entry check may come later, when the panel is already destroyed; the
        // reference shows that, and the plain pointer would not.
        engine::Ref<EnterSceneUIControl> panel(inPanel);
        auto enter = [panel] {
          if (!panel) return;
          ConnectionUI::Show();
          panel->OnEnterScene();
        };
        StageControl* stages = StageControl::Current();
        // Without a stage record or a stage control there is nothing to ask, and the panel enters
        // directly.
        if (!scene || !stages) return enter();
        // The others wait for this player's battle: one it cannot enter
        // (the energy ran out since it was ready) leaves the room at once.
        stages->CheckLimit(
            scene,
            [enter, connection](bool ok) {
              if (ok) return enter();
              engine::Log::Info("[LobbyControl] the room's stage cannot be entered: the room is left");
              // The room object's end says Close after it.
              if (std::shared_ptr<IConnection> open = connection.lock()) open->Send({{RemoveKey, 1}});
              // Comes after the removal message, since the connection ends with the room object.
              RoomNetworkManager::DestoryInstance();
            },
            std::string(), 1);
      });
}

void LobbyControl::OnDataReceive(IConnection* /*inConnection*/, const boost::json::object& inData) {
  // The start hands this lobby control over and may let it go mid-message.
  std::shared_ptr<LobbyControl> keep = weak_from_this().lock();
  try {
    // What was applied before a bad key stays applied. A message with a valid NetID and a numeric
    // StartR, for example, sets the id, logs the error and starts nothing.
    Handle(inData);
  } catch (const WrongKind& ex) {
    engine::Log::Errorf("[LobbyControl] {}; the rest of the message is skipped", ex.what());
  } catch (const std::exception& ex) {
    engine::Log::Errorf("[LobbyControl] {}", ExceptionHelper::GetNestExceptionStack(ex));
  }
}

// The keys are handled in the order written here, whatever their order in the message, and one
// message may carry several. The net id comes first: a message with both NetID "U9" and Master
// "U9" therefore makes this client the master.
void LobbyControl::Handle(const boost::json::object& inData) {
  std::optional<std::string> sender;
  // When a sender is named, it may change only its own record and team; the branches below compare
  // it with the player concerned.
  if (const boost::json::value* from = inData.if_contains(FromKey)) sender = ReadID(FromKey, *from);

  if (const boost::json::value* value = inData.if_contains(GetNetIDKey)) {
    SetNetID(ReadID(GetNetIDKey, *value));
    if (Context) Context->OnNetConnect();
  }
  if (const boost::json::value* value = inData.if_contains(CreateRoomKey)) {
    // Read before the flag is set, so a record that does not fit leaves the client's role
    // unchanged.
    GNET::RoomInfo room = ReadRecord<GNET::RoomInfo>(CreateRoomKey, *value);
    IsRoomMaster = true;
    OnNetEnterRoom(std::move(room));
  }
  if (const boost::json::value* value = inData.if_contains(JoinRoomKey))
    OnNetEnterRoom(ReadRecord<GNET::RoomInfo>(JoinRoomKey, *value));
  if (const boost::json::value* value = inData.if_contains(PlayerRoomDataKey)) {
    NetPlayerInfo record = ReadRecord<NetPlayerInfo>(PlayerRoomDataKey, *value);
    // A received session is not kept in the player list.
    record.Session.reset();
    if (sender && *sender != record.ID()) {
      engine::Log::Warningf("[LobbyControl] player {} sent the record of player {}; it is dropped", *sender,
                            record.ID());
    } else {
      StoreRecord(std::move(record));
      if (Context) Context->OnNetRefreshList();
    }
  }
  if (const boost::json::value* value = inData.if_contains(RemoveKey)) {
    const std::string id = ReadID(RemoveKey, *value);
    // Compared with the net id and not the account id. Another player's removal takes out one
    // entry; this client's own empties the list, the master flag and the room before the screen is
    // told.
    if (id != NetID()) {
      NetPlayerInfoMap->Erase(id);
      if (Context) Context->OnNetRefreshList();
    } else {
      NetPlayerInfoMap->clear();
      IsRoomMaster = false;
      RoomInfo.reset();
      if (Context) Context->OnNetLeaveRoom();
    }
  }
  if (const boost::json::value* value = inData.if_contains(RoomStartKey))
    OnNetStartRoom(ReadText(RoomStartKey, *value));
  if (const boost::json::value* value = inData.if_contains(RolesKey)) {
    const boost::json::array* roles = value->if_array();
    if (!roles) Fail(RolesKey, "an array", *value);
    const boost::json::value* player = inData.if_contains(PlayerIDKey);
    // A team without its player cannot be assigned, so it counts as a malformed message and ends
    // the handling.
    if (!player) throw WrongKind(fmt::format("\"{}\" without \"{}\"", RolesKey, PlayerIDKey));
    const std::string id = ReadID(PlayerIDKey, *player);
    if (sender && *sender != id) {
      engine::Log::Warningf("[LobbyControl] player {} sent the team of player {}; it is dropped", *sender, id);
    } else if (NetPlayerInfo* record = NetPlayerInfoMap->Find(id)) {
      // SetRoles returns how many heroes were left out, so the warning is written only when that
      // number is not zero.
      if (const std::size_t cut = record->SetRoles(*roles))
        engine::Log::Warningf("[LobbyControl] the team of player {} is cut to {} heroes ({} more sent)", id,
                              NetPlayerInfo::kMaxRoleIDs, cut);
      if (Context) Context->OnNetRefreshList();
    }
  }
  // Only the presence of the question counts, its value is not read. If a message holds both a
  // question and an answer, the answer is ignored.
  if (inData.contains(AskRoomStartKey)) {
    engine::Log::Info("OnAskStartRoom");
    if (Context) Context->OnAskStartRoom();
  } else if (const boost::json::value* value = inData.if_contains(ResponseRoomStartKey)) {
    const bool isStart = ReadFlag(ResponseRoomStartKey, *value);
    if (Context) Context->OnNetResponseRoomStart(isStart);
  }
  if (const boost::json::value* refusal = inData.if_contains(JoinRoomErrorKey)) {
    // A refusal without a readable reason still counts; the context then gets an empty text.
    const boost::json::string* reason = refusal->if_string();
    engine::Log::Infof("JoinRoomError {}", reason ? std::string_view(*reason) : std::string_view());
    if (Context) Context->OnNetJoinError(reason ? std::string_view(*reason) : std::string_view());
    // Sent after the context has heard the reason, so the disconnect that follows comes second on
    // the screen.
    Send({{CloseKey, 1}});
  }
  if (const boost::json::value* value = inData.if_contains(RoomControl::RoomMasterKey)) {
    if (ReadID(RoomControl::RoomMasterKey, *value) == NetID()) {
      IsRoomMaster = true;
      if (Context) Context->OnSetRoomMaster();
    }
  }
  if (const boost::json::value* value = inData.if_contains(MatchRoomManager::AutoMatchKey)) {
    const bool isOn = ReadFlag(MatchRoomManager::AutoMatchKey, *value);
    if (RoomInfo) RoomInfo->AutoMatch = isOn;
  }
  if (const boost::json::value* value = inData.if_contains(MatchRoomManager::AIDatasKey)) {
    AccountDataList accounts = ReadRecord<AccountDataList>(MatchRoomManager::AIDatasKey, *value);
    engine::Log::Infof("OnAIs : {}", accounts.Datas.size());
    for (AccountData& account : accounts.Datas) {
      const std::string id = account.ID();
      if (id.empty()) continue;
      // The limit concerns new ids only; an account already kept is replaced even when the map is
      // full.
      if (!AIAccountDataMap->Contains(id) && AIAccountDataMap->size() >= kMaxAIAccounts) {
        engine::Log::Warningf("[LobbyControl] AI account {} is dropped: the room keeps {} at most", id, kMaxAIAccounts);
        continue;
      }
      AIAccountDataMap->Set(id, std::move(account));
    }
  }
}

void LobbyControl::OnConnectionClosed(IConnection* /*inConnection*/) {
  // The manager, the context or the callback may release this object, so it holds itself until the
  // method ends.
  std::shared_ptr<LobbyControl> keep = weak_from_this().lock();
  ConnectionUI::Hide();
  // Emptied before anyone is told, so a Send from one of the handlers below is dropped and
  // OnDestroy does not report the disconnect again.
  Connection.reset();
  if (RoomNetworkManager* manager = RoomNetworkManager::Instance()) manager->OnDisconnection();
  if (Context) Context->OnDisconnect();
  if (DisconnectCallback) {
    // Moved out and cleared before the call, so it runs once for each time it is set and may
    // itself set a new one.
    std::function<void()> callback = std::move(DisconnectCallback);
    DisconnectCallback = nullptr;
    callback();
  }
}

void LobbyControl::OnConnectionError(IConnection* /*inConnection*/, const std::string& inError) {
  // Only logged; the state of the room changes when the close arrives.
  engine::Log::Error(inError);
}

void LobbyControl::InitJsonKey() {
  // The map arrives later, and records written before that still use the full names.
  FileSystem::Instance().LoadTextAsync("StaticData/JsonKey", [](std::shared_ptr<TextAsset> inText) {
    if (!inText) {
      engine::Log::Warning("[LobbyControl] no short-key map \"StaticData/JsonKey\"; records travel with full names");
      return;
    }
    JsonSerializer::ReadMatchString(inText->text);
  });
}

// Reads the same map directly from a directory, before returning. A false result means the file
// could not be opened; the reason goes to outError, which may be null.
bool LobbyControl::InitJsonKeyByPath(const std::filesystem::path& inServerDir, std::string* outError) {
  const std::filesystem::path file = inServerDir / "JsonKey.txt";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (outError) *outError = fmt::format("cannot read {}", file.string());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  JsonSerializer::ReadMatchString(text.str());
  return true;
}

}  // namespace GNET
