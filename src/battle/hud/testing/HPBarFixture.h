#pragma once

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHPBarCanvas.h"
#include "battle/hud/BloodControl.h"
#include "battle/hud/HitValueControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace hpbar_testing {

// An overhead bar with its name label, as the canvas's template gives it,
// for tests of the spawners that ask the HUD for bars.
inline BloodControl* MakeBloodBar(CharacterControl* inCharacter, float inShowHeight) {
  auto* bar = engine::GameObject::Create("Bar")->AddComponent<BloodControl>();
  engine::GameObject* label = engine::GameObject::Create("Name");
  label->transform()->SetParent(bar->transform(), false);
  bar->Name = label->AddComponent<engine::Text>();
  bar->TargetCharacter = inCharacter;
  bar->Height = inShowHeight;
  return bar;
}

// A battle root with a main player and an enemy, a battle camera on the
// scene's main camera looking down +z from the origin, and the shipped
// canvas and number templates in the content folder.
class HPBarTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    HitValueControl::ResetForTests();
    WriteContent("UI/Battle/BattleHPBarCanvas.prefab", ShippedText("UI/Battle/BattleHPBarCanvas.prefab"));
    WriteContent("UI/Battle/HitValue.prefab", ShippedText("UI/Battle/HitValue.prefab"));
    game = GameControl::Instance();
    battle = MakeBattle();
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->set_tag("MainCamera");
    camera = eye->AddComponent<engine::Camera>();
    battleCamera = eye->AddComponent<GameCameraControl>();
    battleCamera->MainCamera = camera;
    battle->GameCameraControl = battleCamera;
    hero = SetUpCombatant("Hero", "39003");
    battle->MainPlayerControl = hero;
    enemy = SetUpCombatant("Slime", "M_SLIME", CampEnum::ENEMY_CAMP);
    enemy->transform()->SetPosition({0, 0, 10});
  }

  void TearDown() override {
    HitValueControl::ResetForTests();
    CombatantTest::TearDown();
  }

  // The canvas as the HUD gets it, with its pools filled.
  BattleHPBarCanvas* Canvas() {
    BattleHPBarCanvas* got = nullptr;
    bool answered = false;
    BattleHPBarCanvas::GetCanvas([&](BattleHPBarCanvas* inCanvas) {
      answered = true;
      got = inCanvas;
    });
    EXPECT_TRUE(Until([&] { return answered; }));
    if (!got) return nullptr;
    game->StartCoroutine(got->Init());
    Frames(BattleHPBarCanvas::kPoolPasses + 2);
    return got;
  }

  static int64_t Max(CharacterControl* c) { return c->CharacterData->Attr.MAX_HP(); }
  static void SetHP(CharacterControl* c, int64_t hp) { c->CharacterData->DirectSetHP(hp); }

  GameControl* game = nullptr;
  BattleStageControl* battle = nullptr;
  engine::Camera* camera = nullptr;
  GameCameraControl* battleCamera = nullptr;
  CharacterControl* hero = nullptr;
  CharacterControl* enemy = nullptr;
};

}  // namespace hpbar_testing
