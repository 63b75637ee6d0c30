/*
 * Tests the floating hit numbers: their text, placement, scale, colour and visibility. The fixture
 * replaces the random source with a queue of fractions, so each expected position and scale can be
 * computed exactly. The order of the queue must match the order of draws in OnShow.
 */
#include "app/MiscSetting.h"
#include "battle/hud/HitValueControl.h"
#include "battle/hud/testing/HPBarFixture.h"
#include "battle/model/DamageInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using hpbar_testing::HPBarTest;

// One number as the pool holds it, with the random draws scripted: each
// draw gives min + (max - min) * fraction, the fractions taken in turn.
class HitNumber : public HPBarTest {
 protected:
  void SetUp() override {
    HPBarTest::SetUp();
    engine::GameObject* go = engine::GameObject::Create("HitValue");
    number = go->AddComponent<HitValueControl>();
    engine::GameObject* label = engine::GameObject::Create("Value");
    label->transform()->SetParent(go->transform(), false);
    number->ValueText = label->AddComponent<engine::Text>();
    // Starts hidden, like a number waiting to be used, so that an active object proves a show took
    // place.
    go->SetActive(false);
    HitValueControl::RandomRange = [this](float inMin, float inMax) {
      // An empty queue gives 0.5, the middle of the range: no sideways shift and a scale spread of
      // 0.05.
      const float r = fractions.empty() ? 0.5f : fractions.front();
      if (!fractions.empty()) fractions.erase(fractions.begin());
      return inMin + (inMax - inMin) * r;
    };
  }

  engine::Text& Label() { return *number->ValueText; }

  HitValueControl* number = nullptr;
  std::vector<float> fractions;
};

TEST_F(HitNumber, TheNumberIsTheMagnitudeAsASinglePrecisionGeneralNumber) {
  struct Case {
    int64_t damage;
    bool heal;
    int64_t shell;
    const char* text;
  };
  // The hit with Damage 900 and Shell -300 expects 300, while the heal with Shell 0 expects 50, so
  // the shown amount is not simply Damage. 9999999 still fits in seven digits; 12345678 does not
  // and turns to exponent form.
  for (const Case& c : {Case{1234, false, 1234, "1234"}, Case{12345678, false, 12345678, "1.234568E+07"},
                        Case{-50, true, 0, "50"}, Case{900, false, -300, "300"},
                        Case{9999999, false, 9999999, "9999999"}}) {
    DamageInfo info;
    info.Damage = c.damage;
    info.IsBUFF = c.heal;
    info.Shell = c.shell;
    EXPECT_EQ(HitValueControl::DamageText(info), c.text) << c.damage;
  }
}

TEST_F(HitNumber, AShowPlacesTheNumberInFrontOfTheCameraWithARandomSpreadAndSize) {
  // In turn: the full shift to the right, the text overload's scale, which is then overwritten,
  // and the damage overload's own scale spread of 0.
  fractions = {1.0f, 0.5f, 0.0f};
  DamageInfo info;
  info.Damage = info.Shell = 1234;
  number->OnShow(info, enemy, enemy->HitUIHeight);
  EXPECT_TRUE(number->gameObject()->activeSelf());
  EXPECT_EQ(Label().text, "1234");
  engine::Vector3 point = camera->WorldToScreenPoint(enemy->transform()->position());
  point.y += 1;
  point.z = 1;
  point.x += 0.05f * static_cast<float>(camera->pixelHeight());
  const engine::Vector3 expected = camera->ScreenToWorldPoint(point);
  EXPECT_NEAR((number->transform()->position() - expected).magnitude(), 0, 1e-4);
  EXPECT_NEAR((number->transform()->position() - camera->transform()->position()).z, 1, 1e-4) << "1 in front";
  const engine::Vector3 base = MiscSetting::Instance().HitTextScale;
  EXPECT_EQ(Label().transform()->localScale(), (base + engine::Vector3{0, 0, 0})) << "the damage's own draw of 0";
  EXPECT_EQ(Label().color, MiscSetting::Instance().HitColor);

  // A status text makes two draws: 0.5 leaves it centred and 1.0 gives the full scale spread of
  // 0.1.
  fractions = {0.5f, 1.0f};
  number->OnShow("Stun", enemy, 40);
  EXPECT_EQ(Label().text, "Stun");
  EXPECT_EQ(Label().transform()->localScale(), (base + engine::Vector3{0.1f, 0.1f, 0}));
}

TEST_F(HitNumber, ColourAndCriticalTextFollowTheSideAndKindOfTheHit) {
  const MiscSetting& setting = MiscSetting::Instance();
  struct Case {
    const char* name;
    bool onHero;
    int64_t damage;
    bool critical;
    bool buff;
    engine::Color color;
    std::string text;
  };
  // The expected text holds the bare key, so the lookup has to hand the key back in this setup.
  const std::string critical = "UI_Battle_Critical\n";
  // The pairs separate the rules: a critical hit changes the colour on an enemy but not on the
  // hero, and a buff keeps its colour even when critical and on an enemy.
  for (const Case& c : {Case{"enemy hit", false, 80, false, false, setting.HitColor, "80"},
                        Case{"enemy critical", false, 1234, true, false, setting.CriticalHitColor, critical + "1234"},
                        Case{"hero critical", true, 1234, true, false, setting.HurtHitColor, critical + "1234"},
                        Case{"hero hurt", true, 80, false, false, setting.HurtHitColor, "80"},
                        Case{"hero heal", true, -60, false, false, setting.BuffHitColor, "60"},
                        Case{"buff on enemy", false, 25, true, true, setting.BuffHitColor, critical + "25"}}) {
    SCOPED_TRACE(c.name);
    DamageInfo info;
    info.Damage = c.damage;
    info.Shell = c.damage;
    info.IsCriticalHit = c.critical;
    info.IsBUFF = c.buff;
    number->OnShow(info, c.onHero ? hero : enemy, 1);
    EXPECT_EQ(Label().text, c.text);
    EXPECT_EQ(Label().color, c.color);
    const engine::Vector3 base = c.critical ? setting.CriticalHitTextScale : setting.HitTextScale;
    // The queue is empty in this test, so the spread is the middle of 0 to 0.1.
    EXPECT_EQ(Label().transform()->localScale(), (base + engine::Vector3{0.05f, 0.05f, 0}));
  }
}

TEST_F(HitNumber, ZeroDamageHidesTheNumberAndWithoutTheBattleCameraNothingShows) {
  DamageInfo info;
  info.Damage = 75;
  number->OnShow(info, enemy, 1);
  ASSERT_TRUE(number->gameObject()->activeSelf());
  // Hiding goes by Damage, and the object must be visible beforehand for the change to show.
  info.Damage = 0;
  number->OnShow(info, enemy, 1);
  EXPECT_FALSE(number->gameObject()->activeSelf());

  // Cuts the chain BattleCamera follows. Both overloads then return before activating, so the
  // number hidden above stays hidden.
  battle->GameCameraControl = nullptr;
  info.Damage = 75;
  number->OnShow(info, enemy, 1);
  number->OnShow("Slow", enemy, 1);
  EXPECT_FALSE(number->gameObject()->activeSelf());
}

}  // namespace
