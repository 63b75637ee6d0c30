/*
 * Checks the hit record DamageInfo from two sides. The first tests send records through the shared
 * JSON mapper and check the numbers a record derives from its own fields, all without scene
 * objects. The later ones build named scene objects and install the static hooks
 * DamageInfo::Missiles and StatusData::SourceNetObjectID, through which a record resolves a
 * missile, status or character into a skill, a trigger row, a net id and an attacker. Tables and
 * hooks are static, so the scene fixture resets before it fills them and again when it goes down.
 */
#include "battle/model/DamageInfo.h"

#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/model/testing/BattleModelFixture.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "foundation/core/JsonSerializer.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using battle_testing::BattleModelTest;
using ::testing::ElementsAre;

// Boost.JSON objects iterate in insertion order, so this gives the order in which the mapper wrote
// the keys. ElementsAre then checks order as well as content.
std::vector<std::string> Keys(const boost::json::object& inObject) {
  std::vector<std::string> keys;
  for (const auto& entry : inObject) keys.emplace_back(entry.key());
  return keys;
}

using DamageInfoWire = BattleModelTest;

TEST_F(DamageInfoWire, ANewRecordSendsItsNumbersAndLeavesOutWhatHoldsNothing) {
  JsonSerializer::ResetKeysForTests();
  const DamageInfo record;
  EXPECT_TRUE(record.ShowHitValue);
  // The four status lists, SourceNetID and ProxyID have no key on a new record. Zeros and false
  // are still sent, and so is SourceSkillID, although nothing has set it.
  EXPECT_THAT(Keys(JsonSerializer::s_JsonSerializer.SerializeToJson(record)),
              ElementsAre("Damage", "VampireValue", "IsCriticalHit", "HitForce", "IsBUFF", "HitCount", "Shell", "PreHP",
                          "SHP", "SourceSkillID", "TriggerIndex", std::string(DamageInfo::ShowHitValueKey)));
}

TEST_F(DamageInfoWire, AFullRecordSendsEveryMarkedFieldInOrderAndNoReference) {
  JsonSerializer::ResetKeysForTests();
  DamageInfo record;
  // Beyond 32 bits, like the negative Shell below, so narrowing either field on the way would
  // break the round trip.
  record.Damage = 8'000'000'000;
  record.VampireValue = 12;
  record.IsCriticalHit = true;
  record.HitForce = engine::Vector3(1.25f, 0.0f, -3.0f);
  record.HitCount = 4;
  record.Shell = -7'000'000'000;
  // IsDoubleHit and IsMiss are set although neither is sent: their keys must be absent, and the
  // record read back must say false for both.
  record.IsDoubleHit = true;
  record.SAddTStatusIDList = {"BURN"};
  record.SAddSStatusIDList = {"HASTE"};
  record.TAddSStatusIDList = {"THORN"};
  record.TAddTStatusIDList = {"GUARD", "REGEN"};
  record.PreHP = 123;
  record.SHP = 9;
  record.IsMiss = true;
  record.SourceNetID = "net-3";
  record.ProxyID = "Tail";
  record.SourceSkillID = "K1";
  record.TriggerIndex = 2;
  // The opposite of the default, so reading false back proves that the value came from the JSON.
  record.ShowHitValue = false;

  const boost::json::object json = JsonSerializer::s_JsonSerializer.SerializeToJson(record);
  EXPECT_THAT(Keys(json), ElementsAre("Damage", "VampireValue", "IsCriticalHit", "HitForce", "IsBUFF", "HitCount",
                                      "Shell", "SAddTStatusIDList", "SAddSStatusIDList", "TAddSStatusIDList",
                                      "TAddTStatusIDList", "PreHP", "SHP", "SourceNetID", "ProxyID", "SourceSkillID",
                                      "TriggerIndex", "ShowHitValue"));
  EXPECT_EQ(json.at("Damage"), 8'000'000'000);
  // The mapper's vector form, to one decimal with halves toward zero.
  EXPECT_EQ(json.at("HitForce"), boost::json::parse("[1.2, 0.0, -3.0]"));

  JsonResult<DamageInfo> back = JsonSerializer::s_JsonSerializer.Deserialize<DamageInfo>(json);
  ASSERT_TRUE(back) << back.error().ToString();
  EXPECT_EQ(back->Damage, 8'000'000'000);
  EXPECT_EQ(back->Shell, -7'000'000'000);
  EXPECT_THAT(back->TAddTStatusIDList, ElementsAre("GUARD", "REGEN"));
  EXPECT_EQ(back->SourceNetID, "net-3");
  EXPECT_FALSE(back->ShowHitValue);
  EXPECT_FALSE(back->IsMiss);
  EXPECT_FALSE(back->IsDoubleHit);
}

TEST_F(DamageInfoWire, ARoomsRecordWithABadFieldIsRefusedByTheMapper) {
  // Each text fails for its own reason: a word for a number, a number above the 32-bit maximum of
  // 2147483647, a bare string for a list, and an object for a vector that travels as an array.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Damage":"lots"})", "Damage"},
      {R"({"VampireValue":3000000000})", "VampireValue"},
      {R"({"SAddTStatusIDList":"BURN"})", "SAddTStatusIDList"},
      {R"({"HitForce":{"x":1}})", "HitForce"},
  };
  for (const auto& [text, field] : cases) {
    JsonResult<DamageInfo> read = JsonSerializer::s_JsonSerializer.DeserializeFromString<DamageInfo>(text);
    ASSERT_FALSE(read) << text;
    // Only the start is compared, which leaves the mapper free to add a position after the field
    // name.
    EXPECT_THAT(read.error().field, ::testing::StartsWith(field)) << text;
  }
  // Fields that are never sent are not read either.
  JsonResult<DamageInfo> read =
      JsonSerializer::s_JsonSerializer.DeserializeFromString<DamageInfo>(R"({"IsMiss":1,"IsDoubleHit":1})");
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->IsMiss);
  EXPECT_FALSE(read->IsDoubleHit);
}

TEST_F(DamageInfoWire, TheShownNumberIsWhatGotThroughTheShieldsExceptForAHeal) {
  struct Case {
    const char* Name;
    bool Heal;
    int64_t Damage, Shell, Shown;
  };
  // A hit shows Shell, the signed change left after shields: 100 damage with a Shell of -40 shows
  // -40. A heal shows Damage and ignores Shell, so the last row gives 50 and not 30.
  const Case cases[] = {
      {"taken whole", false, 100, -100, -100},
      {"partly shielded", false, 100, -40, -40},
      {"fully shielded", false, 100, 0, 0},
      {"a heal", true, 50, 30, 50},
  };
  for (const Case& c : cases) {
    DamageInfo record;
    record.IsBUFF = c.Heal;
    record.Damage = c.Damage;
    record.Shell = c.Shell;
    EXPECT_EQ(record.DisplayDamage(), c.Shown) << c.Name;
  }
}

TEST_F(DamageInfoWire, TheHealthChangeSaturatesAtThirtyTwoBits) {
  constexpr int32_t top = std::numeric_limits<int32_t>::max();
  constexpr int32_t bottom = std::numeric_limits<int32_t>::min();
  struct Case {
    bool Heal;
    int64_t Damage;
    int32_t Diff;
  };
  // A hit turns the sign of Damage and a heal keeps it, so a hit of -5 gives 5. The smallest
  // int64_t has no positive counterpart, so a plain negation would overflow; as a hit it must
  // still come out as the 32-bit maximum.
  const Case cases[] = {
      {false, 100, -100},
      {true, 50, 50},
      // The low 32 bits of 2^32 + 5 would read as 5.
      {false, 4'294'967'301, bottom},
      {true, 4'294'967'301, top},
      {false, -5, 5},
      {false, std::numeric_limits<int64_t>::min(), top},
      {true, std::numeric_limits<int64_t>::min(), bottom},
  };
  for (const Case& c : cases) {
    DamageInfo record;
    record.IsBUFF = c.Heal;
    record.Damage = c.Damage;
    EXPECT_EQ(record.GetHPDiff(), c.Diff) << c.Damage << (c.Heal ? " heal" : "");
  }
}

// The hit's sources are scene objects: a missile whose row and owner the
// missile readers give, its owner, and a character, each networked by name.
class DamageInfoSources : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    // The engine goes up first because Make creates game objects. TearDown undoes the steps in
    // reverse.
    EngineTest::SetUp();
    BattleModelTest::ResetAll();
    // One row per element case: FIRE_SLASH has a single code, OWN gives way to the caster's
    // element, and MULTI holds two codes.
    ASSERT_TRUE(SkillStaticData::InitStaticData(
        "ID,TYPE,IsOverwriteByCharacter\nFIRE_SLASH,11,\nOWN,13,1\nMULTI,9-13,\n", true));
    // FIRE_SLASH has two rows, so a test can tell the missile's row (2) from the one the record
    // names (1).
    ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(
        "SKILL_ID,INDEX\nFIRE_SLASH,1\nFIRE_SLASH,2\nOWN,1\nMULTI,1\n", true));
    ASSERT_TRUE(StatusStaticData::InitStaticData("ID,TYPE\nPOISON,10\nMIXED,3-5\n", true));
    ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,Element\nDARK_HERO,3\nPLAIN_HERO,\n", true));

    missile = Make("Arrow");
    owner = Make("Archer");
    character = Make("Brawler");
    missileRows[missile] = SkillTriggerStaticData::GetStaticData("FIRE_SLASH", 2);
    // For an unknown component operator[] adds a null entry, so a missile without a row yields
    // nullptr.
    DamageInfo::Missiles.SkillTrigger = [this](const engine::Component& c) { return missileRows[&c]; };
    // Held as a handle, as the missile holds its owner.
    DamageInfo::Missiles.Owner = [this, held = engine::Ref<engine::Component>(owner)](const engine::Component& c) {
      return &c == missile ? held : engine::Ref<engine::Component>();
    };
    StatusData::SourceNetObjectID = [](const engine::Component& c) {
      const std::string& name = c.gameObject()->name();
      return name == "Brawler" || name == "Archer" ? "net-" + name : std::string();
    };
  }
  void TearDown() override {
    // These hooks capture this and a handle to the owner. Left in place, they would reach into a
    // fixture that no longer exists.
    DamageInfo::Missiles = {};
    BattleModelTest::ResetAll();
    EngineTest::TearDown();
  }

  static engine::Component* Make(const char* inName) {
    // A plain Behaviour is enough, since the hooks tell components apart by address or by object
    // name.
    return engine::GameObject::Create(inName)->AddComponent<engine::Behaviour>();
  }
  void Destroy(engine::Component* inObject) {
    rt().Destroy(inObject->gameObject());
    // The frame lets the destruction take effect before the test reads the record again.
    rt().RunFrames(1);
  }

  engine::Component* missile = nullptr;
  engine::Component* owner = nullptr;
  engine::Component* character = nullptr;
  std::map<const engine::Component*, const SkillTriggerStaticData*> missileRows;
};

TEST_F(DamageInfoSources, AMissileNamesTheSkillTheTriggerAndTheOwnersNetID) {
  DamageInfo record;
  record.SetSourceMissile(missile);
  EXPECT_EQ(record.SourceMissile().get(), missile);
  EXPECT_EQ(record.SourceSkillID, "FIRE_SLASH");
  EXPECT_EQ(record.TriggerIndex, 2);
  EXPECT_EQ(record.SourceNetID, "net-Archer");
  EXPECT_EQ(record.SkillTriggerStaticData(), SkillTriggerStaticData::GetStaticData("FIRE_SLASH", 2));
  EXPECT_EQ(record.GetSourceCharacter().get(), owner);

  // Without a row or an owner the record keeps what it had; none stores none.
  engine::Component* bare = Make("Rock");
  record.SetSourceMissile(bare);
  EXPECT_EQ(record.SourceSkillID, "FIRE_SLASH");
  EXPECT_EQ(record.TriggerIndex, 2);
  EXPECT_EQ(record.SourceNetID, "net-Archer");
  record.SetSourceMissile(nullptr);
  EXPECT_EQ(record.SourceMissile().get(), nullptr);
  EXPECT_EQ(record.SourceSkillID, "FIRE_SLASH");

  // The trigger row is then the one the record names.
  record.TriggerIndex = 1;
  EXPECT_EQ(record.SkillTriggerStaticData(), SkillTriggerStaticData::GetStaticData("FIRE_SLASH", 1));
  // No trigger row carries this skill id, so the lookup gives null.
  record.SourceSkillID = "NONE";
  EXPECT_EQ(record.SkillTriggerStaticData(), nullptr);
}

TEST_F(DamageInfoSources, TheRealAttackerFallsBackFromMissileToStatusToCharacter) {
  engine::Component* caster = Make("Caster");
  auto tick = std::make_shared<StatusData>(engine::Ref<engine::Component>(caster), "POISON", "");

  // The sources are set from the weakest to the strongest, so each setter has to override the
  // answer before it. Destroying them in the opposite order then shows every fallback: owner,
  // caster, character, none.
  DamageInfo record;
  record.SetSourceCharacter(character);
  EXPECT_EQ(record.SourceNetID, "net-Brawler");
  record.SetSourceStatus(tick);
  EXPECT_EQ(record.SourceNetID, "net-Brawler") << "a source without a room component changes nothing";
  EXPECT_EQ(record.GetSourceCharacter().get(), caster);
  record.SetSourceMissile(missile);
  EXPECT_EQ(record.GetSourceCharacter().get(), owner);

  // The missile itself is still set and alive; it is passed over because its owner is gone.
  Destroy(owner);
  EXPECT_EQ(record.GetSourceCharacter().get(), caster);
  Destroy(caster);
  EXPECT_EQ(record.GetSourceCharacter().get(), character);
  Destroy(character);
  EXPECT_EQ(record.GetSourceCharacter().get(), nullptr);
}

TEST_F(DamageInfoSources, TheDamageElementOfATickIsItsStatussAndOfAHitItsSkills) {
  CharacterData darkHero;
  darkHero.Init("DARK_HERO");
  CharacterData plainHero;
  plainHero.Init("PLAIN_HERO");
  struct Case {
    const char* Name;
    const char* Status;
    const char* Skill;
    const CharacterData* Attacker;
    int32_t Element;
  };
  // A status decides alone: POISON gives 10 whatever the skill and attacker say. Otherwise the
  // skill's code counts, except that OWN takes the attacker's element. PLAIN_HERO's empty cell is
  // an answer too and gives 0; OWN's 13 is used only when there is no attacker.
  const Case cases[] = {
      {"a tick ignores the skill fields", "POISON", "FIRE_SLASH", &darkHero, 10},
      {"several status codes are no element", "MIXED", "", nullptr, 0},
      {"no status and no trigger row", "", "NONE", &darkHero, 0},
      {"the skill's own element", "", "FIRE_SLASH", &darkHero, 11},
      {"the caster's element", "", "OWN", &darkHero, 3},
      {"the caster's element, even none", "", "OWN", &plainHero, 0},
      {"no attacker: the skill's", "", "OWN", nullptr, 13},
      {"several skill codes are no element", "", "MULTI", &darkHero, 0},
  };
  for (const Case& c : cases) {
    DamageInfo record;
    record.SourceSkillID = c.Skill;
    // Each skill in the trigger table has a row at index 1, so only a skill id outside that table
    // finds none.
    record.TriggerIndex = 1;
    if (*c.Status) record.SetSourceStatus(std::make_shared<StatusData>("", c.Status, ""));
    EXPECT_EQ(record.GetDamageElement(c.Attacker), c.Element) << c.Name;
  }
}

}  // namespace
