// One battle frame of a full room as one client sees it: 20 characters this
// client runs (each turning, so its move part keeps checking and now and
// then sends) and 20 copies of another client's characters (each steered by
// dead reckoning), while 200 packages arrive for the copies: moves, skill
// uses and statuses, routed by the room synchroniser. Sends go to a
// connection that only counts them.

#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/scene/BattleComponents.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Runtime.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "online/rooms/ILobbyControlContext.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/OnlineRooms.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/NetworkControl.h"
#include "online/rooms/sync/RoomControl.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace json = boost::json;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kOwned = 20;
constexpr int kCopies = 20;
constexpr int kPackages = 200;

// __FILE__ is the path the compiler was given, so "bench/room_sync_bench.cpp" goes up twice to an
// empty path and yields "content", relative to the working directory; an absolute source path
// yields an absolute folder.
const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

// Aborts in every build type, where an assert would vanish under NDEBUG and let the benchmark time
// a frame on empty tables.
void Require(bool loaded) {
  if (!loaded) std::abort();
}

// The ids here are used by name further on: HERO points at attribute row A and is what
// MakeCombatant initialises from, while S_CAST and ST_STACK are what PackageFor sends. Renaming
// one means changing both places. The skill trigger table is loaded with its header alone, so
// S_CAST has no trigger rows.
void LoadTables() {
  Require(AttributeStaticData::InitStaticData("ID,MAX_HP,SPEED,Walk_Speed,ATK_SPEED\nA,2000,6,2,1\n", true));
  Require(CharacterStaticData::InitStaticData("ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID,IsPlayer\nHERO,N,P_Hero,3,A,1\n",
                                              true));
  Require(SkillStaticData::InitStaticData("ID,PROPERTY,CD_TIME,USING_TIME\nS_CAST,5,,0.5\n", true));
  Require(SkillTriggerStaticData::InitStaticData("SKILL_ID,INDEX,MISSILE_NAME,DELAY_MSTIME\n", true));
  Require(StatusStaticData::InitStaticData("ID,STACK_TYPE,STACK_COUNT,PERIOD\n33,33,1,10\nST_STACK,5,3,4\n", true));
  Require(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue\nRecoverStandBy,0.01,\n", true));
}

// Reports itself connected at all times and drops what it is given. The sender still has to build
// the JSON object before the call, so that cost stays in the measured frame; only the transport is
// left out.
class CountingConnection : public IConnection {
 public:
  IConnectionContext* Context() const override { return context_; }
  void SetContext(IConnectionContext* inContext) override { context_ = inContext; }
  bool IsConnected() const override { return true; }
  void Send(const json::object& /*inData*/) override { ++sent; }
  void Poll() override {}
  void Close() override {}
  long sent = 0;

 private:
  // Borrowed, not owned: the connection never deletes its context.
  IConnectionContext* context_ = nullptr;
};

class QuietLobby : public GNET::ILobbyControlContext {
 public:
  GNET::LobbyControl* GetLobbyControl() const override { return lobby_; }
  void SetLobbyControl(GNET::LobbyControl* inLobbyControl) override { lobby_ = inLobbyControl; }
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
  void OnNetResponseRoomStart(bool /*isStart*/) override {}

 private:
  GNET::LobbyControl* lobby_ = nullptr;
};

// Gives the same answers whatever the character: no remote player can be hit and no revive is
// processed, so the measured frame holds no battle rules. The remote camp is the one MakeCombatant
// gives every character.
class QuietPolicy : public RoomBattlePolicy {
 public:
  CampEnum RemotePlayerCamp() const override { return CampEnum::PLAYER_CAMP; }
  bool IsRemotePlayerCanBeHit() const override { return false; }
  void OnSetRoomMaster(bool) override {}
  bool CheckReviveProcess(GNetCharacter&) override { return false; }
  void OnRevive(GNetCharacter&, const json::object&) override {}
  void OnDamaged(GNetCharacter&, DamageInfo&) override {}
  void OnCommand(GNetCharacter&, const json::object&) override {}
  void OnCommand(const json::object&) override {}
  void OnNewNetCharacter(GNetCharacter&) override {}
  void OnDestroyNetCharacter(GNetCharacter&) override {}
  void OnLevelOver(bool) override {}
  void OnConnectionClosed() override {}
  void OnCharacterDead(GNetCharacter&) override {}
  void OnChangeVisible(GNetCharacter&) override {}
};

// Adds every component before calling Init, so the whole set is on the object by the time the
// character is set up. The character data must name a row that LoadTables has loaded.
CharacterControl* MakeCombatant(int index) {
  engine::GameObject* go = engine::GameObject::Create("Hero" + std::to_string(index));
  auto* character = go->AddComponent<CharacterControl>();
  go->AddComponent<CharacterAnimatorControl>();
  go->AddComponent<CharacterSkillControl>();
  go->AddComponent<CharacterStatusControl>();
  go->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  go->AddComponent<engine::Animator>()->set_runtimeAnimatorController(
      engine::RuntimeAnimatorController::Load("Animator/Character"));
  // Lays the characters out ten to a row, 3 units apart: index 27 stands at x = 7 * 3 = 21, z = 2
  // * 3 = 6. Owned characters take the first two rows and copies the next two, so no two start on
  // the same spot.
  go->transform()->SetPosition({static_cast<float>(index % 10) * 3.0f, 0, static_cast<float>(index / 10) * 3.0f});
  auto data = std::make_shared<CharacterData>();
  data->Init("HERO");
  character->Init(data, CampEnum::PLAYER_CAMP, true);
  return character;
}

// A networked character from the shipped template, bound to a combatant.
GNetCharacter* Network(::RoomControl& ioRoom, const GNET::NetworkControl* inPrefab, const std::string& inOwner,
                       int inIndex, bool isOwned) {
  GNET::NetworkControl* object = FileSystem::InstantiateObject<GNET::NetworkControl>(inPrefab);
  // This id is the key in the room's map and must match the "ID" PackageFor writes: owner "12"
  // with index 20 gives "12_20", the first copy.
  object->NetObjectID = inOwner + "_" + std::to_string(inIndex);
  object->NetID = inOwner;
  object->Init();
  object->IsServer = isOwned;
  ioRoom.NetworkControlMap[object->NetObjectID] = object;
  GNetCharacter* net = object->GetComponent<GNetCharacter>();
  net->InitCharacterControl(MakeCombatant(inIndex));
  return net;
}

// Both the copy and the kind follow from the package number, and 20 copies is a multiple of the
// cycle of ten, so a copy gets the same kind each time. Copies 4 and 14 get only skill uses,
// copies 9 and 19 only statuses, the other 16 only moves. A frame's 200 packages are thus 160
// moves, 20 skill uses and 20 statuses, ten packages to each copy.
json::object PackageFor(int inPackage, float inTime) {
  const int copy = inPackage % kCopies;
  // Starts out as a move; the skill and status branches overwrite "CI". Package 24 goes to copy 24
  // % 20 = 4, so its id is "12_24".
  json::object package{{"CI", 1}, {"ID", "12_" + std::to_string(kOwned + copy)}, {"From", "12"}};
  if (inPackage % 10 == 9) {
    package["CI"] = 3;
    package["Buff"] = json::object{{"StatusStaticID", "ST_STACK"}, {"StackCount", 2}, {"EndTime", 3.5}};
  } else if (inPackage % 10 == 4) {
    package["CI"] = 2;
    package["Sk"] = json::object{{"SkillID", "S_CAST"},
                                 {"Position", json::array{copy * 3.0f, 0, 0}},
                                 {"Direction", json::array{0, 0, 1}}};
  } else {
    // Adding the package number gives the ten moves one copy receives in a frame different points
    // on a unit circle round x = copy * 3. At time 0 package 1 has a = 1: "P" is "3.5" and "0.8",
    // as text with one decimal, and "D" is 40.
    const float a = inTime + static_cast<float>(inPackage);
    package["P"] = json::array{fmt::format("{:.1f}", copy * 3.0f + std::cos(a)), fmt::format("{:.1f}", std::sin(a))};
    package["D"] = static_cast<int>(a * 40.0f) % 360;
    package["M"] = 1;
  }
  return package;
}

void RoomSyncFrame(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Resources::SetRoot(kContent);
  LoadTables();
  // Component types are registered before the template is loaded and instantiated, since both need
  // to turn type names into components.
  BattleComponents::RegisterTypes();
  OnlineRooms::RegisterTypes();
  engine::GameObject::Create("BattleStage")->AddComponent<BattleStageControl>();
  engine::GameObject* prefab = engine::Resources::LoadTemplate("GNet/NetCharacter");
  if (!prefab) return state.SkipWithError("no networked character template");
  auto* manager = engine::GameObject::Create("RoomNetwork")->AddComponent<RoomNetworkManager>();
  auto connection = std::make_shared<CountingConnection>();
  manager->SetConnection(connection);
  // "77" is this client and "12" the other player. The owner ids passed to Network, the lobby's
  // player entry and the "From" of each package must keep to these two.
  manager->NetID = "77";
  QuietLobby lobbyScreen;
  GNET::LobbyControl lobby(&lobbyScreen, connection);
  GNET::NetPlayerInfo other;
  other.Name = "Bo";
  lobby.NetPlayerInfoMap->insert_or_assign("12", other);
  manager->RoomControl = std::make_shared<::RoomControl>(lobby);
  ::RoomControl& room = *manager->RoomControl;
  room.BattlePolicy = std::make_shared<QuietPolicy>();
  const auto* networkPrefab = prefab->GetComponent<GNET::NetworkControl>();
  std::vector<CharacterControl*> owned;
  // Only the owned combatants are kept, as the loop steers them by hand; the copies move by
  // packages alone. Their indices start at kOwned, which keeps grid places and object ids apart.
  for (int i = 0; i < kOwned; ++i) owned.push_back(Network(room, networkPrefab, "77", i, true)->CharacterControl.get());
  for (int i = 0; i < kCopies; ++i) Network(room, networkPrefab, "12", kOwned + i, false);
  // Two frames run before the timing starts, so the first-frame work of the new objects stays out
  // of the figures.
  runtime.Step(kFrame);
  runtime.Step(kFrame);

  long frame = 0;
  // Taken after the warm-up frames, so what they sent does not count towards the average per
  // frame.
  const long sentBefore = connection->sent;
  for (auto _ : state) {
    // Time comes from the frame number, not from a clock, so every run feeds the same directions
    // and packages in the same order. Each owned character turns by 1/60 radian a frame.
    const float t = static_cast<float>(frame) * kFrame;
    for (int i = 0; i < kOwned; ++i) {
      const float a = t + static_cast<float>(i);
      owned[static_cast<std::size_t>(i)]->Move({std::cos(a), 0, std::sin(a)});
    }
    // The packages are delivered before the step, so the same frame works on them. PackageFor runs
    // inside the timed loop, so building the JSON is part of the figure.
    for (int p = 0; p < kPackages; ++p) room.OnDataReceive(connection.get(), PackageFor(p, t));
    runtime.Step(kFrame);
    ++frame;
  }
  state.counters["sent_per_frame"] =
      static_cast<double>(connection->sent - sentBefore) / static_cast<double>(state.iterations());
  // Items are packages, yet the time behind them also covers the 20 owned moves and the whole
  // engine step.
  state.SetItemsProcessed(state.iterations() * kPackages);
}
BENCHMARK(RoomSyncFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
