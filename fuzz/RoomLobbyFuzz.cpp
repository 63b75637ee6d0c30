// libFuzzer target for room messages, both ways: each line of the input is
// one message body. The first byte picks the reader the bodies go to: the
// room server's handler from a player of a room (a started one when the byte
// is odd), the client's lobby control as if the room server had sent them,
// or the room synchroniser of a started room (with a policy, and the networked character
// template of content/, so run from the repository root). Whatever the
// bodies, nothing relayed to the other player holds a session, the lobby
// control's lists stay within their bounds and keep no session, and the
// synchroniser keeps no more objects than its bound, every one a copy it
// made and none of this client's own.

#include "RoomHub.h"

#include "battle/scene/BattleComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/JsonSerializer.h"
#include "net/TransferConnection.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/OnlineRooms.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/rooms/testing/TestPolicy.h"

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace json = boost::json;

// What one side of a pair hears.
class Inbox : public IConnectionContext {
 public:
  void OnDataReceive(IConnection*, const json::object& inData) override { messages.push_back(inData); }
  void OnConnectionClosed(IConnection*) override {}
  void OnConnectionError(IConnection*, const std::string&) override {}
  std::vector<json::object> messages;
};

bool HoldsSession(const json::value& inValue) {
  if (const json::object* object = inValue.if_object()) {
    for (const auto& member : *object)
      if (member.key() == "Session" || member.key() == "SS" || HoldsSession(member.value())) return true;
  } else if (const json::array* array = inValue.if_array()) {
    for (const json::value& element : *array)
      if (HoldsSession(element)) return true;
  }
  return false;
}

std::optional<json::object> Parse(std::string_view inBody) {
  json::parse_options options;
  options.max_depth = 32;  // the transport's own parse
  boost::system::error_code ec;
  json::value value = json::parse(inBody, ec, {}, options);
  if (ec || !value.is_object()) return std::nullopt;
  return std::move(value.get_object());
}

// A player of the hub: the hub's end of a pair and the player's end.
struct Player {
  Player(roomserver::RoomHub& ioHub) {
    served.SetConnection(&player);
    player.SetConnection(&served);
    player.SetContext(&inbox);
    ioHub.Accept(&served);
  }
  void Say(roomserver::RoomHub& ioHub, const json::object& inMessage) {
    player.Send(inMessage);
    ioHub.BeginTurn();
    player.Poll();
    ioHub.BeginTurn();
    served.Poll();
    ioHub.EndTurn();
  }
  TransferConnection served;
  TransferConnection player;
  Inbox inbox;
};

roomserver::Settings g_Settings;

void FuzzServer(const std::vector<json::object>& inMessages, bool inStarted) {
  roomserver::RoomHub hub(g_Settings, nullptr, nullptr);
  Player a(hub);
  Player b(hub);
  const json::object record{{"AID", "A"}, {"Session", "secret"}};
  a.Say(hub, {{"CreateR", "1201"}, {"AID", "A"}, {"Data", record}, {"VKY", "roomproto"}});
  b.Say(hub, {{"JoinR", "1"}, {"AID", "B"}, {"VKY", "roomproto"}, {"Data", json::object{{"AID", "B"}, {"SS", "x"}}}});
  if (inStarted) {
    a.Say(hub, {{"IsReady", true}});
    b.Say(hub, {{"IsReady", true}});
    a.Say(hub, {{"StartR", "LD"}});
    b.Say(hub, {{"CanStartR", true}});
  }
  for (const json::object& message : inMessages) b.Say(hub, message);
  hub.BeginTurn();
  a.served.Poll();
  for (const json::object& heard : a.inbox.messages)
    if (HoldsSession(heard)) std::abort();
  hub.CloseAll();
}

// The lobby's own bounded, session-free state.
class Screen : public GNET::ILobbyControlContext {
 public:
  GNET::LobbyControl* GetLobbyControl() const override { return lobby_; }
  void SetLobbyControl(GNET::LobbyControl* inLobby) override { lobby_ = inLobby; }
  void OnNetConnect() override {}
  void OnNetRefreshList() override {}
  void OnNetCreateRoom() override {}
  void OnNetJoinRoom() override {}
  void OnNetLeaveRoom() override {}
  void OnDisconnect() override {}
  void OnNetJoinError(std::string_view) override {}
  void OnNetStartRoom() override {}
  void OnSetRoomMaster() override {}
  void OnStartEnterRoomScene() override {}
  void OnAskStartRoom() override {}
  void OnNetResponseRoomStart(bool) override {}

 private:
  GNET::LobbyControl* lobby_ = nullptr;
};

void FuzzLobby(const std::vector<json::object>& inMessages) {
  auto server = std::make_shared<TransferConnection>();
  auto client = std::make_shared<TransferConnection>();
  server->SetConnection(client.get());
  client->SetConnection(server.get());
  Inbox sent;
  server->SetContext(&sent);
  Screen screen;
  auto lobby = std::make_shared<GNET::LobbyControl>(&screen, client);
  for (const json::object& message : inMessages) {
    lobby->OnDataReceive(client.get(), message);
    if (lobby->NetPlayerInfoMap->size() > GNET::LobbyControl::kMaxPlayers) std::abort();
    if (lobby->AIAccountDataMap->size() > GNET::LobbyControl::kMaxAIAccounts) std::abort();
    for (const auto& [id, record] : *lobby->NetPlayerInfoMap)
      if (record.Session || record.RoleIDs.size() > GNET::NetPlayerInfo::kMaxRoleIDs) std::abort();
  }
}

std::unique_ptr<engine::Runtime> g_Runtime;
engine::GameObject* g_NetCharacter = nullptr;

void FuzzRoom(const std::vector<json::object>& inMessages) {
  engine::GameObject* prefab = g_NetCharacter;
  auto* manager = engine::GameObject::Create("RoomNetwork")->AddComponent<RoomNetworkManager>();
  manager->GameObjectPrefabs = {prefab->GetComponent<GNET::NetworkControl>()};
  manager->NetID = "77";
  auto server = std::make_shared<TransferConnection>();
  auto client = std::make_shared<TransferConnection>();
  server->SetConnection(client.get());
  client->SetConnection(server.get());
  Inbox sent;
  server->SetContext(&sent);
  GNET::LobbyControl lobby(nullptr, client);
  lobby.RoomInfo = GNET::RoomInfo{"11", "1201"};
  manager->RoomControl = std::make_shared<::RoomControl>(lobby);
  ::RoomControl& room = *manager->RoomControl;
  room.BattlePolicy = std::make_shared<room_testing::RecordingPolicy>();
  for (const json::object& message : inMessages) {
    room.OnDataReceive(client.get(), message);
    if (room.NetworkControlMap.size() > ::RoomControl::kMaxNetObjects) std::abort();
    for (const auto& [id, object] : room.NetworkControlMap)
      if (object && (object->IsServer || object->NetObjectID != id)) std::abort();
    g_Runtime->Step(0.02f);
  }
  engine::Destroy(manager->gameObject());
  g_Runtime->Step(0.02f);
  g_Runtime->Step(0.02f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_Runtime = std::make_unique<engine::Runtime>();
  // The scene's objects clear the services' static handles as they go, so the
  // runtime has to go before those statics do at exit.
  std::atexit([] { g_Runtime.reset(); });
  engine::Resources::SetRoot("content");
  BattleComponents::RegisterTypes();
  OnlineRooms::RegisterTypes();
  g_Settings.ShortKeys = "Session,SS\nData,DA\n";
  g_NetCharacter = engine::Resources::LoadTemplate("GNet/NetCharacter");
  if (!g_NetCharacter) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool started = (data[0] & 1) != 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<json::object> messages;
  while (!text.empty() && messages.size() < 64) {
    const std::size_t end = text.find('\n');
    if (std::optional<json::object> message = Parse(text.substr(0, end))) messages.push_back(std::move(*message));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // One reader an input: each set-up costs more than the bodies themselves.
  switch ((data[0] >> 1) % 3) {
    case 0: FuzzServer(messages, started); break;
    case 1: FuzzLobby(messages); break;
    default: FuzzRoom(messages); break;
  }
  return 0;
}
