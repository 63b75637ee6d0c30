/*
 * Tests the large HP bar and the glint on a small one. The bar tests build a HUD with a fully
 * wired bar in code, set HP or status on a combatant, then either bind it again or run frames and
 * read the sliders and colours. Binding refreshes just the name and HP, so checks of the trail's
 * easing, the boost and the shield need a frame first. The last test loads the real HUD prefab and
 * checks its references instead.
 */
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/HPBarControl.h"

#include "battle/characters/GNetCharacter.h"
#include "battle/hud/HPBarLightControl.h"
#include "battle/hud/testing/HPBarFixture.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/StatusData.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/core/MarkupText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using hpbar_testing::HPBarTest;

engine::Slider* AddSlider(engine::GameObject* parent, const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go->AddComponent<engine::Slider>();
}

engine::Image* AddImage(engine::GameObject* parent, const std::string& name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go->AddComponent<engine::Image>();
}

// A big bar inside a HUD with five layer colours; colour i is (i / 10, 0, 0).
class BigHPBar : public HPBarTest {
 protected:
  void SetUp() override {
    HPBarTest::SetUp();
    // The bar hangs under the HUD object so that LayerColors finds these colours through the
    // parent and needs no battle stage HUD.
    engine::GameObject* root = engine::GameObject::Create("HUD");
    hud = root->AddComponent<BattleHUDControl>();
    hud->BossHPBarColors.clear();
    for (int i = 0; i < 5; ++i) hud->BossHPBarColors.push_back(Colour(i));
    engine::GameObject* go = engine::GameObject::Create("Bar");
    go->transform()->SetParent(root->transform(), false);
    bar = go->AddComponent<HPBarControl>();
    bar->HPSlider = AddSlider(go, "HP");
    bar->FollowHPSlider = AddSlider(go, "Follow");
    bar->ShellSlider = AddSlider(go, "Shell");
    bar->BoostSlider = AddSlider(go, "Boost");
    // AddImage serves here to make the child object; the text component is then added beside the
    // image.
    bar->Name = AddImage(go, "NameHolder")->gameObject()->AddComponent<engine::Text>();
    bar->BossBarImage = AddImage(go, "Layer");
    bar->BossBackgroundImage = AddImage(go, "LayerBack");
  }

  // Distinct red values let a colour comparison tell which index was picked.
  static engine::Color Colour(int i) { return {static_cast<float>(i) / 10, 0, 0, 1}; }

  BattleHUDControl* hud = nullptr;
  HPBarControl* bar = nullptr;
};

// Ten layers of 1000 HP hold 100 each, and five colours make the palette repeat once. The cases
// cover the middle of a layer, the lowest layer, the wrap from index 0 to the last colour and an
// exact multiple of a layer.
TEST_F(BigHPBar, ALayeredBossBarShowsTheCurrentLayerOverTheColourOfTheOneBelow) {
  enemy->HPBerLayerCount = 10;
  enemy->CharacterData->DirectSetDynamicMaxHP(1000);
  struct Case {
    int64_t hp;
    float slider;
    int bar;
    int background;  // -1: black
  };
  // At 950 there are 9 whole layers, so the index is 9 % 5 = 4 over colour 3. At 550 it is 5 % 5 =
  // 0 over the last colour, 4. At 50 no layer lies below, hence black. At 1000 the remainder is 0,
  // so the slider is empty over colour 4.
  for (const Case& c : {Case{950, 0.5f, 4, 3}, Case{50, 0.5f, 0, -1}, Case{550, 0.5f, 0, 4}, Case{1000, 0, 0, 4},
                        Case{120, 0.2f, 1, 0}}) {
    SCOPED_TRACE(c.hp);
    SetHP(enemy, c.hp);
    // Binding the same character again refreshes HP and layer colours without running a frame.
    bar->set_CharacterControl(enemy);
    EXPECT_NEAR(bar->HPSlider->value(), c.slider, 1e-5);
    EXPECT_EQ(bar->BossBarImage->color, Colour(c.bar));
    EXPECT_EQ(bar->BossBackgroundImage->color, c.background < 0 ? engine::Color::black() : Colour(c.background));
  }

  // One layer, or no layer image: the plain share.
  enemy->HPBerLayerCount = 1;
  SetHP(enemy, 250);
  bar->set_CharacterControl(enemy);
  EXPECT_FLOAT_EQ(bar->HPSlider->value(), 0.25f);
  enemy->CharacterData->DirectSetDynamicMaxHP(0);
  SetHP(enemy, 0);
  bar->set_CharacterControl(enemy);
  EXPECT_FLOAT_EQ(bar->HPSlider->value(), 0) << "a zero maximum is no 0 / 0";
}

TEST_F(BigHPBar, TheTrailingSliderJumpsOnOnePercentTrailsThreeAndSnapsOnANewBoss) {
  enemy->CharacterData->DirectSetDynamicMaxHP(1000);
  SetHP(enemy, 1000);
  // The first binding counts as a change, so the trail starts at 1 without easing.
  bar->set_CharacterControl(enemy);
  Frames(1);
  // The trail at 1 is below 0.99 + 0.02, so it copies the HP slider.
  SetHP(enemy, 990);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->FollowHPSlider->value(), 0.99f) << "1 % jumps";
  // The trail at 0.99 is not below 0.96 + 0.02, so one frame eases it by a small step; the bounds
  // show that it moved but did not arrive.
  SetHP(enemy, 960);
  Frames(1);
  EXPECT_GT(bar->FollowHPSlider->value(), 0.97f) << "3 % trails";
  EXPECT_LT(bar->FollowHPSlider->value(), 0.99f);
  const float trailing = bar->FollowHPSlider->value();
  bar->set_CharacterControl(enemy);
  EXPECT_FLOAT_EQ(bar->FollowHPSlider->value(), trailing) << "the same boss set again keeps it";

  CharacterControl* next = SetUpCombatant("Golem", "M_SLIME", CampEnum::ENEMY_CAMP);
  next->CharacterData->DirectSetDynamicMaxHP(1000);
  SetHP(next, 300);
  // No frame runs before the check, so the value can come from the snap alone and not from easing.
  bar->set_CharacterControl(next);
  EXPECT_FLOAT_EQ(bar->FollowHPSlider->value(), 0.3f) << "another boss snaps";
  EXPECT_EQ(bar->Name->text, next->CharacterName());

  // In a room, another player's hero carries the name that player wrote.
  CharacterControl* other = SetUpCombatant("Other", "M_SLIME", CampEnum::ENEMY_CAMP);
  // The name branch looks at IsMainPlayer and GNetCharacter, not at the camp, so an enemy-camp
  // combatant can stand in for another player.
  other->GNetCharacter = other->gameObject()->AddComponent<GNetCharacter>();
  other->GNetCharacter->Info.Name = "<color=red>Bo</color>";
  bar->set_CharacterControl(other);
  EXPECT_EQ(bar->Name->text, MarkupText::Plain("<color=red>Bo</color>"));
}

TEST_F(BigHPBar, TheBoostSliderShowsTheRunningPowerSkillElseTheGauge) {
  ASSERT_TRUE(SkillStaticData::InitStaticData(
      "ID,PROPERTY,ANIMATON_FIRE,CD_TIME,USING_TIME,STATUS_IDs\nS_POWER,1,GolemKing_Attack01,30,0.5,ST_BORN\n", true));
  ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue,Comment\nMaxPowerValue,100,,\n", true));
  auto data = Data("39003");
  hero->CharacterData = data;
  // UpdateBoost leaves the slider untouched without a power skill status, so the values below
  // would mean nothing if this failed.
  ASSERT_TRUE(data->PowerSkillStatusID().has_value());
  // With no status running yet, the gauge gives 40 of the maximum 100, or 0.4.
  data->AddPowerSkillValue(40);
  bar->set_CharacterControl(hero);
  EXPECT_EQ(bar->Name->text, hero->RoleName());
  Frames(1);
  EXPECT_FLOAT_EQ(bar->BoostSlider->value(), 0.4f);

  auto status = std::make_shared<StatusData>(engine::Ref<engine::Component>(), "ST_BORN", "S_POWER");
  status->EndTime = engine::Time::time() + 10;
  // The status is stored under the very key UpdateBoost looks up; once found, it takes precedence
  // over the gauge.
  data->StatusMap.Set(*data->PowerSkillStatusID(), status);
  Frames(1);
  EXPECT_NEAR(bar->BoostSlider->value(), 1, 0.01);
  // The expected half means that 300 frames take about 5 of the 10 seconds; the tolerance absorbs
  // the extra frame run before.
  Frames(300);
  EXPECT_NEAR(bar->BoostSlider->value(), 0.5f, 0.01) << "half the period gone";
}

TEST_F(BigHPBar, TheShieldShowsWhileHeldAndABarWithoutCharacterDoesNothing) {
  // With no character bound, Update returns before UpdateShell, so the shield slider stays active
  // as it was created. Binding a hero without a shield is what hides it.
  Frames(2);
  EXPECT_FLOAT_EQ(bar->HPSlider->value(), 0);
  EXPECT_TRUE(bar->ShellSlider->gameObject()->activeSelf());
  bar->set_CharacterControl(hero);
  Frames(1);
  EXPECT_FALSE(bar->ShellSlider->gameObject()->activeSelf());
  // A default status is enough, because visibility depends on the pointer being set and not on the
  // shield's value.
  hero->CharacterData->ShellStatus = std::make_shared<StatusData>();
  Frames(1);
  EXPECT_TRUE(bar->ShellSlider->gameObject()->activeSelf());
}

TEST_F(HPBarTest, TheGlintRidesTheFilledEdgeOfItsBar) {
  engine::GameObject* gauge = engine::GameObject::Create("Gauge");
  auto* rect = gauge->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {200, 10};
  auto* image = gauge->AddComponent<engine::Image>();
  image->fillAmount = 0.25f;
  engine::GameObject* glint = engine::GameObject::Create("Glint");
  glint->transform()->SetParent(gauge->transform(), false);
  glint->AddComponent<engine::Image>();
  auto* light = glint->AddComponent<HPBarLightControl>();
  // Set before the first frame, because Start reads the bar's width just once.
  light->HPBar = image;
  Frames(1);
  EXPECT_FLOAT_EQ(light->HPBarWidth, 200);
  // 200 wide at a fill of 0.25 puts the glint at 50; a full bar puts it at 200.
  EXPECT_EQ(glint->transform()->localPosition(), (engine::Vector3{50, 0, 0}));
  image->fillAmount = 1;
  Frames(1);
  EXPECT_EQ(glint->transform()->localPosition(), (engine::Vector3{200, 0, 0}));
}

TEST_F(HPBarTest, TheShippedHUDCarriesBothBigBarsWithTheirSlidersAndLayerColours) {
  WriteContent("UI/Battle/BattleHUDControl.prefab", ShippedText("UI/Battle/BattleHUDControl.prefab"));
  engine::GameObject* source = engine::Resources::LoadTemplate("UI/Battle/BattleHUDControl");
  ASSERT_NE(source, nullptr);
  const auto* hud = source->GetComponent<BattleHUDControl>();
  ASSERT_NE(hud, nullptr);
  // With a single colour, a layer and the one below it would look the same.
  EXPECT_GE(hud->BossHPBarColors.size(), 2u);
  for (const HPBarControl* big : {hud->PlayerHPBar.get(), hud->BossHPBar.get()}) {
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->HPSlider && big->FollowHPSlider && big->ShellSlider && big->Name);
  }
  EXPECT_TRUE(hud->BossHPBar->BossBarImage && hud->BossHPBar->BossBackgroundImage);
  // The boost slider is required of the player's bar alone; UpdateBoost skips a bar without one.
  EXPECT_TRUE(hud->PlayerHPBar->BoostSlider);
  engine::Destroy(source);
}

}  // namespace
