/*
 * Drives a loaded canvas with characters, hits and elapsed frames, then checks the numbers, bars
 * and draw order that result. The tests take their canvas from the fixture's Canvas() and call it
 * directly; bars place, fill and hide themselves as time runs, so bar checks come after Frames or
 * Until. A pool works as a queue: the front is the next number to use and the back is the one used
 * last, so the tests keep a pointer to the front and look for it at the back after a call. Objects
 * expected to disappear are held in an engine::Ref, which turns false once its object is
 * destroyed.
 */
#include "app/MiscSetting.h"
#include "battle/hud/BattleHPBarCanvas.h"
#include "battle/hud/testing/HPBarFixture.h"
#include "battle/model/StatusData.h"
#include "battle/scene/BreakObjectControl.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "hero/model/CharacterData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using hpbar_testing::HPBarTest;

class HPBarCanvas : public HPBarTest {
 protected:
  // A bar over the enemy, shown as a hit shows it.
  BloodControl* EnemyBar(BattleHPBarCanvas* canvas) {
    // The height 2.5 matters to the follow test, which expects the bar at exactly that offset. A
    // failed check here is EXPECT because gtest's ASSERT macros need a function returning void;
    // callers that go on to use the bar can still assert it themselves.
    BloodControl* bar = canvas->CreateBloodUI(enemy, 2.5f);
    EXPECT_NE(bar, nullptr);
    return bar;
  }
  static std::string TextOf(HitValueControl* number) { return number->ValueText->text; }
  static bool IsIn(const BattleHPBarCanvas::HitValuePool& pool, const HitValueControl* number) {
    for (const auto& entry : pool)
      if (entry.get() == number) return true;
    return false;
  }
};

// The sizes are multiples of kPoolPasses, which is 10: two passes' worth for ordinary hits on
// others, one for criticals and one for the main player, 40 numbers in all.
TEST_F(HPBarCanvas, TheCanvasComesWithItsPoolsUnderTheNumberRootAndDrawsWithTheMainCamera) {
  BattleHPBarCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->HitValueList.size(), 20u);
  EXPECT_EQ(canvas->CrtHitValueList.size(), 10u);
  EXPECT_EQ(canvas->PlayerHitValueList.size(), 10u);
  EXPECT_TRUE(canvas->HitValueRoot->gameObject()->activeSelf());
  for (const auto* pool : {&canvas->HitValueList, &canvas->CrtHitValueList, &canvas->PlayerHitValueList})
    for (const auto& number : *pool) {
      ASSERT_TRUE(number);
      // Numbers wait switched off, so an active one later on means that a hit or text has used it.
      EXPECT_FALSE(number->gameObject()->activeSelf());
      EXPECT_EQ(number->transform()->parent(), canvas->HitValueRoot->transform());
    }
  EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->worldCamera.get(), camera);
}

TEST_F(HPBarCanvas, MissingTemplatesGiveNoCanvasOrEmptyPoolsAndNothingIsShown) {
  {
    engine::testing::LogCapture log;
    // An empty file stands for a missing template. The log capture is already in place at this
    // point, so the message written during the load is caught.
    WriteContent("UI/Battle/BattleHPBarCanvas.prefab", "");
    // Null is both the starting value of got and the expected answer, so a separate flag has to
    // tell "answered with none" from "not answered yet".
    bool answered = false;
    BattleHPBarCanvas* got = nullptr;
    BattleHPBarCanvas::GetCanvas([&](BattleHPBarCanvas* inCanvas) {
      answered = true;
      got = inCanvas;
    });
    // The load does not block, and its callback writes to locals of this block, so the answer has
    // to arrive before the block ends.
    ASSERT_TRUE(Until([&] { return answered; }));
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(log.Contains("UI/Battle/BattleHPBarCanvas"));
  }
  // With the canvas template restored and the number template emptied, the canvas itself loads but
  // its Init has nothing to fill the pools with.
  WriteContent("UI/Battle/BattleHPBarCanvas.prefab", ShippedText("UI/Battle/BattleHPBarCanvas.prefab"));
  WriteContent("UI/Battle/HitValue.prefab", "");
  BattleHPBarCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->HitValueList.empty());
  DamageInfo hit;
  hit.Damage = 50;
  // With empty pools there is no number to take; the hit and the text must simply return. Getting
  // past both calls is the whole check.
  canvas->OnShowHitValue(hit, enemy);
  canvas->OnShowHitText("Stun", enemy);
  // Clearing the reference on the loaded canvas reaches the missing bar template case without
  // another load.
  canvas->BloodUIPrefab = nullptr;
  EXPECT_EQ(canvas->CreateBloodUI(enemy, 2), nullptr);
}

TEST_F(HPBarCanvas, NumbersAreUsedInTurnFromThePoolOfTheirTarget) {
  BattleHPBarCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  DamageInfo hit;
  hit.Damage = hit.Shell = 120;
  // The pointer is taken before any hit, since the pool's order changes with each number used
  // while the number objects stay the same.
  const HitValueControl* first = canvas->HitValueList.front().get();
  // Twenty hits on a pool of twenty move every entry to the end once, which brings the order back
  // to where it began.
  for (int i = 0; i < 20; ++i) canvas->OnShowHitValue(hit, enemy);
  EXPECT_EQ(canvas->HitValueList.front().get(), first) << "twenty hits went round once";
  // The amount differs from the earlier 120, so reading "7" shows that the reused number was
  // written again and did not keep its old text.
  hit.Damage = hit.Shell = 7;
  canvas->OnShowHitValue(hit, enemy);
  EXPECT_EQ(canvas->HitValueList.back().get(), first) << "the 21st reuses the first";
  EXPECT_EQ(first->ValueText->text, "7");

  struct Case {
    CharacterControl* target;
    bool critical;
    BattleHPBarCanvas::HitValuePool* pool;
  };
  // Ordinary hits on the enemy were covered above, which leaves three combinations. Both hero
  // cases name the same pool: for the main player the critical flag does not change the choice.
  for (const Case& c : {Case{enemy, true, &canvas->CrtHitValueList}, Case{hero, false, &canvas->PlayerHitValueList},
                        Case{hero, true, &canvas->PlayerHitValueList}}) {
    SCOPED_TRACE(c.target->gameObject()->name() + (c.critical ? " critical" : ""));
    EXPECT_EQ(&canvas->GetHitValueList(c.target, c.critical), c.pool);
    hit.IsCriticalHit = c.critical;
    // Front before the call and back after it: one hit takes exactly the oldest number and moves
    // it to the end.
    HitValueControl* next = c.pool->front().get();
    canvas->OnShowHitValue(hit, c.target);
    EXPECT_TRUE(next->gameObject()->activeSelf());
    EXPECT_EQ(c.pool->back().get(), next);
  }

  // Status texts come from the same pools, above the numbers' height.
  HitValueControl* next = canvas->PlayerHitValueList.front().get();
  canvas->OnShowHitText("Poisoned", hero);
  EXPECT_EQ(TextOf(next), "Poisoned");

  // Nothing over a hidden character.
  enemy->set_Visible(false);
  // An unchanged front shows that neither the hit nor the text used up a number, which is stricter
  // than checking that nothing is visible.
  next = canvas->HitValueList.front().get();
  canvas->OnShowHitValue(hit, enemy);
  canvas->OnShowHitText("Slow", enemy);
  EXPECT_EQ(canvas->HitValueList.front().get(), next);
}

TEST_F(HPBarCanvas, ALifeStealHitShowsTheDamageAtTheTargetAndTheHealAtTheAttacker) {
  BattleHPBarCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  // Moved to negative x so that the two numbers can be told apart by position further down.
  hero->transform()->SetPosition({-3, 0, 10});
  DamageInfo hit;
  hit.Damage = hit.Shell = 400;
  hit.VampireValue = 35;
  hit.SetSourceCharacter(hero);
  // Both numbers come from the pool chosen for the enemy's ordinary hit. The heal appears over the
  // hero, yet it takes entry 1 of this pool and not one of the player's numbers.
  HitValueControl* atTarget = canvas->HitValueList[0].get();
  HitValueControl* atAttacker = canvas->HitValueList[1].get();
  canvas->OnShowHitValue(hit, enemy);
  EXPECT_EQ(TextOf(atTarget), "400");
  EXPECT_EQ(TextOf(atAttacker), "35");
  EXPECT_EQ(atAttacker->ValueText->color, MiscSetting::Instance().BuffHitColor);
  EXPECT_LT(atAttacker->transform()->position().x, atTarget->transform()->position().x) << "at the attacker";
  // The damage number is moved to the end first and the heal after it, so the heal is last.
  EXPECT_EQ(canvas->HitValueList.back().get(), atAttacker);

  // VampireValue is still 35 here; what is gone is the character to show it over. One number used
  // moves entry 1 to entry 0, while two would have sent it to the end.
  hit.SetSourceCharacter(nullptr);
  HitValueControl* next = canvas->HitValueList[1].get();
  canvas->OnShowHitValue(hit, enemy);
  EXPECT_EQ(canvas->HitValueList[0].get(), next) << "without an attacker one number only";
}

TEST_F(HPBarCanvas, ABarFollowsItsCharacterUnderTheBarRootNamedAfterIt) {
  BattleHPBarCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  BloodControl* bar = EnemyBar(canvas);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->gameObject()->name(), "Slime");
  EXPECT_EQ(bar->transform()->parent(), canvas->HPBarRoot->transform());
  // The creation scale, kBarScale. It lasts until the bar's first placement, after which the check
  // below finds 10, 10, 1.
  EXPECT_EQ(bar->transform()->localScale(), (engine::Vector3{0.7f, 0.7f, 0.7f}));
  EXPECT_EQ(enemy->BloodUI.get(), bar);
  ASSERT_EQ(canvas->BloodList.size(), 1u);
  bar->SetName("Slime King");
  bar->OnHit();
  Frames(1);
  const engine::Vector3 at = enemy->transform()->position();
  // The offset is the creation height 2.5 plus a shift of -0.1 on z. The name is placed on its
  // own, 0.2 higher, at 2.7.
  EXPECT_NEAR((bar->transform()->position() - (at + engine::Vector3{0, 2.5f, -0.1f})).magnitude(), 0, 1e-5);
  EXPECT_EQ(bar->transform()->localScale(), (engine::Vector3{10, 10, 1}));
  engine::Text* label = bar->Name.get();
  EXPECT_EQ(label->transform()->parent(), canvas->transform()) << "the name lives at the bar's grandparent";
  EXPECT_TRUE(label->gameObject()->activeSelf());
  EXPECT_NEAR((label->transform()->position() - (at + engine::Vector3{0, 2.7f, -0.1f})).magnitude(), 0, 1e-5);
  EXPECT_EQ(bar->ColorImage->color, BloodControl::kOtherCampColor);

  // Since the name is not a child of the bar, switching the bar off does not hide it by itself.
  // These steps check that the bar passes on its hiding, its showing and, at the end, its
  // destruction.
  bar->gameObject()->SetActive(false);
  EXPECT_FALSE(label->gameObject()->activeSelf()) << "hidden with the bar";
  bar->gameObject()->SetActive(true);
  EXPECT_TRUE(label->gameObject()->activeSelf());
  // An empty name hides the label even though the bar is still showing.
  bar->SetName("");
  EXPECT_FALSE(label->gameObject()->activeSelf());

  // Taken while the label still exists; after the destruction below, the raw label pointer may no
  // longer be followed.
  engine::Ref<engine::GameObject> name = label->gameObject();
  engine::Ref<BloodControl> kept = bar;
  canvas->OnCharacterDestory(enemy);
  EXPECT_TRUE(canvas->BloodList.empty());
  // The frame gives a destruction queued by the call above time to take effect, so the bar being
  // there afterwards means that it was merely unlisted.
  Frames(1);
  EXPECT_TRUE(kept) << "the bar itself stays";
  engine::Destroy(bar->gameObject());
  Frames(1);
  EXPECT_FALSE(name) << "destroyed with the bar";
}

TEST_F(HPBarCanvas, TheTrailingSliderJumpsOnHealsAndSmallLossesAndTrailsLargerOnes) {
  BattleHPBarCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  BloodControl* bar = EnemyBar(canvas);
  // Keeps the bar from hiding on its hit timer while the cases below wait for the slider.
  bar->IsAlwaysShow = true;
  bar->gameObject()->SetActive(true);
  const int64_t max = Max(enemy);
  // The shares below are written as divisions by 2000, so a different maximum would make them all
  // meaningless.
  ASSERT_EQ(max, 2000);
  struct Case {
    int64_t from;
    int64_t to;
    bool jumps;
    const char* text;
  };
  // Losing 40 of 2000 is 2 % and 30 is 1.5 %, and both jump; losing 100 is 5 % and trails. The
  // texts cover rounding: 1250 is 62.5 % and gives 62, 1270 is 63.5 % and gives 64.
  for (const Case& c : {Case{1000, 1250, true, "62 %"}, Case{2000, 1960, true, "98 %"},
                        Case{2000, 1900, false, "95 %"}, Case{1300, 1270, true, "64 %"}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    SetHP(enemy, c.from);
    // The trailing slider must have settled on the starting share first, or the rest of the
    // previous case's movement would mix into this one.
    ASSERT_TRUE(Until([&] { return bar->FollowSlider->value() == static_cast<float>(c.from) / 2000; }));
    SetHP(enemy, c.to);
    Frames(1);
    const float hp = static_cast<float>(c.to) / 2000;
    EXPECT_FLOAT_EQ(bar->HPSlider->value(), hp);
    EXPECT_EQ(bar->HPText->text, c.text) << "halves round to even";
    if (c.jumps) {
      EXPECT_FLOAT_EQ(bar->FollowSlider->value(), hp);
    } else {
      const float from = static_cast<float>(c.from) / 2000;
      // One frame closes kFrame * 1.5 of the gap. From 1.0 to 0.95 the gap is 0.05, so the slider
      // has moved just a small part of it.
      EXPECT_NEAR(bar->FollowSlider->value(), from + (hp - from) * kFrame * 1.5f, 1e-6);
      // Within the jump distance it catches up at once.
      EXPECT_TRUE(Until([&] { return bar->FollowSlider->value() == hp; }, 600));
    }
  }
}

TEST_F(HPBarCanvas, AZeroMaximumNeverDividesZeroByZero) {
  BattleHPBarCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  // A bare record, so that no recovery or death rule of the combatant moves
  // the numbers under the bar.
  auto* statue = engine::GameObject::Create("Statue")->AddComponent<CharacterControl>();
  statue->CharacterData = std::make_shared<CharacterData>();
  statue->CharacterData->DirectSetDynamicMaxHP(0);
  BloodControl* bar = canvas->CreateBloodUI(statue, 2);
  bar->IsAlwaysShow = true;
  bar->gameObject()->SetActive(true);
  struct Case {
    int64_t hp;
    float share;
    const char* text;
  };
  // The first case has 5 HP over a maximum of 0 and must read as full. The second is the 0 / 0
  // case, which in floating point would give NaN.
  for (const Case& c : {Case{5, 1, "100 %"}, Case{0, 0, "0 %"}}) {
    SetHP(statue, c.hp);
    bar->gameObject()->SetActive(true);
    // A value that fits neither case, so a slider reading 1 afterwards was set by this frame.
    bar->HPSlider->SetValue(0.5f);
    Frames(1);
    EXPECT_FALSE(std::isnan(bar->HPSlider->value()));
    if (c.hp > 0) {
      EXPECT_FLOAT_EQ(bar->HPSlider->value(), c.share) << c.hp;
      EXPECT_EQ(bar->HPText->text, c.text);
    } else {
      EXPECT_FALSE(bar->gameObject()->activeSelf()) << "no HP reads as dead: hidden";
    }
  }
}

TEST_F(HPBarCanvas, AHitKeepsAMonstersBarForTheSetTimeAndTheCamerasTargetKeepsItLonger) {
  BattleHPBarCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  BloodControl* bar = EnemyBar(canvas);
  EXPECT_FALSE(bar->gameObject()->activeSelf()) << "made hidden; a hit shows it";
  // The waits below are built around this setting: 8 seconds is enough to see the bar go, 7
  // seconds is past its time.
  ASSERT_FLOAT_EQ(MiscSetting::Instance().HitShowHPBarTime, 6);
  bar->OnHit();
  const float hitAt = engine::Time::time();
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  ASSERT_TRUE(Until([&] { return !bar->gameObject()->activeSelf(); }, 60 * 8));
  EXPECT_NEAR(engine::Time::time() - hitAt, 6, 2 * kFrame);
  EXPECT_FALSE(bar->TargetTip->gameObject()->activeSelf());

  // The focus is set before the bar is told, and it is the focus that holds the bar: once it is
  // cleared, with the time long over, the bar goes within a frame.
  battleCamera->set_FocusTarget(enemy);
  bar->OnTargetSet();
  Frames(60 * 7);
  EXPECT_TRUE(bar->gameObject()->activeSelf()) << "targeted past the time";
  EXPECT_TRUE(bar->TargetTip->gameObject()->activeSelf());
  battleCamera->set_FocusTarget(nullptr);
  Frames(1);
  EXPECT_FALSE(bar->gameObject()->activeSelf());

  // A bar always shown comes back on a reset; a hidden character's never shows.
  bar->IsAlwaysShow = true;
  bar->OnReset();
  Frames(60 * 7);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  enemy->set_Visible(false);
  bar->OnReset();
  Frames(1);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(HPBarCanvas, TheShieldSliderShowsWhileTheCharacterHasAShieldAndOwnCampBarsAreYellow) {
  BattleHPBarCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  BloodControl* bar = canvas->CreateBloodUI(hero, 2);
  ASSERT_NE(bar, nullptr);
  bar->IsAlwaysShow = true;
  bar->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_FALSE(bar->ShellSlider->gameObject()->activeSelf());
  EXPECT_EQ(bar->ColorImage->color, BloodControl::kOwnCampColor);
  // A default record is enough, because having a shield status at all is what brings up the
  // slider; its fill is compared separately.
  hero->CharacterData->ShellStatus = std::make_shared<StatusData>();
  Frames(1);
  EXPECT_TRUE(bar->ShellSlider->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bar->ShellSlider->value(), hero->CharacterData->ShellStatus->ShellValueRate());
}

TEST_F(HPBarCanvas, ABarWithoutACharacterLooksOnItsFollowedObjectAndGivesUpAfterThreeMisses) {
  BattleHPBarCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  BloodControl* bar = EnemyBar(canvas);
  // Leaves the bar with just a transform to follow, from which it has to find the character again.
  bar->TargetCharacter = nullptr;
  bar->Follow3D = enemy->transform();
  bar->gameObject()->SetActive(true);
  bar->IsAlwaysShow = true;
  Frames(1);
  EXPECT_EQ(bar->TargetCharacter.get(), enemy);

  BloodControl* lost = EnemyBar(canvas);
  lost->TargetCharacter = nullptr;
  engine::GameObject* empty = engine::GameObject::Create("Empty");
  lost->Follow3D = empty->transform();
  // A failed search hides the bar, so it is switched on again for another try. Five tries leave
  // the count at 3, so the last two were not counted as searches.
  for (int i = 0; i < 5; ++i) {
    lost->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_FALSE(lost->gameObject()->activeSelf()) << "no character, no bar";
  }
  EXPECT_EQ(lost->NotFoundCount, 3);
}

TEST_F(HPBarCanvas, ABreakablesBarShowsItsShareAndGoesWhenItBreaksOrStartsAtZero) {
  BattleHPBarCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  auto* crate = engine::GameObject::Create("Crate")->AddComponent<BreakObjectControl>();
  crate->transform()->SetPosition({2, 0, 5});
  crate->Blood = 40;
  // Held in a Ref because this bar destroys itself when the object breaks.
  engine::Ref<ObjectBloodControl> bar = canvas->CreateBreakBloodUI(crate, 1.5f);
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_TRUE(canvas->BloodList.empty());
  Frames(1);
  // The maximum comes from the crate's Blood when the bar is first placed, so the later drop to 10
  // reads as 10 / 40 = 0.25.
  EXPECT_EQ(bar->MaxHP, 40);
  EXPECT_EQ(bar->transform()->position(), (engine::Vector3{2, 1.5f, 4.9f}));
  crate->Blood = 10;
  Frames(1);
  EXPECT_FLOAT_EQ(bar->HPSlider->value(), 0.25f);
  crate->Blood = 0;
  Frames(2);
  EXPECT_FALSE(bar);

  auto* broken = engine::GameObject::Create("Broken")->AddComponent<BreakObjectControl>();
  broken->Blood = 0;
  engine::Ref<ObjectBloodControl> zero = canvas->CreateBreakBloodUI(broken, 1);
  ASSERT_TRUE(zero);
  Frames(2);
  EXPECT_FALSE(zero) << "gone on its first placement";
  canvas->ObjectBloodUIPrefab = nullptr;
  EXPECT_EQ(canvas->CreateBreakBloodUI(broken, 1), nullptr);
}

TEST_F(HPBarCanvas, BarsAreSortedFarthestFirstAtMostOnceASecond) {
  BattleHPBarCanvas* canvas = Canvas();
  ASSERT_NE(canvas, nullptr);
  CharacterControl* near = SetUpCombatant("Near", "M_SLIME", CampEnum::ENEMY_CAMP);
  CharacterControl* far = SetUpCombatant("Far", "M_SLIME", CampEnum::ENEMY_CAMP);
  near->transform()->SetPosition({0, 0, 3});
  far->transform()->SetPosition({0, 0, 30});
  // Created in the order middle, near, far, which matches neither sorting direction, so the result
  // cannot come from creation order.
  BloodControl* middleBar = canvas->CreateBloodUI(enemy, 2);
  BloodControl* nearBar = canvas->CreateBloodUI(near, 2);
  BloodControl* farBar = canvas->CreateBloodUI(far, 2);
  Frames(1);
  canvas->BloodUISort();
  ASSERT_EQ(canvas->BloodList.size(), 3u);
  EXPECT_EQ(canvas->BloodList[0].get(), farBar);
  EXPECT_EQ(canvas->BloodList[1].get(), middleBar);
  EXPECT_EQ(canvas->BloodList[2].get(), nearBar);
  // List order alone does not change drawing; the sibling indexes have to follow it, with the
  // farthest bar lowest.
  EXPECT_LT(farBar->transform()->GetSiblingIndex(), middleBar->transform()->GetSiblingIndex());
  EXPECT_LT(middleBar->transform()->GetSiblingIndex(), nearBar->transform()->GetSiblingIndex());

  // The near character is now the farthest. The sort after 30 frames must still leave it last, and
  // the one after 61 frames in all, past kSortInterval, must put it first.
  near->transform()->SetPosition({0, 0, 50});
  Frames(30);
  canvas->BloodUISort();
  EXPECT_EQ(canvas->BloodList[2].get(), nearBar) << "within the second nothing moves";
  Frames(31);
  canvas->BloodUISort();
  EXPECT_EQ(canvas->BloodList[0].get(), nearBar);
  EXPECT_EQ(nearBar->transform()->GetSiblingIndex(), 0);
}

}  // namespace
