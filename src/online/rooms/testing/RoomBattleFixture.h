#pragma once

#include "battle/ai/AIStateContainer.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleHPBarCanvas.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/testing/HPBarFixture.h"
#include "battle/model/StatusStaticData.h"
#include "battle/scene/BattleComponents.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/core/JsonSerializer.h"
#include "foundation/effects/PrefabCacheControl.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "online/rooms/OnlineRooms.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/NetworkControl.h"
#include "online/rooms/sync/RoomControl.h"
#include "online/rooms/testing/RoomFixture.h"
#include "online/rooms/testing/TestPolicy.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace room_testing {

// The overhead bars the HUD hands out: plain bars with a name label.
class PlainBars : public BattleHPBarCanvas {
 public:
  BloodControl* CreateBloodUI(CharacterControl* inCharacter, float inShowHeight) override {
    BloodControl* bar = hpbar_testing::MakeBloodBar(inCharacter, inShowHeight);
    bar->gameObject()->SetActive(false);
    ++made;
    return bar;
  }
  int made = 0;
};

// The room of RoomTest in battle: this client's net id is "77", the room
// connection object carries the shipped networked character template, the
// short-key map of the shipped content is read, and a battle root with a
// HUD stands in for the battle scene. Heroes "7", "8" and "9" and the
// monster "M_SLIME" have 2000 HP; "Player/P_Hero" is their model. The test
// policy is installed for the co-op scene "1201" and made by OnLevelInit.
class RoomBattleTest : public RoomTest {
 protected:
  static constexpr std::string_view kHeroPrefab = combatant_testing::kHeroPrefab;

  void SetUp() override {
    RoomTest::SetUp();
    BattleComponents::RegisterTypes();
    OnlineRooms::RegisterTypes();
    ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,MAX_HP,SPEED,Walk_Speed\nA_HERO,2000,6,2\n", true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData(
        "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID,IsPlayer\n"
        "7,N_7,P_Hero,3,A_HERO,1\n8,N_8,P_Hero,3,A_HERO,1\n9,N_9,P_Hero,3,A_HERO,1\n"
        "M_SLIME,N_SLIME,M_Slime,2,A_HERO,0\n",
        true));
    ASSERT_TRUE(StatusStaticData::InitStaticData("ID,STACK_TYPE,PERIOD\n33,33,10\n", true));
    ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Type,CanPVE\nR1,NetPVE,1\n", true));
    WriteContent("Player/P_Hero.prefab", std::string(kHeroPrefab));
    WriteContent("Animator/Character.controller", engine::testing::ShippedText("Animator/Character.controller"));
    WriteContent("GNet/NetCharacter.prefab", engine::testing::ShippedText("GNet/NetCharacter.prefab"));
    JsonSerializer::ReadMatchString(engine::testing::ShippedText("StaticData/JsonKey.txt"));
    engine::GameObject* prefab = engine::Resources::LoadTemplate("GNet/NetCharacter");
    ASSERT_NE(prefab, nullptr);
    manager->GameObjectPrefabs = {prefab->GetComponent<GNET::NetworkControl>()};
    manager->NetID = "77";

    battle = engine::GameObject::Create("BattleStage")->AddComponent<BattleStageControl>();
    rt().Step(0);
    battle->StopAllCoroutines();
    auto* hud = battle->gameObject()->AddComponent<BattleHUDControl>();
    bars = engine::GameObject::Create("Bars")->AddComponent<PlainBars>();
    hud->BattleHPBarCanvas = bars;
    battle->BattleHUDControl = hud;

    RoomControl::Policies = {};
    RoomControl::Policies.PVEBattlePolicy = [this](RoomControl&) {
      policy = std::make_shared<RecordingPolicy>();
      return policy;
    };
  }
  void TearDown() override {
    RoomControl::Policies = {};
    RoomTest::TearDown();
    JsonSerializer::ResetKeysForTests();
    AttributeStaticData::ClearStaticData();
    StatusStaticData::ClearStaticData();
    ActivityStaticData::ResetForTests();
    PrefabCacheControl::ResetForTests();
  }

  // The lobby hands the room to a new synchroniser (the room is "11" of the
  // co-op scene), and the battle scene's level is set up.
  ::RoomControl& StartBattle() {
    lobby->RoomInfo = GNET::RoomInfo{};
    lobby->RoomInfo->ID = "11";
    lobby->RoomInfo->SceneID = "1201";
    manager->LobbyControl.reset();
    manager->RoomControl = std::make_shared<::RoomControl>(*lobby);
    manager->RoomControl->OnLevelInit();
    return *manager->RoomControl;
  }
  ::RoomControl& Room() { return *manager->RoomControl; }
  // Frames until the condition holds; false after maxFrames.
  bool Until(const std::function<bool()>& inDone, int inMaxFrames = 300) {
    return rt().RunUntil(inDone, inMaxFrames, lobby_testing::kFrame);
  }

  // A combatant from the hero model with the row's numbers and full HP.
  CharacterControl* Fighter(const std::string& inName, std::string_view inStaticID,
                            CampEnum inCamp = CampEnum::PLAYER_CAMP) {
    engine::GameObject* model = engine::Resources::LoadTemplate("Player/P_Hero");
    EXPECT_NE(model, nullptr);
    if (!model) return nullptr;
    engine::GameObject* made = FileSystem::InstantiateObject(model);
    made->set_name(inName);
    auto* character = made->GetComponent<CharacterControl>();
    auto data = std::make_shared<CharacterData>();
    data->Init(inStaticID);
    character->Init(data, inCamp, true);
    battle->AddCharacter(character);
    return character;
  }
  // A monster with a state machine that is running.
  CharacterControl* Monster(const std::string& inName) {
    CharacterControl* monster = Fighter(inName, "M_SLIME", CampEnum::ENEMY_CAMP);
    monster->IsMonster = true;
    std::string error;
    auto* ai = monster->gameObject()->AddComponent<FSMAIControl>();
    ai->AIContainer = AIStateContainer::Parse(R"({"DefaultState": "A", "States": [{"Name": "A"}]})", "test", error);
    monster->FSMAIControl = ai;
    return monster;
  }

  // The spawn record another client sends for its hero (or monster): the
  // character record of the object's GNetCharacter with the battle data
  // under its short key, and empty states for the other components.
  static boost::json::object SpawnOf(const std::string& inOwner, const std::string& inID,
                                     const GNET::NetCharacterInfo& inInfo) {
    boost::json::object record = JsonSerializer::s_JsonSerializer.SerializeToJson(inInfo);
    return {{"SpawnID", inID},
            {"Index", 0},
            {"NID", inOwner},
            {"Serial", boost::json::array{boost::json::object{{"R1", record}}, boost::json::object{},
                                          boost::json::object{}, boost::json::object{}}}};
  }
  static GNET::NetCharacterInfo HeroRecord(const std::string& inOwner, const std::string& inName, int64_t inHP) {
    GNET::NetCharacterInfo info;
    info.CharID = "9";
    info.ScoreID = inOwner;
    info.Name = inName;
    info.ChangeCharacterVisible = true;
    info.Data = std::make_shared<CharacterData>();
    info.Data->Init("9");
    info.Data->DirectSetHP(inHP);
    return info;
  }
  static GNET::NetCharacterInfo MonsterRecord(const std::string& inName, int64_t inHP) {
    GNET::NetCharacterInfo info;
    info.CharID = "M_SLIME";
    info.IsMonster = true;
    info.IsEnemy = true;
    info.Name = inName;
    info.ChangeCharacterVisible = true;
    info.Data = std::make_shared<CharacterData>();
    info.Data->Init("M_SLIME");
    info.Data->DirectSetHP(inHP);
    return info;
  }

  // The packages the client sent for the object, holding the key, in order.
  std::vector<boost::json::object> SentFor(std::string_view inID, std::string_view inKey) {
    std::vector<boost::json::object> out;
    for (boost::json::object& message : SentWith(inKey)) {
      const boost::json::value* id = message.if_contains("ID");
      if (id && id->is_string() && id->get_string() == inID) out.push_back(std::move(message));
    }
    return out;
  }

  GNET::NetworkControl* Object(const std::string& inID) {
    auto it = Room().NetworkControlMap.find(inID);
    return it == Room().NetworkControlMap.end() ? nullptr : it->second.get();
  }
  GNetCharacter* NetOf(const std::string& inID) {
    GNET::NetworkControl* object = Object(inID);
    return object ? object->GetComponent<GNetCharacter>() : nullptr;
  }

  BattleStageControl* battle = nullptr;
  PlainBars* bars = nullptr;
  std::shared_ptr<RecordingPolicy> policy;
};

}  // namespace room_testing
