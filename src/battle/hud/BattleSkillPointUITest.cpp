/*
 * These tests drive the skill point display through whole frames of 0.125 s and check which
 * points, name and effects are active at chosen moments. The fixture builds the object tree and
 * sets the waits to 2 s and 0.5 s, which are 16 and 4 frames. Each timing check therefore lands a
 * frame or more to either side of the moment it is about.
 */
#include "app/MiscSetting.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleSkillPointUI.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/UseSkillInfo.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three A points, a B point and the name label, with the build's effect
// template under every point; the display's first frame has run.
class BattleSkillPointUITest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    WriteContent("Effect/FX_Tip.prefab", R"({"name": "FX_Tip", "components": []})");
    // The setting names the file written above without its .prefab ending.
    MiscSetting::Instance().SkillTipButtonEffect = "Effect/FX_Tip";
    MiscSetting::Instance().CacheSkillCTime = 2;
    MiscSetting::Instance().CacheSkillCTime_PointDisplay = 0.5f;
    engine::GameObject* root = engine::GameObject::Create("Points");
    points = root->AddComponent<BattleSkillPointUI>();
    for (int i = 0; i < 3; ++i) points->APointList.emplace_back(Child(root, "A" + std::to_string(i)));
    points->BPoint = Child(root, "B");
    points->SkillName = Child(root, "Name")->AddComponent<engine::Text>();
    // The points and label must be assigned before this frame, because Start runs in it and makes
    // effects just for the points it finds.
    Frames(1, kStep);
  }
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  std::vector<bool> Lit() const {
    std::vector<bool> lit;
    for (const auto& point : points->APointList) lit.push_back(point->activeSelf());
    return lit;
  }
  bool BShown() const { return points->BPoint->activeSelf(); }
  bool NameShown() const { return points->SkillName->gameObject()->activeSelf(); }
  // Counts each effect's own active flag, so an effect switched on under a hidden point is counted
  // too.
  int EffectsShown() const {
    int shown = 0;
    for (const auto& effect : points->_EffectList) shown += effect && effect->activeSelf() ? 1 : 0;
    return shown;
  }

  static constexpr float kStep = 0.125f;
  BattleSkillPointUI* points = nullptr;
};

TEST_F(BattleSkillPointUITest, StartMakesOneHiddenEffectPerPointAndHidesEverything) {
  // One effect for the B point and one for each of the three A points.
  ASSERT_EQ(points->_EffectList.size(), 4u);
  EXPECT_EQ(points->_EffectList[0]->transform()->parent(), points->BPoint->transform()) << "the B point's first";
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(points->_EffectList[i + 1]->transform()->parent(), points->APointList[i]->transform());
  EXPECT_EQ(EffectsShown(), 0);
  EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(BShown());
  EXPECT_FALSE(NameShown());
  EXPECT_EQ(points->NowACount, -1);
}

TEST_F(BattleSkillPointUITest, AnADisplayLightsItsCountForTheCacheTimeThenGoesOut) {
  UseSkillInfo cast("S_HIT", {});
  // The -1 selects the 2 s of CacheSkillCTime.
  points->DisplaySkillPoint(&cast, 3, false, -1);
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(points->NowACount, 3);
  EXPECT_FALSE(BShown());
  EXPECT_FALSE(NameShown());
  EXPECT_EQ(EffectsShown(), 0) << "only a B display plays the effects";

  Frames(15, kStep);  // 1.875 s
  EXPECT_EQ(points->NowACount, 3);
  // Now at 2.125 s, past the 2 s wait.
  Frames(2, kStep);
  EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(points->NowACount, 0);
}

TEST_F(BattleSkillPointUITest, ABDisplayShowsTheNameAndWaitsThePointDisplayTimeAsWell) {
  UseSkillInfo cast("S_POWER", {});
  struct Case {
    int aCount;
    std::vector<bool> lit;
  };
  // The case with no A points shows that the B point, name and effects do not depend on the A
  // count. Each pass runs its show to the end, so the second starts from a finished one.
  for (const Case& c : {Case{0, {false, false, false}}, Case{2, {true, true, false}}}) {
    points->DisplaySkillPoint(&cast, c.aCount, true, -1);
    EXPECT_EQ(Lit(), c.lit) << c.aCount;
    EXPECT_TRUE(BShown());
    EXPECT_TRUE(NameShown());
    EXPECT_EQ(points->SkillName->text, SkillStaticData::GetStaticData("S_POWER")->NAME());
    // All four play even when some A points are hidden, because a B display switches on the whole
    // list.
    EXPECT_EQ(EffectsShown(), 4);
    // On the second pass the count was 0 from the show before, so this also checks that a new
    // display resets it.
    EXPECT_EQ(points->NowACount, -1) << "a B display leaves the A count unset";
    // Past the 2 s show time but short of 2.5 s, so the B point is still lit just because of the
    // added 0.5 s.
    Frames(18, kStep);  // 2.25 s
    EXPECT_TRUE(BShown()) << c.aCount;
    Frames(3, kStep);  // 2.625 s
    EXPECT_FALSE(BShown()) << c.aCount;
    EXPECT_EQ(points->NowACount, 0);
    EXPECT_TRUE(NameShown()) << "the name lingers a quarter second";
    // At 2.875 s the name's extra quarter second, begun once the points went out, is over as well.
    Frames(2, kStep);
    EXPECT_FALSE(NameShown()) << c.aCount;
  }
}

// The first show would end at 2 s. The second starts at 1.5 s and ends at 3.5 s, so the check at
// 2.25 s fails if the first one's timer still acts, and the last check comes at 3.75 s.
TEST_F(BattleSkillPointUITest, ANewDisplayRestartsAndTheFirstOnesTimersNoLongerAct) {
  UseSkillInfo cast("S_HIT", {});
  points->DisplaySkillPoint(&cast, 1, false, -1);
  Frames(12, kStep);  // 1.5 s
  points->DisplaySkillPoint(&cast, 2, false, -1);
  Frames(6, kStep);  // past the first display's end
  EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(points->NowACount, 2);
  Frames(12, kStep);
  EXPECT_EQ(points->NowACount, 0);
}

TEST_F(BattleSkillPointUITest, AGivenShowTimeAndTheTimeOutBothPutThePointsOut) {
  // No skill info is passed, and 0.5 s replaces the 2 s setting; five frames make 0.625 s.
  points->DisplaySkillPoint(nullptr, 2, false, 0.5f);
  Frames(5, kStep);
  EXPECT_EQ(points->NowACount, 0) << "the collect style's own wait";

  UseSkillInfo cast("S_POWER", {});
  // This show would last 5.5 s by itself, so whatever is hidden within the next three frames was
  // hidden by the time-out.
  points->DisplaySkillPoint(&cast, 1, true, 5);
  // The deadline is a point on the play clock, not a duration, hence the added current time.
  points->PointDisplayTimeOut = engine::Time::time() + 0.25f;
  Frames(3, kStep);
  EXPECT_FALSE(BShown());
  EXPECT_FALSE(NameShown());
  EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
  EXPECT_FLOAT_EQ(points->PointDisplayTimeOut, 0);
}

}  // namespace
