#pragma once

#include "battle/characters/CharacterControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkIdentity.h"
#include "online/rooms/legacy/GameNetworkManager.h"
#include "online/rooms/legacy/LegacyNetworking.h"
#include "online/rooms/legacy/NetCharacter.h"
#include "online/rooms/legacy/NetMoveCharacter.h"
#include "online/screens/rooms/legacy/NetRoomUIControl.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace legacy_testing {

// A battle root with the hero template of the character table's "P_Hero"
// rows, and three peers of the older networking path in one process: a host
// and the clients A and B, each a network manager without its room screen
// whose player template carries the companion. One scene stands for one
// machine: Watch keeps the copies of every other peer from running frames,
// so they stand for other machines that only take commands and calls.
class LegacyNetTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    LegacyNetworking::RegisterTypes();
    NetRoomUIControl::Install();
    WriteContent("Player/P_Hero.prefab", std::string(combatant_testing::kHeroPrefab));
    battle = MakeBattle();
    MakeGround();
    playerTemplate = engine::GameObject::CreateAsset("NetPlayer");
    playerTemplate->AddComponent<engine::NetworkIdentity>();
    playerTemplate->AddComponent<NetCharacter>();
    playerTemplate->AddComponent<NetMoveCharacter>();
    host = Peer("Host");
    a = Peer("A");
    b = Peer("B");
  }
  void TearDown() override {
    NetCharacter::MainCharacter = nullptr;
    CombatantTest::TearDown();
  }

  GameNetworkManager* Peer(const std::string& name) {
    auto* peer = engine::GameObject::Create(name)->AddComponent<GameNetworkManager>();
    peer->IsForTest = true;
    peer->playerPrefab = playerTemplate;
    return peer;
  }
  // Only `watched` runs the frames of its copies.
  void Watch(GameNetworkManager* watched) {
    for (GameNetworkManager* peer : {host, a, b}) peer->PeerRoot()->SetActive(peer == watched);
  }
  void JoinAll() {
    ASSERT_TRUE(host->StartHost());
    ASSERT_TRUE(a->StartClient());
    ASSERT_TRUE(b->StartClient());
    Frames(8);
  }

  // The companion that `holder` knows of the player object `owner` joined
  // with, or none.
  static NetCharacter* CopyOf(GameNetworkManager* holder, GameNetworkManager* owner) {
    if (!holder->client() || !owner->client()) return nullptr;
    const int connection = owner->client()->connectionId();
    for (engine::NetworkIdentity* id : holder->client()->Objects())
      if (id->isPlayer() && id->ownerConnectionId() == connection) return id->GetComponent<NetCharacter>();
    return nullptr;
  }
  static std::string Text(std::string_view staticID) { return NetCharacter::RecordText(Data(staticID).get()); }
  static std::string IdText(const NetCharacter* companion) { return std::to_string(companion->netId()); }

  BattleStageControl* battle = nullptr;
  engine::GameObject* playerTemplate = nullptr;
  GameNetworkManager* host = nullptr;
  GameNetworkManager* a = nullptr;
  GameNetworkManager* b = nullptr;
};

}  // namespace legacy_testing
