// The shipped character state machine meets the contract the animation
// driver relies on, and the shipped hero, monster and pet templates make
// combatants that cast their skills through it.

#include "app/GameServices.h"
#include "battle/characters/AnimationEventUtility.h"
#include "battle/characters/AvatarPartControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterDamageControl.h"
#include "battle/characters/FlashControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/model/DamageInfo.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "foundation/effects/PrefabCacheControl.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/resources/FileSystem.h"
#include "tables/StaticDataControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace {

using engine::AnimatorControllerParameterType;

// Fixture that reads the shipped tables and the shared character controller anew for each test.
// The tests walk the Character rows, make a body from a row's template, start it with Init and
// step frames until a cast or hit has played out. Bodies and templates are destroyed by the test
// that made them, while missiles are dropped in TearDown.
class CombatantContent : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    ResetTables();
    // The root points at the content folder of the source tree, so every resource path below, such
    // as Animator/Character, is read from there.
    engine::Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "content");
    GameServices::InstallTables();
    for (std::string_view path : {"StaticData/Attribute", "StaticData/Character", "StaticData/SKILL",
                                  "StaticData/SKILL_TRIGGER", "StaticData/STATUS", "StaticData/PUBLIC_VARIABLE"}) {
      // The parser is looked up by the table's path, which needs the tables installed first. A
      // failed ASSERT here ends SetUp, and the test body then does not run.
      const StaticDataInfo* table = StaticDataControl::StaticDataInfoMap().Find(path);
      ASSERT_NE(table, nullptr) << path;
      ASSERT_TRUE(table->Parser(ShippedText(std::string(path) + ".txt"), true)) << path;
    }
    // The cast gives null both when nothing loads and when the asset is another kind of
    // controller, so the one check below covers both.
    controller = std::dynamic_pointer_cast<engine::AnimatorController>(
        engine::RuntimeAnimatorController::Load("Animator/Character"));
    ASSERT_NE(controller, nullptr);
  }
  void TearDown() override {
    // These containers are static and outlast the fixture, so missiles of one test would otherwise
    // still be listed in the next.
    MissileControl::s_MissileControlMap.clear();
    MissileControl::ClearAllCache();
    CombatantTest::TearDown();
  }

  // Full paths of the first layer only, each starting with the layer's name; at(0) throws if the
  // controller has no layer.
  std::set<std::string> StatePaths() const {
    std::set<std::string> paths;
    for (const auto& state : controller->layers.at(0).states) paths.insert(state.fullPath);
    return paths;
  }

  std::shared_ptr<engine::AnimatorController> controller;

  static std::filesystem::path Content() { return std::filesystem::path(GAME_SOURCE_DIR) / "content"; }
  // The resource paths of the folder's files with that extension.
  static std::vector<std::string> Files(const std::string& inFolder, const std::string& inExtension) {
    // Only the folder itself is read, not its subfolders. The iterator's order is unspecified, so
    // the result is sorted to keep runs and their traces alike.
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(Content() / inFolder))
      if (entry.path().extension() == inExtension) out.push_back(inFolder + "/" + entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Every skill the character's row casts.
  // A body made from the row's model template as the battle makes one; none
  // when the template does not load.
  static engine::GameObject* MakeBody(const CharacterStaticData& inRow) {
    engine::GameObject* prefab = engine::Resources::LoadTemplate(inRow.FullModelName());
    if (!prefab) return nullptr;
    // The body is a separate object, so the loaded template can go at once. The caller has to
    // destroy the body.
    engine::GameObject* body = FileSystem::InstantiateObject(prefab);
    engine::Destroy(prefab);
    return body;
  }
  // Normal skills come first, then the skill list, then the special ones. Only the special ones
  // are checked for being empty, and a skill named twice stays in the list twice, so it is also
  // cast twice.
  static std::vector<std::string> CastSkills(const CharacterStaticData& inRow) {
    std::vector<std::string> skills = inRow.NormalSkillList();
    skills.insert(skills.end(), inRow.SkillList().begin(), inRow.SkillList().end());
    for (const std::string* special : {&inRow.DashSkill, &inRow.ChangeSkill, &inRow.PowerUpSkill, &inRow.CollectSkill})
      if (!special->empty()) skills.push_back(*special);
    return skills;
  }
  // A trigger row that one of the skill's own missiles fires, when it ends
  // or as it flies.
  static bool FiredByAMissile(const SkillStaticData& inSkill, int inIndex) {
    // Looks at the missiles of all the skill's rows, not just the row asked about. If row 1's
    // missile has TriggerSkillID_OnFinish 3, index 3 gives true. A missile whose template does not
    // load fires nothing.
    for (const SkillTriggerStaticData* trigger : inSkill.GetTriggerStaticDataList()) {
      engine::GameObject* missile = engine::Resources::LoadTemplate("Missile/" + trigger->MISSILE_NAME);
      const MissileControl* control = missile ? missile->GetComponent<MissileControl>() : nullptr;
      // The answer is taken before the template is destroyed, because control points into it;
      // destroying before the return keeps the early exit from leaving a template behind.
      const bool fires =
          control && (control->TriggerSkillID_OnFinish == inIndex || control->TriggerSkillID_OnTriggerPeriod == inIndex);
      if (missile) engine::Destroy(missile);
      if (fires) return true;
    }
    return false;
  }
};

TEST_F(CombatantContent, TheCharacterStateMachineMeetsTheContract) {
  // Checked first because the paths compared below are built with this layer name in front.
  ASSERT_EQ(controller->layers.at(0).name, "Base Layer");
  const std::set<std::string> paths = StatePaths();
  for (const char* state :
       {"Idle", "Move", "Walk.walk_front", "Walk.walk_back", "Walk.walk_left", "Walk.walk_right", "OnHit.hit_front",
        "OnHit.hit_back", "PowerHit.thrown_small", "PowerHit.thrown_big", "PowerHit.thrown_ground",
        "PowerHit.thrown_Spiral", "Skill.skill_fire_a", "Skill.skill_start_b", "Skill.skill_casting_b",
        "Skill.skill_fire_b", "Dead.dead", "Victor.Victor"})
    EXPECT_TRUE(paths.contains(std::string("Base Layer.") + state)) << state;
  // Counted by short name, so a second MotionFront under another parent state machine is found
  // too; exactly one may exist.
  int motionFront = 0;
  for (const auto& state : controller->layers.at(0).states) motionFront += state.shortName == "MotionFront";
  EXPECT_EQ(motionFront, 1);

  // Clips are looked up apart from states, since a state can be present under the right name while
  // the clip is not.
  for (const char* clip :
       {"skill_fire_a", "skill_start_b", "skill_casting_b", "skill_fire_b", "MotionFront", "MotionLoop", "MotionOnce"})
    EXPECT_NE(controller->FindClip(clip), nullptr) << clip;

  // An ASSERT inside the lambda leaves only the lambda: a missing parameter skips the rest of its
  // own list, and the other lists are still checked. The index must be tested before it is used on
  // parameters.
  auto expect = [&](std::initializer_list<const char*> names, AnimatorControllerParameterType type) {
    for (const char* name : names) {
      const int index = controller->FindParameter(name);
      ASSERT_GE(index, 0) << name;
      EXPECT_EQ(controller->parameters[index].type, type) << name;
    }
  };
  expect({"Move", "Walk_front", "Walk_back", "Walk_left", "Walk_right", "Stand", "DizzyDirect", "MotionLoop", "Dead",
          "DeadOnAir", "EnterToMove"},
         AnimatorControllerParameterType::Bool);
  expect({"Speed", "AttackSpeed", "HitFlyPower"}, AnimatorControllerParameterType::Float);
  expect({"Hit_front", "Hit_back", "HitFly", "HitFlyRolling", "HitDown", "GetUp", "DizzyStart", "DizzyEnd",
          "MotionOnce", "Revive", "Taunt", "Victor", "Enter", "Leave", "Turn_Left", "Turn_Right", "MagicTrigger",
          "SkillTrigger", "Fire", "CastingStop", "ForceExit"},
         AnimatorControllerParameterType::Trigger);
}

// A skill's clips are in the state machine of every model whose character
// casts it; a skill no character casts is checked against the shared one.
TEST_F(CombatantContent, EverySkillRowNamesClipsOfTheStateMachine) {
  // Maps a skill id to the controllers of the characters that cast it. A controller can be listed
  // more than once when rows share a model.
  std::map<std::string, std::vector<std::shared_ptr<engine::AnimatorController>>> castersOf;
  for (const auto& [id, row] : CharacterStaticData::s_StaticDataMap) {
    engine::GameObject* prefab = engine::Resources::LoadTemplate(row.FullModelName());
    ASSERT_NE(prefab, nullptr) << row.FullModelName();
    const engine::Animator* animator = prefab->GetComponent<engine::Animator>();
    // A model without an Animator gives null here and fails below, after the template has been
    // destroyed. The shared pointer keeps the controller usable once its template is gone.
    auto own = animator ? std::dynamic_pointer_cast<engine::AnimatorController>(animator->runtimeAnimatorController())
                        : nullptr;
    engine::Destroy(prefab);
    ASSERT_NE(own, nullptr) << row.FullModelName();
    std::vector<std::string> skills = row.NormalSkillList();
    skills.insert(skills.end(), row.SkillList().begin(), row.SkillList().end());
    for (const std::string* special : {&row.DashSkill, &row.ChangeSkill, &row.PowerUpSkill, &row.CollectSkill})
      if (!special->empty()) skills.push_back(*special);
    for (const std::string& skill : skills) castersOf[skill].push_back(own);
  }
  for (const auto& [id, skill] : SkillStaticData::s_StaticDataMap) {
    auto casters = castersOf.find(id);
    // A skill cast by two characters is checked in both of their controllers; one that is missing
    // from the map is checked in the shared controller alone.
    const std::vector<std::shared_ptr<engine::AnimatorController>> machines =
        casters == castersOf.end() ? std::vector{controller} : casters->second;
    // An empty name means the skill has no clip for that phase, so it is passed over.
    for (const std::string* clip : {&skill.ANIMATON_START, &skill.ANIMATON_CASTING, &skill.ANIMATON_FIRE})
      if (!clip->empty()) {
        for (const auto& machine : machines) {
          EXPECT_NE(machine->FindClip(*clip), nullptr) << id << " " << *clip;
        }
      }
  }
}

TEST_F(CombatantContent, EveryModelMakesACombatantThatCastsItsSkills) {
  MakeBattle();
  std::set<std::string> models;
  for (const auto& [id, row] : CharacterStaticData::s_StaticDataMap) {
    // Rows can share a model; the first row met stands for it, and later rows of that model are
    // skipped along with their skills.
    if (!models.insert(row.MODEL_NAME).second) continue;
    SCOPED_TRACE(row.FullModelName());
    engine::GameObject* body = MakeBody(row);
    ASSERT_NE(body, nullptr);
    auto* character = body->GetComponent<CharacterControl>();
    ASSERT_NE(character, nullptr);
    EXPECT_NE(body->GetComponent<CharacterAnimatorControl>(), nullptr);
    EXPECT_NE(body->GetComponent<CharacterSkillControl>(), nullptr);
    EXPECT_NE(body->GetComponent<CharacterStatusControl>(), nullptr);
    EXPECT_NE(body->GetComponent<engine::CharacterController>(), nullptr);
    ASSERT_NE(body->GetComponent<engine::Animator>(), nullptr);

    character->Init(Data(id), row.IsPlayer() ? CampEnum::PLAYER_CAMP : CampEnum::ENEMY_CAMP, true);
    Frames(2);
    int cast = 0;
    // Only the normal and listed skills are cast here; the dash, change, power-up and collect
    // skills are left out.
    std::vector<std::string> skills = row.NormalSkillList();
    skills.insert(skills.end(), row.SkillList().begin(), row.SkillList().end());
    for (const std::string& skill : skills) {
      const SkillStaticData* skillRow = SkillStaticData::GetStaticData(skill);
      // Without a row or a fire clip there is no motion to wait for, so such a skill is not
      // counted as cast.
      if (!skillRow || skillRow->ANIMATON_FIRE.empty()) continue;
      // One trigger row with a delay above 0 is enough to treat the whole skill as timed.
      bool delayed = false;
      for (const SkillTriggerStaticData* trigger : skillRow->GetTriggerStaticDataList())
        delayed |= trigger->DELAY_MSTIME > 0;
      SCOPED_TRACE(skill);
      ASSERT_TRUE(character->CharacterSkillControl->UseSkill(UseSkillInfo(skill, {}), false, true));
      if (delayed) {
        // Timed strikes play no motion: the cast ends after its cast time.
        ASSERT_TRUE(Until([&] { return !character->CharacterSkillControl->NowSkillStaticData; }, 60 * 8));
        ++cast;
        Frames(20);
        continue;
      }
      // Sampled inside the wait because the fire state can be seen only while frames run. The |=
      // keeps a single sighting, and the sample comes before the end test so the last frame counts
      // too.
      bool fired = false;
      ASSERT_TRUE(Until([&] {
        fired |= character->CharacterAnimatorControl()->GetNowSkillStateNormalizedTime() >= 0;
        return !character->CharacterSkillControl->NowSkillStaticData;
      }, 60 * 8));
      EXPECT_TRUE(fired) << "the fire clip played";
      ++cast;
      // Lets some frames pass between casts, so the next skill does not start on the very frame
      // the last one ended.
      Frames(20);
    }
    // Fails a model whose skills were all skipped above, which would otherwise pass without
    // casting anything.
    EXPECT_GT(cast, 0);
    engine::Destroy(body);
    Frames(1);
  }
  // Guards against a table that parses but holds too few rows to make the loop meaningful.
  EXPECT_GE(models.size(), 5u);
}

// Every hero and monster template carries the clip-event receiver and the
// hit flash, and the skill rows of its character name stored event sets that
// ship.
TEST_F(CombatantContent, EveryCombatantTemplateHearsClipEventsAndFlashes) {
  std::vector<std::string> templates = Files("Player", ".prefab");
  const std::vector<std::string> monsters = Files("Monster", ".prefab");
  templates.insert(templates.end(), monsters.begin(), monsters.end());
  // A lower bound, so that an emptied or moved folder cannot let the loop pass with little to
  // check.
  ASSERT_GE(templates.size(), 8u);
  for (const std::string& path : templates) {
    SCOPED_TRACE(path);
    engine::GameObject* prefab = engine::Resources::LoadTemplate(path);
    ASSERT_NE(prefab, nullptr);
    EXPECT_NE(prefab->GetComponent<AnimationEventUtility>(), nullptr);
    EXPECT_NE(prefab->GetComponent<FlashControl>(), nullptr);
    // The flash writes to the body's materials; a body without one cannot
    // show it.
    int materials = 0;
    // Passing true takes in inactive children as well, so parts that are switched off in the
    // template still count.
    for (engine::Renderer* renderer : prefab->GetComponentsInChildren<engine::Renderer>(true))
      materials += static_cast<int>(renderer->sharedMaterials.size());
    EXPECT_GT(materials, 0);
    engine::Destroy(prefab);
  }
  // Runs over every skill row, including those no character casts. A key K must exist as
  // AnimationKeys/K.asset under the content folder; an empty key names no set.
  for (const auto& [id, skill] : SkillStaticData::s_StaticDataMap) {
    for (const std::string* key : {&skill.AnimationKey_Start, &skill.AnimationKey_Casting, &skill.AnimationKey_Fire}) {
      if (key->empty()) continue;
      EXPECT_TRUE(std::filesystem::exists(Content() / "AnimationKeys" / (*key + ".asset")))
          << "skill " << id << " names the missing set " << *key;
    }
  }
}

// Cast as shipped, each skill of each combatant launches what its trigger
// rows launch: the rows its clip events name or that wait their delay; rows
// that a missile of the skill fires, and boss-only rows of a non-boss, are
// left to the missile and the boss.
TEST_F(CombatantContent, EveryCombatantLaunchesTheTriggersOfEachOfItsSkills) {
  // Done once before the first cast, since the missiles launched below are made by the real skill
  // path.
  MissileControl::InstallDamageInfoReaders();
  // The scene's template cache lives on the main canvas.
  engine::GameObject::Create("Canvas")->AddComponent<CanvasControl>()->IsSingleton = true;
  ASSERT_NE(PrefabCacheControl::Instance(), nullptr);
  std::set<std::string> models;
  for (const auto& [id, row] : CharacterStaticData::s_StaticDataMap) {
    if (!models.insert(row.MODEL_NAME).second) continue;
    SCOPED_TRACE(row.FullModelName());
    engine::GameObject* body = MakeBody(row);
    ASSERT_NE(body, nullptr);
    auto* character = body->GetComponent<CharacterControl>();
    ASSERT_NE(character, nullptr);
    // Set before Init, and read again below when the boss-only rows are sorted out. Type "1" is
    // the boss.
    character->IsBoss = row.TYPE == "1";
    character->Init(Data(id), row.IsPlayer() ? CampEnum::PLAYER_CAMP : CampEnum::ENEMY_CAMP, true);
    Frames(2);
    for (const std::string& skill : CastSkills(row)) {
      const SkillStaticData* skillRow = SkillStaticData::GetStaticData(skill);
      if (!skillRow) continue;
      SCOPED_TRACE(skill);
      // Holds missile names, not rows: two rows that launch the same missile need it to be seen
      // only once.
      std::set<std::string> expected;
      for (const SkillTriggerStaticData* trigger : skillRow->GetTriggerStaticDataList())
        if (!FiredByAMissile(*skillRow, trigger->INDEX) && (!trigger->IsOnlyBoss || character->IsBoss))
          expected.insert(trigger->MISSILE_NAME);
      std::set<std::string> launched;
      // Notes the expected missiles in the scene now that come from this character. The name is
      // searched for within the object's name, so a suffix added to a copy still matches.
      auto watch = [&] {
        for (MissileControl* missile : engine::GameObject::FindObjectsOfType<MissileControl>())
          if (missile->m_SourceCharacter.get() == character)
            for (const std::string& name : expected)
              if (missile->gameObject()->name().find(name) != std::string::npos) launched.insert(name);
      };
      // Clears what earlier casts left, so that a cooldown cannot refuse this one.
      character->CharacterSkillControl->SkillCoolDownList.clear();
      ASSERT_TRUE(character->CharacterSkillControl->UseSkill(UseSkillInfo(skill, {}), false, true));
      // Looks after every frame because a short-lived missile may be gone by the end of the cast.
      // It stops once all are seen, or after 240 frames; with nothing expected it does not run at
      // all.
      for (int frame = 0; frame < 60 * 4 && launched != expected; ++frame) {
        Frames(1);
        watch();
      }
      // Only expected names are ever added to launched, so a difference here means a missile that
      // never showed, not an extra one.
      EXPECT_EQ(launched, expected);
      // The loop above can stop in mid-cast, so the cast is waited out before the next skill
      // begins.
      ASSERT_TRUE(Until([&] { return !character->CharacterSkillControl->NowSkillStaticData; }, 60 * 8));
      Frames(20);
    }
    engine::Destroy(body);
    Frames(1);
  }
}

// A hit flashes the body it lands on.
TEST_F(CombatantContent, AHitOnEveryShippedCombatantWritesTheFlash) {
  std::set<std::string> models;
  for (const auto& [id, row] : CharacterStaticData::s_StaticDataMap) {
    if (!models.insert(row.MODEL_NAME).second) continue;
    SCOPED_TRACE(row.FullModelName());
    engine::GameObject* body = MakeBody(row);
    ASSERT_NE(body, nullptr);
    auto* character = body->GetComponent<CharacterControl>();
    character->Init(Data(id), row.IsPlayer() ? CampEnum::PLAYER_CAMP : CampEnum::ENEMY_CAMP, true);
    Frames(2);
    // A body made of parts is hit once its parts are in.
    if (const auto* parts = body->GetComponent<AvatarPartControl>()) {
      // Parts bring their own renderers, so a hit before they are in could flash a body that is
      // still incomplete.
      ASSERT_TRUE(Until([&] { return !parts->IsNeedUpdate() && !parts->IsProcessIniting; }, 60));
    }
    auto hit = std::make_shared<DamageInfo>();
    hit->Damage = 10;
    character->CharacterDamageControl->DirectDamage(hit, false);
    Frames(1);
    // Keeps the highest flash value over all materials, so one brightened material is enough.
    // Materials without the property are skipped, and a body with none stays at 0 and fails.
    float brightest = 0;
    for (engine::Renderer* renderer : body->GetComponentsInChildren<engine::Renderer>(true))
      for (const auto& material : renderer->materials())
        if (material && material->HasProperty(FlashControl::FlashProperty))
          brightest = std::max(brightest, material->GetFloat(FlashControl::FlashProperty));
    // The value must be above 1; exactly 1 does not count as a flash.
    EXPECT_GT(brightest, 1.0f) << "the hit brightens the body";
    engine::Destroy(body);
    Frames(1);
  }
}

TEST_F(CombatantContent, TheFallbackPetsLoad) {
  // Both are tried even if the first is missing, as EXPECT does not end the test.
  for (const char* pet : {"Pet/E000_000", "Pet/E000_001"}) {
    engine::GameObject* prefab = engine::Resources::LoadTemplate(pet);
    EXPECT_NE(prefab, nullptr) << pet;
    if (prefab) engine::Destroy(prefab);
  }
}

}  // namespace
