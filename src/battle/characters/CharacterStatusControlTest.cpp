/*
 * Runs the status component against a small table in which each row isolates one behaviour, then
 * checks held statuses, summary flags, ticks, pushes and shown effects. SetUp fills the two static
 * damage callbacks with recorders, so ticks and pushes land in vectors and leave hit points alone.
 * Statuses enter through the accepting add or through DirectAddStatus; Frames and Until then move
 * time on, which is what brings ticks, expiry and loaded effects. The last test puts the real
 * damage callback over the recorders to cover the joined path.
 */
#include "battle/characters/CharacterStatusControl.h"

#include "battle/characters/FlashControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHUDControl.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using combatant_testing::CombatantTest;
using ::testing::ElementsAre;

// ST_TICK    ticks every second for 3 s; ST_ONCE has no tick time
// ST_SHIELD  a 100 HP shield
// ST_FREEZE, ST_CURSE  pause the animation; ST_BURN a harmful plain status
// ST_AURA    ticks each second, gives ST_AURA_BUFF to allies and
//            ST_AURA_DEBUFF to enemies within 5
// ST_PUSH    pushes 3 away from the source at each tick; ST_PUSH_BAD's value
//            is no number
// ST_STACK   three stacks of 1 s, ending in ST_END each stack
// ST_IMMUNE  resists type 9, which ST_POISON has
constexpr std::string_view kStatuses =
    "ID,STACK_TYPE,STACK_COUNT,TYPE,PERIOD,TRIGGER_TIME,DMG_CONSTANT,HPShell,LIMIT_TYPE,AnimationLimitType,IsBuff,"
    "IsAura,AuraWorkStatus,AuraWorkRange,SpecialFunction,SpecialFunctionValue,OnEndStatus,RESISTANCE_TYPE\n"
    "ST_TICK,10,1,0,3,1,10,,,,,,,,,,,\n"
    "ST_ONCE,11,1,0,3,0,10,,,,,,,,,,,\n"
    "ST_SHIELD,12,1,0,30,,,100,,,1,,,,,,,\n"
    "ST_FREEZE,13,1,0,30,,,,3,2,,,,,,,,\n"
    "ST_CURSE,14,1,0,30,,,,,3,,,,,,,,\n"
    "ST_BURN,15,1,0,30,,,,,,,,,,,,,\n"
    "ST_HASTE,16,1,0,30,,,,,,1,,,,,,,\n"
    "ST_AURA,17,1,0,30,1,,,,,1,1,ST_AURA_BUFF-ST_AURA_DEBUFF,5,,,,\n"
    "ST_AURA_BUFF,18,1,0,30,,,,,,1,,,,,,,\n"
    "ST_AURA_DEBUFF,19,1,0,30,,,,,,,,,,,,,\n"
    "ST_PUSH,20,1,0,30,1,,,,,,,,,1,3,,\n"
    "ST_PUSH_BAD,21,1,0,30,1,,,,,,,,,1,far,,\n"
    "ST_STACK,22,3,0,1,,,,,,,,,,,,ST_END,\n"
    "ST_END,23,10,0,30,,,,,,1,,,,,,,\n"
    "ST_NOSKILL,24,1,0,30,,,,2,,,,,,,,,\n"
    "ST_IMMUNE,25,1,0,30,,,,,,1,,,,,,,9\n"
    "ST_POISON,26,1,9,30,,,,,,,,,,,,,\n"
    "ST_FX,27,3,0,30,,,,,,,,,,,,,\n"
    "ST_MEND,28,1,0,30,,,,,,1,,,,,,,\n";

// The recording callbacks capture this fixture while the struct that holds them is static, so they
// have to be emptied before the test object goes away.
class CharacterStatusControlTest : public CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    LoadTable<StatusStaticData>(kStatuses);
    battle = MakeBattle();
    // Past the first frame: a combatant is invincible until its
    // animation's invincibility time (0) has passed.
    Frames(1);
    // Keeps who was struck, by which row and when, so a test can count and time ticks without the
    // damage formula.
    CharacterStatusControl::Damage.OnStatusHit = [this](CharacterControl& target,
                                                        const std::shared_ptr<StatusData>& s) {
      ticks.push_back({target.gameObject()->name(), s->StatusStaticID, engine::Time::time()});
    };
    // Only the force is kept; a test with pushes on two combatants could not tell them apart by
    // this record.
    CharacterStatusControl::Damage.ProcessDamage = [this](CharacterControl&, DamageInfo& info, bool) {
      pushes.push_back(info.HitForce);
    };
  }
  void TearDown() override {
    CharacterStatusControl::Damage = {};
    CombatantTest::TearDown();
  }

  struct Tick {
    std::string target;
    std::string id;
    float time;
  };

  // Returns the verdict of the accepting add. Without a source the status carries an empty
  // reference, which is enough for rows that do not push.
  static bool Add(CharacterControl* c, const std::string& id, CharacterControl* source = nullptr) {
    return c->CharacterStatusControl->AddStatusNoNetSync(
        std::make_shared<StatusData>(engine::Ref<engine::Component>(source), id, ""));
  }
  static bool Holds(CharacterControl* c, const std::string& id) {
    return c->CharacterStatusControl->ContainStatusID(id);
  }
  // Searches by stack type, not by row ID: "22" finds ST_STACK. The result is null once the group
  // is gone, so a caller that dereferences it at once relies on the status being held.
  static std::shared_ptr<StatusData> Held(CharacterControl* c, std::string_view type) {
    const auto* found = c->CharacterData->StatusMap.Find(type);
    return found ? *found : nullptr;
  }

  BattleStageControl* battle = nullptr;
  std::vector<Tick> ticks;
  std::vector<engine::Vector3> pushes;
};

TEST_F(CharacterStatusControlTest, RefusesWhatTheAcceptingAddMustNotTake) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  engine::testing::LogCapture log;
  EXPECT_FALSE(Add(hero, "ST_MISSING"));
  EXPECT_TRUE(log.Contains("not exist  Status ID :ST_MISSING"));

  ASSERT_TRUE(Add(hero, "ST_IMMUNE"));
  EXPECT_FALSE(Add(hero, "ST_POISON")) << "the formula's test refuses a resisted type";

  // Ten seconds ahead, with no frame run in between, puts both of the following adds inside the
  // invincible time.
  hero->CharacterAnimatorControl()->InvincibilityTime = engine::Time::time() + 10;
  EXPECT_FALSE(Add(hero, "ST_BURN"));
  EXPECT_TRUE(Add(hero, "ST_HASTE")) << "a buff passes invincibility";
  EXPECT_FALSE(Holds(hero, "ST_BURN"));
}

TEST_F(CharacterStatusControlTest, DirectAddRefusesRelayedStatusesWithoutRowOrAlreadyOver) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  Frames(10);
  auto over = std::make_shared<StatusData>(engine::Ref<engine::Component>(), "ST_BURN", "");
  over->EndTime = engine::Time::time() - 1;
  hero->CharacterStatusControl->DirectAddStatus(over);
  EXPECT_FALSE(Holds(hero, "ST_BURN"));

  auto missing = std::make_shared<StatusData>(engine::Ref<engine::Component>(), "ST_NONE", "");
  // The end time lies ahead, so the missing row is the only ground for refusal.
  missing->EndTime = engine::Time::time() + 5;
  hero->CharacterStatusControl->DirectAddStatus(missing);
  // The whole map is checked, which also shows that the expired status before it left no group
  // behind.
  EXPECT_TRUE(hero->CharacterData->StatusMap.empty());

  auto live = std::make_shared<StatusData>(engine::Ref<engine::Component>(), "ST_BURN", "");
  // The same row as the refused one, with the end time now ahead: the time alone decides between
  // the two results.
  live->EndTime = engine::Time::time() + 5;
  hero->CharacterStatusControl->DirectAddStatus(live);
  EXPECT_TRUE(Holds(hero, "ST_BURN"));
}

TEST_F(CharacterStatusControlTest, TicksInTheFirstUpdateThenEveryTriggerTime) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  ASSERT_TRUE(Add(hero, "ST_TICK"));
  const float start = engine::Time::time();
  // Forty frames of 0.1 s make 4 s, one second more than the row's period of 3 s.
  Frames(40, 0.1f);
  EXPECT_FALSE(Holds(hero, "ST_TICK"));
  ASSERT_GE(ticks.size(), 3u);
  EXPECT_NEAR(ticks[0].time, start + 0.1f, 1e-4);
  // Ticks fall on frames, so a gap of one second can be off by a frame of 0.1 s; the extra 0.01
  // leaves room for float rounding.
  EXPECT_NEAR(ticks[1].time - ticks[0].time, 1.0f, 0.11f);
  EXPECT_NEAR(ticks[2].time - ticks[1].time, 1.0f, 0.11f);
  // Ticks come at about 0.1, 1.1 and 2.1 s. A fourth near 3.1 s lies right at the expiry, and a
  // frame ticks before it expires, so three and four are both accepted.
  EXPECT_LE(ticks.size(), 4u);
}

TEST_F(CharacterStatusControlTest, WithoutTriggerTimeTheNextTickWaitsPeriodPlusOne) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  auto status = std::make_shared<StatusData>(engine::Ref<engine::Component>(), "ST_ONCE", "");
  // The row's own period of 3 s would end the status before its second tick, which comes 3 + 1 = 4
  // s after the first. The end time set by hand keeps it held for 10 s.
  status->EndTime = engine::Time::time() + 10;
  hero->CharacterStatusControl->DirectAddStatus(status);
  // Six seconds contain the ticks at about 0.1 and 4.1 s; a third would come at about 8.1 s, so
  // the count is exact.
  Frames(60, 0.1f);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_NEAR(ticks[1].time - ticks[0].time, 4.0f, 0.11f);
}

TEST_F(CharacterStatusControlTest, ShieldWhoseLastHitWasAbsorbedEndsInTheNextFrame) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  ASSERT_TRUE(Add(hero, "ST_SHIELD"));
  // These frames show that an unspent shield stays, so the later end can only come from the
  // damage.
  Frames(2);
  ASSERT_TRUE(Holds(hero, "ST_SHIELD"));
  // Takes exactly the 100 HP of the shield, with nothing left over. Whether a shield is worn out
  // is looked at in the frame update, hence the frame before the check.
  Held(hero, "12")->ShellDamage(100);
  Frames(1);
  EXPECT_FALSE(Holds(hero, "ST_SHIELD"));
}

TEST_F(CharacterStatusControlTest, FreezePausesUntilEveryFreezeOrCurseIsGoneThenTheLookComesBack) {
  // The combatant is made without Init here, so that the flash part and the material are in place
  // before Init runs.
  CharacterControl* hero = MakeCombatant("Hero");
  auto* flash = hero->gameObject()->AddComponent<FlashControl>();
  auto* body = hero->gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()[0];
  auto material = std::make_shared<engine::Material>();
  // White and a flash of 1 are the starting look; the same two values are compared after the
  // freeze ends.
  material->SetColor("_Color", engine::Color::white());
  material->SetFloat("_Flash", 1);
  body->set_materials({material});
  hero->Init(Data("39003"), CampEnum::PLAYER_CAMP, true);

  ASSERT_TRUE(Add(hero, "ST_FREEZE"));
  EXPECT_TRUE(hero->CharacterStatusControl->IsPauseAnimator);
  EXPECT_FALSE(hero->CharacterStatusControl->CanMove);
  EXPECT_TRUE(flash->IsChangeColor);
  ASSERT_TRUE(Add(hero, "ST_CURSE"));

  // The pause is shared by freeze and curse and must outlast the first of them, while the changed
  // colour belongs to the freeze and has to be undone at once.
  hero->CharacterStatusControl->RemoveStatus("ST_FREEZE");
  EXPECT_TRUE(hero->CharacterStatusControl->IsPauseAnimator) << "the curse still pauses";
  EXPECT_FALSE(flash->IsChangeColor);
  EXPECT_EQ(body->material()->GetColor("_Color"), engine::Color::white());
  EXPECT_FLOAT_EQ(body->material()->GetFloat("_Flash"), 1);

  hero->CharacterStatusControl->RemoveStatus("ST_CURSE");
  EXPECT_FALSE(hero->CharacterStatusControl->IsPauseAnimator);
  EXPECT_TRUE(hero->CharacterStatusControl->CanMove);
}

TEST_F(CharacterStatusControlTest, AuraBuffReachesHolderAndAlliesInRangeAndDebuffOnlyEnemies) {
  CharacterControl* holder = SetUpCombatant("Holder", "39003");
  CharacterControl* near = SetUpCombatant("Near", "39003");
  CharacterControl* far = SetUpCombatant("Far", "39003");
  CharacterControl* enemy = SetUpCombatant("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP);
  // The holder stays where it was made. Distances of 3 and 4 lie within the aura's range of 5, and
  // 8 lies outside it.
  near->transform()->SetPosition({3, 0, 0});
  far->transform()->SetPosition({8, 0, 0});
  enemy->transform()->SetPosition({0, 0, 4});
  ASSERT_TRUE(Add(holder, "ST_AURA"));
  // One frame is enough, because a ticking status ticks in its first update.
  Frames(1);

  EXPECT_TRUE(Holds(holder, "ST_AURA_BUFF"));
  EXPECT_TRUE(Holds(near, "ST_AURA_BUFF"));
  EXPECT_FALSE(Holds(far, "ST_AURA_BUFF"));
  EXPECT_FALSE(Holds(enemy, "ST_AURA_BUFF"));
  EXPECT_TRUE(Holds(enemy, "ST_AURA_DEBUFF"));
  // The holder and Near are both in range, so it is their side, not the distance, that keeps the
  // debuff off them.
  EXPECT_FALSE(Holds(holder, "ST_AURA_DEBUFF"));
  EXPECT_FALSE(Holds(near, "ST_AURA_DEBUFF"));
}

TEST_F(CharacterStatusControlTest, PushAwayFromTheSourceByTheSpecialFunctionValue) {
  CharacterControl* source = SetUpCombatant("Source", "M_SLIME", CampEnum::ENEMY_CAMP);
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  // The height difference must not count: the offset (2, 1, 0) is flattened to (2, 0, 0), and its
  // direction times 3 gives (3, 0, 0). With height included, x would be about 2.68 and y about
  // 1.34.
  hero->transform()->SetPosition({2, 1, 0});
  ASSERT_TRUE(Add(hero, "ST_PUSH", source));
  // This row has a stack type of its own, so both statuses are held and due in the same frame; the
  // single recorded push is then the valid one.
  ASSERT_TRUE(Add(hero, "ST_PUSH_BAD", source));
  Frames(1);
  ASSERT_EQ(pushes.size(), 1u) << "a value that is no number pushes nobody";
  EXPECT_NEAR(pushes[0].x, 3, 1e-5);
  EXPECT_NEAR(pushes[0].y, 0, 1e-5);
  EXPECT_NEAR(pushes[0].z, 0, 1e-5);
}

TEST_F(CharacterStatusControlTest, ExpiredStacksGoOnePerFrameGivingTheEndStatusOncePerStackLeft) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  // Each add of the same row brings one stack, and three fill the row's limit exactly.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Add(hero, "ST_STACK"));
  ASSERT_EQ(Held(hero, "22")->StackCount, 3);
  // Stops at the first frame that takes a stack, so each later Frames(1) lines up with one further
  // removal. The group is still held then, which the dereference needs.
  ASSERT_TRUE(Until([&] { return Held(hero, "22")->StackCount < 3; }, 120));
  EXPECT_EQ(Held(hero, "22")->StackCount, 2);
  // Two stacks are left after the first removal, so ST_END is given twice. The two later removals
  // add two more between them, which makes the 4 at the end; the limit of 10 stacks on ST_END cuts
  // nothing off.
  EXPECT_EQ(Held(hero, "23")->StackCount, 2);
  Frames(1);
  ASSERT_TRUE(Held(hero, "22"));
  EXPECT_EQ(Held(hero, "22")->StackCount, 1);
  Frames(1);
  EXPECT_FALSE(Holds(hero, "ST_STACK"));
  EXPECT_EQ(Held(hero, "23")->StackCount, 4);
}

TEST_F(CharacterStatusControlTest, AlwaysCanUseSkillKeepsSkillsUnderAStatusThatForbidsThem) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  CharacterControl* boss = MakeCombatant("Boss");
  // The flag is set before Init, so it already holds when the boss is set up and when its first
  // status arrives.
  boss->AlwaysCanUseSkill = true;
  boss->Init(Data("M_SLIME"), CampEnum::ENEMY_CAMP, true);
  ASSERT_TRUE(Add(hero, "ST_NOSKILL"));
  ASSERT_TRUE(Add(boss, "ST_NOSKILL"));
  EXPECT_FALSE(hero->CharacterStatusControl->CanUseSkill);
  EXPECT_TRUE(boss->CharacterStatusControl->CanUseSkill);
  // ST_NOSKILL has no IsBuff mark and a single stack, so one call that takes a stack of each
  // harmful status ends it.
  hero->CharacterStatusControl->RemoveAllBadStatus();
  EXPECT_TRUE(hero->CharacterStatusControl->CanUseSkill);
}

TEST_F(CharacterStatusControlTest, NetSyncedAddGoesToTheRoomOnlyWhenAccepted) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  // The room's status part, keeping the statuses it is asked to send.
  struct RecordingStatusPart : GNetStatusCharacter {
    void OnAddStatus(const StatusData& inStatus) override { sent.push_back(inStatus.StatusStaticID); }
    std::vector<std::string> sent;
  };
  auto* net = hero->gameObject()->AddComponent<GNetCharacter>();
  auto* part = hero->gameObject()->AddComponent<RecordingStatusPart>();
  // The part is linked by hand in both steps, from the net component to the part and from the
  // combatant to the net component.
  net->NetStatusCharacter = part;
  hero->GNetCharacter = net;
  EXPECT_TRUE(hero->CharacterStatusControl->AddStatusWithNetSync(
      std::make_shared<StatusData>(engine::Ref<engine::Component>(), "ST_BURN", "")));
  EXPECT_FALSE(hero->CharacterStatusControl->AddStatusWithNetSync(
      std::make_shared<StatusData>(engine::Ref<engine::Component>(), "ST_MISSING", "")));
  // The match is on the whole list, so it shows at once that the accepted status was sent exactly
  // once and the refused one not at all.
  EXPECT_THAT(part->sent, ElementsAre("ST_BURN"));
}

TEST_F(CharacterStatusControlTest, EffectFollowsTheStackCountAndGoesWithTheLastStack) {
  for (const char* name : {"A", "B", "A-B"})
    WriteContent(std::string("Effect/") + name + ".prefab",
                 std::string(R"({"name": ")") + name + R"(", "components": [{"type": "EffectControl"}]})");
  // Two names serve up to three stacks: one stack shows A, two show B, and three, having no name
  // of their own, show the effect named by the whole string A-B.
  StatusStaticData::s_StaticDataMap.get("ST_FX")->FX_STATUS = "A-B";
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  // Gives an empty name both when the group has no entry and when its object is gone, so polling
  // can start before the load has answered.
  auto shown = [&]() -> std::string {
    auto found = hero->CharacterStatusControl->EffectMap.find("27");
    if (found == hero->CharacterStatusControl->EffectMap.end() || !found->second) return "";
    return found->second->name();
  };
  for (const char* expected : {"A", "B", "A-B"}) {
    SCOPED_TRACE(expected);
    ASSERT_TRUE(Add(hero, "ST_FX"));
    ASSERT_TRUE(Until([&] { return shown() == expected; }, 30));
    EXPECT_EQ(hero->CharacterStatusControl->EffectMap.size(), 1u);
  }
  // Keeps a reference to the effect of three stacks; it turns false once that object is destroyed,
  // which the last check reads.
  engine::Ref<engine::GameObject> last = hero->CharacterStatusControl->EffectMap["27"];
  // Each call takes one stack, so two calls go from 3 to 1 and the effect of a single stack has to
  // come back.
  hero->CharacterStatusControl->RemoveAllStatus();
  hero->CharacterStatusControl->RemoveAllStatus();
  ASSERT_TRUE(Until([&] { return shown() == "A"; }, 30)) << "one stack left";
  hero->CharacterStatusControl->RemoveAllStatus();
  Frames(30);
  EXPECT_EQ(shown(), "");
  EXPECT_FALSE(last) << "the effects of earlier counts are gone";
}

TEST_F(CharacterStatusControlTest, AHealingStatusShowsItsHealAndItsTextOverTheCombatant) {
  auto* hud = battle->gameObject()->AddComponent<BattleHUDControl>();
  battle->BattleHUDControl = hud;
  StatusStaticData* mend = StatusStaticData::s_StaticDataMap.get("ST_MEND");
  mend->HealHPRate = 0.1f;
  mend->ShowText = "TEXT_MEND";
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  // Leaves room below the maximum, so that the heal shows as a rise above 1000.
  hero->CharacterData->DirectSetHP(1000);
  ASSERT_TRUE(Add(hero, "ST_MEND"));
  ASSERT_EQ(hud->ShownHitValues.size(), 1u);
  // The shown number is compared with the real change, so the test need not know what the rate of
  // 0.1 is taken from.
  EXPECT_EQ(hud->ShownHitValues[0].Damage, hero->CharacterData->NowHP() - 1000);
  EXPECT_GT(hero->CharacterData->NowHP(), 1000);
  EXPECT_TRUE(hud->ShownHitValues[0].IsBUFF);
  ASSERT_EQ(hud->ShownHitTexts.size(), 1u);
  EXPECT_EQ(hud->ShownHitTexts[0].Text, "TEXT_MEND");
  EXPECT_EQ(hud->ShownHitTexts[0].Target.get(), hero);
}

TEST_F(CharacterStatusControlTest, AnEffectArrivingAfterItsStatusEndedIsDestroyed) {
  WriteContent("Effect/Late.prefab", R"({"name": "Late", "components": [{"type": "EffectControl"}]})");
  StatusStaticData::s_StaticDataMap.get("ST_FX")->FX_STATUS = "Late";
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  ASSERT_TRUE(Add(hero, "ST_FX"));
  // No frame has run since the add, so the effect's load is still open when its status ends.
  hero->CharacterStatusControl->RemoveStatus("ST_FX");
  Frames(30);
  EXPECT_TRUE(hero->CharacterStatusControl->EffectMap.empty());
  // An empty map alone would not tell whether the late object was left in the scene, so the scene
  // is searched by name too.
  EXPECT_EQ(engine::GameObject::Find("Late"), nullptr);
}

}  // namespace

TEST_F(CharacterStatusControlTest, InTheGameATickDealsItsDamageThroughTheStruckCombatantsDamagePart) {
  // Has to run after SetUp, whose recorders it replaces; that is why the list of ticks stays empty
  // below.
  CharacterDamageControl::InstallStatusDamage();
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  CharacterControl* slime = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
  Frames(2);
  const int64_t full = hero->CharacterData->NowHP();

  ASSERT_TRUE(Add(hero, "ST_TICK", slime));
  Frames(3);

  EXPECT_LT(hero->CharacterData->NowHP(), full);
  EXPECT_TRUE(ticks.empty()) << "the test's recorder was replaced";
}
