/*
 * Exercises spawn points against a small battle built in memory: a character table, a level whose
 * template map is filled by hand, and a HUD that makes real bars. Group drives the whole coroutine
 * path from the point to its answer, while several tests call the synchronous CreateCharacter with
 * a template to look at one creation alone. The last tests load a point from a written level
 * template and let a wave link its points, which covers the authored fields and the hand-over to
 * the wave.
 */
#include "battle/scene/MonsterBornControl.h"

#include "battle/characters/testing/CombatantFixture.h"
#include "battle/ai/AIObjectRegistry.h"
#include "battle/hud/BattleHPBarCanvas.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/testing/HPBarFixture.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/MathHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace combatant_testing;

// Bars made on request, as the HUD's canvas makes them.
class RecordingBars : public BattleHPBarCanvas {
 public:
  // Stands in for the canvas so that a bar is built with the character and height the point
  // passed, which the bar test reads back.
  BloodControl* CreateBloodUI(CharacterControl* inCharacter, float inShowHeight) override {
    BloodControl* bar = hpbar_testing::MakeBloodBar(inCharacter, inShowHeight);
    return bar;
  }
};

// A battle with a level design whose monster templates are made here: a
// body with a skinned part and a node "Bone_Head" under a "Spine".
class SpawnPointTest : public CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    // The rows differ in their model cell: 1001 has spaces around the name to show trimming, 1002
    // serves as the linked part, 1003 is blank to reach EmptyMonster, and 1004 names a model that
    // has no template.
    LoadTable<CharacterStaticData>(std::string(kCharacterTable) +
                                   "1001,N_SLIME, M_Slime ,2,A_HERO,,,,\n"
                                   "1002,N_PART,M_Part,2,A_HERO,,,,\n"
                                   "1003,N_BLANK,,2,A_HERO,,,,\n"
                                   "1004,N_GONE,M_Gone,2,A_HERO,,,,\n");
    battle = MakeBattle();
    // The level has to exist before the Template calls below, which write into its
    // MonsterPrefabMap.
    level = engine::GameObject::Create("LD")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
    hud = battle->gameObject()->AddComponent<BattleHUDControl>();
    hud->BattleHPBarCanvas = engine::GameObject::Create("Bars")->AddComponent<RecordingBars>();
    battle->BattleHUDControl = hud;
    Template("M_Slime");
    Template("M_Part");
    Template("EmptyMonster");
    level->MonsterPrefabMap["M_Gone"] = nullptr;  // looked for, not found
  }

  engine::GameObject* Template(const std::string& name) {
    CharacterControl* body = MakeCombatant(name);
    // Values that differ from the point's default of -1, so a test can tell a kept template value
    // from a copied one.
    body->BloodUIHeight = 2.5f;
    body->HitUIHeight = 1.5f;
    body->set_RepulseFriction(0.3f);
    // The bone sits two levels down, body to Spine to Bone_Head, so binding to it works only if
    // the search descends past the direct children.
    engine::GameObject* spine = engine::GameObject::Create("Spine");
    spine->transform()->SetParent(body->transform(), false);
    engine::GameObject* head = engine::GameObject::Create("Bone_Head");
    head->transform()->SetParent(spine->transform(), false);
    head->transform()->SetLocalPosition({0, 1.8f, 0});
    // The live body is only a mould: it is cloned into an asset and then destroyed, so it does not
    // remain in the scene beside the characters made from it.
    engine::GameObject* asset = engine::Runtime::Get().CloneAsset(*body->gameObject());
    engine::Destroy(body->gameObject());
    level->MonsterPrefabMap[name] = asset;
    return asset;
  }

  MonsterBornControl* Point(const std::string& name, int32_t id) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // Neither at the origin nor unrotated, so a mix-up of local and world placement changes the
    // numbers the tests compare.
    go->transform()->SetPosition({4, 0, 6});
    go->transform()->SetRotation(engine::Quaternion::AngleAxis(90, engine::Vector3::up()));
    auto* point = go->AddComponent<MonsterBornControl>();
    point->CharacterStaticID = id;
    return point;
  }

  // Runs the group creation on the point and gives its answer.
  std::vector<engine::GameObject*> Group(MonsterBornControl* point, bool dropItem = true) {
    // Counts the answers as well as keeping the list, because an empty list is a valid result and
    // could not be told from a callback that never ran. The locals are captured by reference,
    // which relies on the wait below finishing before they go out of scope.
    int answers = 0;
    std::vector<engine::GameObject*> made;
    point->StartCoroutine(point->CreateCharacterByLinkSetting(dropItem, [&](std::vector<engine::GameObject*> inList) {
      ++answers;
      made = std::move(inList);
    }));
    EXPECT_TRUE(Until([&] { return answers > 0; }, 30));
    EXPECT_EQ(answers, 1);
    return made;
  }

  static CharacterControl* Character(engine::GameObject* object) {
    return object ? object->GetComponent<CharacterControl>() : nullptr;
  }

  BattleStageControl* battle = nullptr;
  LevelDesignControl* level = nullptr;
  BattleHUDControl* hud = nullptr;
};

// Covers the full group in one run. The point is a boss to show that the flag reaches only the
// main character, the second bone name matches nothing, and SubFSMAISetting_2 stays null, so the
// third character shows both fallbacks: it remains a child of the point and gets no FSMAIControl.
TEST_F(SpawnPointTest, AGroupIsTheMainCharacterThenBothLinkedOnesBoundToTheirBones) {
  MonsterBornControl* point = Point("Golem", 1001);
  point->IsBoss = true;
  point->SubCharacterStaticID_1 = "1002";
  point->SubCharacterBindBoneName_1 = "Bone_Head";
  point->SubCharacterStaticID_2 = "1002";
  point->SubCharacterBindBoneName_2 = "Bone_Tail";  // no such node
  point->FSMAISetting = std::make_shared<AIStateContainer>();
  point->SubFSMAISetting_1 = std::make_shared<AIStateContainer>();

  const std::vector<engine::GameObject*> made = Group(point, false);
  ASSERT_EQ(made.size(), 3u);
  CharacterControl* main = Character(made[0]);
  CharacterControl* first = Character(made[1]);
  CharacterControl* second = Character(made[2]);
  ASSERT_TRUE(main && first && second);
  EXPECT_EQ(made[0]->name(), "Golem");
  EXPECT_EQ(main->CharacterStaticID, "1001");
  EXPECT_EQ(first->CharacterStaticID, "1002");
  EXPECT_FALSE(main->IsDropItem);
  EXPECT_TRUE(first->IsDropItem) << "linked characters keep their own";
  EXPECT_TRUE(main->IsBoss);
  EXPECT_FALSE(first->IsBoss);
  EXPECT_EQ(first->HostCharacter.get(), main);
  EXPECT_EQ(second->HostCharacter.get(), main);
  for (CharacterControl* c : {main, first, second}) {
    EXPECT_TRUE(c->IsMonster);
    // The born position is the point's own, although the objects were created 15 lower.
    EXPECT_EQ(c->BornPosition, engine::Vector3(4, 0, 6));
  }

  EXPECT_EQ(made[0]->transform()->parent(), point->transform());
  // The point's height of 0 less kHiddenDepth gives -15; x and z are the point's.
  EXPECT_EQ(made[0]->transform()->localPosition(), engine::Vector3(4, -15, 6)) << "made out of sight";
  EXPECT_EQ(made[1]->transform()->parent()->gameObject()->name(), "Bone_Head");
  EXPECT_TRUE(made[1]->transform()->IsChildOf(made[0]->transform()));
  EXPECT_EQ(made[1]->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(made[2]->transform()->parent(), point->transform()) << "an unmatched bone leaves it at the point";

  ASSERT_NE(made[0]->GetComponent<FSMAIControl>(), nullptr) << "added where the model has none";
  EXPECT_EQ(made[0]->GetComponent<FSMAIControl>()->AIContainer, point->FSMAISetting);
  ASSERT_NE(made[1]->GetComponent<FSMAIControl>(), nullptr);
  EXPECT_EQ(made[1]->GetComponent<FSMAIControl>()->AIContainer, point->SubFSMAISetting_1);
  EXPECT_EQ(made[2]->GetComponent<FSMAIControl>(), nullptr) << "no graph keeps the model's own";
}

// An empty id, a number without a row and a text that is no number all end at the row check in
// CreateCharacter, before a template is asked for. The group then goes on with the second id.
TEST_F(SpawnPointTest, AMissingFirstLinkedCharacterDoesNotStopTheSecond) {
  for (const std::string missing : {"", "9999", "abc"}) {
    MonsterBornControl* point = Point("P", 1001);
    point->SubCharacterStaticID_1 = missing;
    point->SubCharacterStaticID_2 = "1002";
    const std::vector<engine::GameObject*> made = Group(point);
    ASSERT_EQ(made.size(), 2u) << missing;
    EXPECT_EQ(Character(made[1])->CharacterStaticID, "1002") << missing;
  }
}

// The ids fail at different steps: 5555 at the row check, 1004 only once its template is
// requested. Both end the group before the linked loop, so the valid "1002" is not created.
TEST_F(SpawnPointTest, WithoutAMainCharacterTheGroupIsEmpty) {
  for (int32_t id : {5555 /* no row */, 1004 /* no template */}) {
    MonsterBornControl* point = Point("P", id);
    point->SubCharacterStaticID_1 = "1002";
    EXPECT_TRUE(Group(point).empty()) << id;
    EXPECT_EQ(point->transform()->childCount(), 0) << "no linked character either";
  }
  // Here the id and the template are fine, and the missing level alone ends the creation.
  MonsterBornControl* point = Point("P", 1001);
  battle->LevelDesignControl = nullptr;
  EXPECT_TRUE(Group(point).empty()) << "no level to load templates";
}

// The steps depend on their order, since LoadName keeps its name and id between calls and each
// expectation starts from what the previous call left.
TEST_F(SpawnPointTest, TheTemplateNameIsTheTrimmedModelTheOverrideOrEmptyMonster) {
  MonsterBornControl* point = Point("P", 1001);
  EXPECT_EQ(point->LoadName(true, ""), "M_Slime");
  EXPECT_EQ(point->_StaticID, 1001);
  // The name is already resolved for 1001, so the override has no effect until the id changes to
  // 1002, where it wins over that row's M_Part.
  point->OverrideModelName = "M_Big";
  EXPECT_EQ(point->LoadName(true, ""), "M_Slime") << "resolved once for the id";
  point->CharacterStaticID = 1002;
  EXPECT_EQ(point->LoadName(true, ""), "M_Big");

  EXPECT_EQ(point->LoadName(false, "1001"), "M_Slime") << "linked characters take no override";
  EXPECT_EQ(point->_StaticID, 1001);
  // No row means _LoadName is not touched, yet _StaticID still moves to the parsed id, or to -1
  // for "abc".
  EXPECT_EQ(point->LoadName(false, "9999"), "M_Slime") << "a missing row keeps the last name";
  EXPECT_EQ(point->_StaticID, 9999);
  EXPECT_EQ(point->LoadName(false, "abc"), "M_Slime");
  EXPECT_EQ(point->_StaticID, -1);
  // This row exists, so its blank model replaces the old name, and the empty result turns into
  // EmptyMonster.
  EXPECT_EQ(point->LoadName(false, "1003"), "EmptyMonster");

  MonsterBornControl* blank = Point("B", 1003);
  const std::vector<engine::GameObject*> made = Group(blank);
  ASSERT_EQ(made.size(), 1u) << "the empty model's template is asked for";
}

// The main character is recognised by its id text, not by its place in the group, so the linked
// "1001" also takes the boss flag.
TEST_F(SpawnPointTest, ALinkedIdEqualToTheMainIdIsTheMainCharacter) {
  MonsterBornControl* point = Point("P", 1001);
  point->IsBoss = true;
  point->SubCharacterStaticID_1 = "1001";
  const std::vector<engine::GameObject*> made = Group(point);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_TRUE(Character(made[1])->IsBoss);
}

// Calls the synchronous overload repeatedly on one point, because the drift builds on the
// ModelScale the previous creation stored.
TEST_F(SpawnPointTest, NonBossSizesDriftFromTheLastWhileABossKeepsItsScale) {
  engine::GameObject* prefab = level->MonsterPrefabMap["M_Slime"].get();
  // Three different axes show which one is used: the z scale is expected to be ModelScale * 2, not
  // ModelScale * 4.
  prefab->transform()->SetLocalScale({2, 3, 4});
  // A fixed seed makes the drift the same on each run, so the check that the sizes differ cannot
  // fail by chance.
  MathHelper::Seed(11);

  MonsterBornControl* point = Point("P", 1001);
  std::vector<float> scales{point->ModelScale};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* made = point->CreateCharacter("1001", prefab);
    ASSERT_NE(made, nullptr);
    scales.push_back(point->ModelScale);
    EXPECT_FLOAT_EQ(Character(made)->ModelScale, point->ModelScale);
    EXPECT_FLOAT_EQ(made->transform()->localScale().z, point->ModelScale * 2) << "the template's first axis";
  }
  // Compares neighbours rather than the first size, since three steps of 0.05 may end up to 0.15
  // away from it. The extra 1e-6 allows for float rounding.
  for (size_t i = 1; i < scales.size(); ++i) EXPECT_LE(std::fabs(scales[i] - scales[i - 1]), 0.05f + 1e-6f);
  EXPECT_FALSE(scales[1] == scales[2] && scales[2] == scales[3]);

  // For a boss, 0 and -2 both become 1 and 1.4 stays, with no drift over three creations.
  for (float authored : {0.0f, -2.0f, 1.4f}) {
    MonsterBornControl* boss = Point("Boss", 1001);
    boss->IsBoss = true;
    boss->ModelScale = authored;
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* made = boss->CreateCharacter("1001", prefab);
      EXPECT_FLOAT_EQ(Character(made)->ModelScale, authored > 0 ? authored : 1) << authored;
      EXPECT_EQ(Character(made)->BloodUI.get(), nullptr) << "a boss has the HUD's bar";
    }
  }
}

TEST_F(SpawnPointTest, PositiveHeightsAndFrictionApplyAndTheRestIsCopied) {
  const engine::GameObject* prefab = level->MonsterPrefabMap["M_Slime"].get();
  MonsterBornControl* point = Point("P", 1001);
  // Created with the point's defaults: heights and friction of -1 leave the template's 2.5, 1.5
  // and 0.3, whereas EffectScale is copied even at -1.
  CharacterControl* kept = Character(point->CreateCharacter("1001", prefab));
  EXPECT_FLOAT_EQ(kept->BloodUIHeight, 2.5f);
  EXPECT_FLOAT_EQ(kept->HitUIHeight, 1.5f);
  EXPECT_FLOAT_EQ(kept->_RepulseFriction, 0.3f);
  EXPECT_FLOAT_EQ(kept->EffectScale, -1);

  point->BloodUIHeight = 3;
  point->HitUIHeight = 2;
  point->RepulseFriction = 0.7f;
  point->AddTime = 5;
  point->HPBerLayerCount = 4;
  point->BornStatusID = "ST_BORN";
  point->CharacterNameID = "N_KING";
  point->IsSetEnterState = true;
  point->InitVisible = false;
  point->DeadBodyVisiable = true;
  point->AlwaysCanUseSkill = true;
  point->BornEffectTime = 1.25f;
  point->BornSound = std::make_shared<engine::AudioClip>();
  point->BornSound->name = "Roar";
  // One null entry is enough to make the list non-empty, and only an empty list leaves the
  // character's own effects.
  point->ModelEffects = {nullptr};
  CharacterControl* set = Character(point->CreateCharacter("1001", prefab));
  EXPECT_FLOAT_EQ(set->BloodUIHeight, 3);
  EXPECT_FLOAT_EQ(set->HitUIHeight, 2);
  EXPECT_FLOAT_EQ(set->_RepulseFriction, 0.7f);
  EXPECT_EQ(set->AddTime, 5);
  EXPECT_EQ(set->HPBerLayerCount, 4);
  EXPECT_EQ(set->BornStatusID, "ST_BORN");
  EXPECT_EQ(set->CharacterNameID, "N_KING");
  EXPECT_TRUE(set->IsSetEnterState);
  EXPECT_FALSE(set->InitVisible);
  EXPECT_TRUE(set->DeadBodyVisiable);
  EXPECT_TRUE(set->AlwaysCanUseSkill);
  EXPECT_FLOAT_EQ(set->BornEffectTime, 1.25f);
  EXPECT_EQ(set->BornSoundName, "Roar");
  EXPECT_EQ(set->ModelEffects.size(), 1u);
  // Expects the bare ModelScale, without the template's scale factor.
  EXPECT_FLOAT_EQ(set->CharacterSkillControl ? set->CharacterSkillControl->InitScale
                                             : set->GetComponent<CharacterSkillControl>()->InitScale,
                  point->ModelScale);
  // The angles are compared with a small tolerance because the rotations pass through float maths.
  // The transform check is on the world rotation, so a turn applied twice, 180 instead of 90
  // degrees, would fail it.
  const engine::Quaternion facing = point->transform()->rotation();
  EXPECT_LT(engine::Quaternion::Angle(set->m_Rotation, facing), 0.01f);
  EXPECT_LT(engine::Quaternion::Angle(set->BornRotation, facing), 0.01f);
  EXPECT_LT(engine::Quaternion::Angle(set->transform()->rotation(), facing), 0.01f);
}

TEST_F(SpawnPointTest, TheHPBarFollowsTheBarSwitches) {
  struct Case {
    bool show, always;
    bool made, shown;
  };
  const engine::GameObject* prefab = level->MonsterPrefabMap["M_Slime"].get();
  // A bar exists whenever ShowBloodUI is set; IsAlwaysShowBloodUI only decides whether it starts
  // active. The height of 3 differs from the template's 2.5, which shows that the bar was made
  // after the override.
  for (const Case& c : {Case{false, false, false, false}, Case{true, false, true, false}, Case{true, true, true, true}}) {
    MonsterBornControl* point = Point("P", 1001);
    point->ShowBloodUI = c.show;
    point->IsAlwaysShowBloodUI = c.always;
    point->BloodUIHeight = 3;
    CharacterControl* monster = Character(point->CreateCharacter("1001", prefab));
    BloodControl* bar = monster->BloodUI.get();
    ASSERT_EQ(bar != nullptr, c.made) << c.show << c.always;
    if (!bar) continue;
    EXPECT_EQ(bar->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(bar->IsAlwaysShow, c.always);
    EXPECT_EQ(bar->TargetCharacter.get(), monster);
    EXPECT_FLOAT_EQ(bar->Height, 3);
    EXPECT_EQ(bar->Name->text, monster->CharacterName());
  }
}

// Matching compares texture objects, not contents: each call of the texture helper gives a
// separate texture, and skinNew is a different material that shares the body's texture.
TEST_F(SpawnPointTest, ReplacementMaterialsMatchTheModelsByMainTexture) {
  auto texture = [] { return std::make_shared<engine::Texture2D>(1, 1); };
  auto material = [](std::shared_ptr<engine::Texture2D> t) {
    auto m = std::make_shared<engine::Material>();
    m->set_mainTexture(std::move(t));
    return m;
  };
  const auto skin = texture(), cloth = texture(), other = texture();
  const auto skinMaterial = material(skin), clothMaterial = material(cloth);
  CharacterControl* body = MakeCombatant("M_Dressed");
  body->GetComponentInChildren<engine::SkinnedMeshRenderer>()->set_sharedMaterial(skinMaterial);
  engine::GameObject* coat = engine::GameObject::Create("Coat");
  coat->transform()->SetParent(body->transform(), false);
  coat->AddComponent<engine::SkinnedMeshRenderer>()->set_sharedMaterial(clothMaterial);
  engine::GameObject* prefab = engine::Runtime::Get().CloneAsset(*body->gameObject());

  MonsterBornControl* point = Point("P", 1001);
  const auto otherNew = material(other), skinNew = material(skin), skinLater = material(skin);
  // The order is the point of the test: the null entry is passed over, otherNew matches no part,
  // skinNew is taken for the body, and skinLater loses although it matches too. The coat's cloth
  // texture has no replacement.
  point->ModelNewMaterialList = {nullptr, otherNew, skinNew, skinLater};
  engine::GameObject* made = point->CreateCharacter("1001", prefab);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->Find("Body")->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial(),
            skinNew)
      << "the first listed match";
  EXPECT_EQ(made->transform()->Find("Coat")->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial(),
            clothMaterial)
      << "no match keeps the model's";
}

// Base holds an inactive Hand, then Arm with its own Hand, then another Hand. The search skips the
// first, goes down into Arm and stops there, before it reaches the direct child listed last.
TEST_F(SpawnPointTest, BindingTakesTheFirstActiveNodeInHierarchyOrder) {
  engine::GameObject* base = engine::GameObject::Create("Base");
  auto node = [](const std::string& name, engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  };
  engine::GameObject* hidden = node("Hand", base);
  hidden->SetActive(false);
  engine::GameObject* arm = node("Arm", base);
  engine::GameObject* hand = node("Hand", arm);
  node("Hand", base);
  engine::GameObject* extra = engine::GameObject::Create("Extra");
  // Starts away from the origin so that the reset to the bone's position can be seen.
  extra->transform()->SetPosition({9, 9, 9});

  MonsterBornControl::ProcessBindBone(base, extra, "Nowhere");
  EXPECT_EQ(extra->transform()->parent(), nullptr);
  MonsterBornControl::ProcessBindBone(base, extra, "");
  EXPECT_EQ(extra->transform()->parent(), nullptr);
  MonsterBornControl::ProcessBindBone(base, extra, "Hand");
  EXPECT_EQ(extra->transform()->parent(), hand->transform());
  EXPECT_EQ(extra->transform()->localPosition(), engine::Vector3(0, 0, 0));
}

TEST_F(SpawnPointTest, AnAuthoredPointReadsItsSettingsAndGraphsFromTheLevelTemplate) {
  AIObjectRegistry::RegisterTypes();
  // The point's FSMAISetting names this graph by its path without the extension, so the content is
  // written before the level template that refers to it is loaded.
  WriteContent("AI/Wolf.json", ShippedText("AI/Wolf.json"));
  WriteContent("LevelDesign/L_Spawn.prefab", R"({"name": "L_Spawn", "children": [{"name": "Wolf", "components": [
    {"type": "MonsterBornControl", "fields": {"CharacterStaticID": 1001, "SubCharacterStaticID_1": "1002",
      "SubCharacterBindBoneName_1": "Bone_Head", "FSMAISetting": "AI/Wolf", "ModelScale": 1.5, "IsBoss": true,
      "BloodUIHeight": 4, "BornEffectOffset": [0, 1, 0]}}]}]})");
  engine::GameObject* asset = engine::Resources::LoadTemplate("LevelDesign/L_Spawn");
  ASSERT_NE(asset, nullptr);
  engine::GameObject* copy = engine::Instantiate(*asset);
  auto* point = copy->GetComponentInChildren<MonsterBornControl>();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->CharacterStaticID, 1001);
  EXPECT_EQ(point->SubCharacterBindBoneName_1, "Bone_Head");
  EXPECT_TRUE(point->IsBoss);
  EXPECT_TRUE(point->ShowBloodUI) << "unauthored fields keep their defaults";
  EXPECT_FLOAT_EQ(point->EffectScale, -1);
  EXPECT_EQ(point->BornEffectOffset, engine::Vector3(0, 1, 0));
  ASSERT_NE(point->FSMAISetting, nullptr);

  // The authored point is a boss, which keeps its scale free of drift, so the authored 1.5 can be
  // expected exactly.
  const std::vector<engine::GameObject*> made = Group(point);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->name(), "Wolf");
  EXPECT_FLOAT_EQ(Character(made[0])->ModelScale, 1.5f);
  EXPECT_FLOAT_EQ(Character(made[0])->BloodUIHeight, 4);
  EXPECT_EQ(made[0]->GetComponent<FSMAIControl>()->AIContainer, point->FSMAISetting);
}

// The wave's link step turns its spawn points into its monsters.
TEST_F(SpawnPointTest, AWaveLinksTheMonstersOfItsSpawnPointsAndKeepsAFailedPoint) {
  engine::GameObject* go = engine::GameObject::Create("W");
  go->transform()->SetParent(level->transform(), false);
  auto* wave = go->AddComponent<WaveControl>();
  wave->LevelDesign = level;
  MonsterBornControl* good = Point("Slime", 1001);
  good->SubCharacterStaticID_1 = "1002";
  good->SubCharacterBindBoneName_1 = "Bone_Head";
  good->SubCharacterStaticID_2 = "1002";  // unbound: goes with the point
  // Keeps the world placement while moving the point under the wave.
  good->transform()->SetParent(wave->transform(), true);
  MonsterBornControl* bad = Point("Gone", 1004);
  bad->transform()->SetParent(wave->transform(), true);

  engine::testing::LogCapture log;
  bool linked = false;
  // The lambda takes its values as parameters instead of captures: parameters are copied into the
  // coroutine frame, while captures would be lost with the temporary lambda as soon as the
  // statement ends.
  wave->StartCoroutine([](WaveControl* w, bool* done) -> engine::Task {
    co_yield w->ProcessPrefabLink();
    *done = true;
  }(wave, &linked));
  ASSERT_TRUE(Until([&] { return linked; }, 30));
  // One more frame, so that the checks below see the hierarchy after the linked point has been
  // removed.
  Frames(1);

  EXPECT_EQ(log.Count("'M_Gone' create character failed!"), 1);
  EXPECT_NE(wave->transform()->Find("Gone"), nullptr) << "a failed point stays";
  ASSERT_EQ(wave->MonsterList.size(), 2u) << "the main character and its linked one";
  CharacterControl* main = wave->MonsterList[0].get();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->transform()->parent(), wave->transform());
  EXPECT_EQ(main->gameObject()->name(), "Slime");
  EXPECT_EQ(wave->MonsterList[1]->HostCharacter.get(), main);
  // The point and its monster share the name "Slime", so finding the monster here shows that the
  // point no longer stands beside it.
  EXPECT_EQ(wave->transform()->Find("Slime")->gameObject(), main->gameObject()) << "the point itself is gone";
  // The main character and the failed point; the linked character hangs on the main one's bone and
  // is no direct child.
  EXPECT_EQ(wave->transform()->childCount(), 2);
}

}  // namespace
