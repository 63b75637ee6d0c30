/*
 * Checks how a combatant appears and what space it takes up: the layers of body and children, the
 * blob shadow, scale and collider height, the material snapshot, and the switches for visibility
 * and colliders. The tests change state through CharacterControl or its data and then read the
 * engine objects below it. HP is changed without a death process, and a frame has to pass before
 * layers and shadow follow it.
 */
#include "battle/characters/CharacterControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class Look : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    MakeBattle();
  }

  static engine::GameObject* Child(CharacterControl* character, const std::string& name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform()->SetParent(character->transform(), false);
    return child;
  }
};

TEST_F(Look, BodiesLieOnTheLayerOfTheirCampAndGoToLayer14WhenDeadOrHidden) {
  struct Case {
    const char* what;
    CampEnum camp;
    bool boss;
    int alive;
  };
  // Camp is weighed before rank: layer 15 goes to a boss of the enemy camp, while a boss of the
  // player stays on 11 with the heroes.
  for (const Case& c : {Case{"a hero", CampEnum::PLAYER_CAMP, false, 11}, Case{"a monster", CampEnum::ENEMY_CAMP, false, 9},
                        Case{"a boss", CampEnum::ENEMY_CAMP, true, 15}, Case{"a boss of the player", CampEnum::PLAYER_CAMP, true, 11}}) {
    SCOPED_TRACE(c.what);
    CharacterControl* character = MakeCombatant("Body");
    character->IsBoss = c.boss;
    character->CustomLayer = 20;
    engine::GameObject* kept = Child(character, "Kept");
    character->Init(Data("M_SLIME"), c.camp, true);
    // The child gets layer 20 after Init, and SetCamp then applies the layers again, so the check
    // below shows that a child on CustomLayer is passed over while the body is moved.
    kept->set_layer(20);
    character->SetCamp(c.camp);
    EXPECT_EQ(character->gameObject()->layer(), c.alive);
    EXPECT_EQ(character->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>()->gameObject()->layer(),
              c.alive);
    EXPECT_EQ(kept->layer(), 20) << "the custom layer stays while it lives";

    character->CharacterData->DirectSetHP(0);
    Frames(1);
    EXPECT_EQ(character->gameObject()->layer(), CharacterControl::DeadBodyLayer);
    EXPECT_EQ(kept->layer(), CharacterControl::DeadBodyLayer) << "and follows the body at death";

    character->CharacterData->ResetHP();
    Frames(1);
    EXPECT_EQ(character->gameObject()->layer(), c.alive);

    character->set_Visible(false);
    Frames(1);
    EXPECT_EQ(character->gameObject()->layer(), CharacterControl::DeadBodyLayer) << "hidden";
    engine::Destroy(character->gameObject());
    Frames(1);
  }
}

TEST_F(Look, WithoutACustomLayerEveryChildFollowsTheBody) {
  for (int none : {0, -1}) {
    CharacterControl* character = MakeCombatant("Body");
    character->CustomLayer = none;
    engine::GameObject* child = Child(character, "Child");
    // Both 0 and -1 mean no custom layer. With 0 the child lies on the very layer CustomLayer
    // names and still moves to 9; with -1 it starts on 20, which shows that 20 has no special
    // standing of its own.
    child->set_layer(none == 0 ? 0 : 20);
    character->SetCamp(CampEnum::ENEMY_CAMP);
    EXPECT_EQ(child->layer(), 9) << none;
  }
}

TEST_F(Look, TheBlobShadowIsMadeOnceAndShownOnlyWithoutRealShadowsOnALivingVisibleBody) {
  WriteContent("Effect/BlobShadow.prefab",
               R"({ "name": "BlobShadow", "components": [ { "type": "MeshRenderer" } ] })");
  MiscSetting::Instance().FalseShadow = "Effect/BlobShadow";
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  hero->CharacterController->radius = 0.4f;

  hero->RealShadow(false);
  engine::GameObject* shadow = hero->FalseShadow.get();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->transform()->parent(), hero->transform());
  EXPECT_EQ(shadow->transform()->localPosition(), engine::Vector3(0, 0.01f, 0));
  EXPECT_FLOAT_EQ(shadow->transform()->localScale().x, 0.4f * 1.75f);
  EXPECT_TRUE(shadow->activeSelf());
  hero->RealShadow(true);
  EXPECT_FALSE(shadow->activeSelf());
  hero->RealShadow(false);
  EXPECT_EQ(hero->FalseShadow.get(), shadow) << "made once";
  // The count takes in inactive renderers, so a second shadow that was made and then hidden would
  // show up here.
  EXPECT_EQ(hero->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 1u);

  // Switched off by hand so that the checks after ResetHP prove that a revival turns on the
  // renderer as well as the object.
  shadow->GetComponent<engine::MeshRenderer>()->set_enabled(false);
  hero->CharacterData->DirectSetHP(0);
  Frames(1);
  EXPECT_FALSE(shadow->activeSelf()) << "dead";
  hero->CharacterData->ResetHP();
  Frames(1);
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_TRUE(shadow->GetComponent<engine::MeshRenderer>()->enabled());

  CharacterControl* own = MakeCombatant("Own");
  engine::GameObject* authored = Child(own, "Shadow");
  own->RealShadow(false);
  EXPECT_EQ(own->FalseShadow.get(), authored) << "a model's own shadow is used";
}

TEST_F(Look, TheColliderHeightFollowsTheBodysScaleNowAndTheScaleClosesATenthOfTheGapPerFrame) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  Frames(1);
  EXPECT_EQ(hero->CharacterController->height, 10.0f);
  EXPECT_EQ(hero->CharacterController->center.y, 5.0f);

  // The collider height is worked out from the present scale so that height times scale stays 10:
  // at scale 1 it is 10, at 0.8 it is 10 / 0.8 = 12.5, with the centre at half of that, 6.25. A
  // new target scale therefore leaves the height alone for now.
  hero->SetBodyScale(1.2f);
  EXPECT_FLOAT_EQ(hero->TargetScale.y, 1.2f);
  EXPECT_FLOAT_EQ(hero->CharacterSkillControl->TargetScale, 1.2f);
  EXPECT_EQ(hero->CharacterController->height, 10.0f) << "from the scale it has now";
  // The gap to the target is 0.2, so the first frame gives 1 + 0.02 = 1.02 and the second 1.02 +
  // 0.018 = 1.038.
  Frames(1);
  EXPECT_FLOAT_EQ(hero->transform()->localScale().y, 1.02f);
  Frames(1);
  EXPECT_FLOAT_EQ(hero->transform()->localScale().y, 1.038f);

  hero->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
  hero->SetBodyScale(1.0f);
  EXPECT_EQ(hero->CharacterController->height, 12.5f);
  EXPECT_EQ(hero->CharacterController->center.y, 6.25f);
  EXPECT_EQ(hero->CharacterController->center.x, 0.0f);

  hero->IsCustomColliderSize = true;
  hero->transform()->SetLocalScale(engine::Vector3::one());
  // At scale 1 the height would go back to 10; IsCustomColliderSize stops that, so the 12.5 from
  // before remains.
  hero->SetBodyScale(1.0f);
  EXPECT_EQ(hero->CharacterController->height, 12.5f) << "the template's height is kept";
}

TEST_F(Look, TheMaterialSnapshotBringsBackTheRecordedMaterials) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  auto* body = hero->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>();
  auto skin = std::make_shared<engine::Material>(nullptr, "Skin");
  body->set_materials({skin});

  // These calls run with Skin on the body, so Skin is the recorded set that the call after the
  // swap to Dead restores. ResetModel has to run before a swap for the materials to come back to
  // be known.
  hero->ResetModel();
  hero->ResetModel();
  EXPECT_EQ(body->materials().at(0), skin) << "nothing changed, nothing changes";
  body->set_material(std::make_shared<engine::Material>(nullptr, "Dead"));
  hero->ResetModel();
  ASSERT_EQ(body->materials().size(), 1u);
  EXPECT_EQ(body->materials()[0], skin);
}

TEST_F(Look, HidingEndsEffectsWaitingToGoKeepsTheGuideArrowAndHidesTheBar) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  auto* waiting = Child(hero, "Burst")->AddComponent<EffectControl>();
  waiting->IsWaitForDestory = true;
  auto* aura = Child(hero, "Aura")->AddComponent<EffectControl>();
  // The arrow is set up like Aura except for its object's name, so that name is what keeps it
  // shown.
  auto* arrow = Child(hero, "ArrowDirectionEffect(Clone)")->AddComponent<EffectControl>();
  auto* bar = Child(hero, "Bar")->AddComponent<BloodControl>();
  hero->BloodUI = bar;
  engine::Ref<EffectControl> waitingRef = waiting;

  hero->set_Visible(false);
  EXPECT_FALSE(hero->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>()->enabled());
  EXPECT_FALSE(aura->gameObject()->activeSelf());
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  Frames(30);
  EXPECT_FALSE(waitingRef) << "ended, not hidden";

  hero->set_Visible(true);
  EXPECT_TRUE(aura->gameObject()->activeSelf());
  auto* body = hero->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>();
  // The renderer is off while the combatant already counts as visible; a setter that applied an
  // equal value would turn it on again.
  body->set_enabled(false);
  hero->set_Visible(true);
  EXPECT_FALSE(body->enabled()) << "setting the same value touches nothing";
}

TEST_F(Look, SwitchingCollidersOffStopsTheBody) {
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  hero->set_ColliderVisible(false);
  EXPECT_FALSE(hero->IsBodyEnable());
  EXPECT_FALSE(hero->CharacterController->enabled());
  // The whole position is compared, so neither the move direction nor falling may shift the body
  // while its controller is off.
  const engine::Vector3 before = hero->transform()->position();
  hero->m_MoveDirection = {0, 0, 1};
  Frames(5);
  EXPECT_EQ(hero->transform()->position(), before);
  hero->set_ColliderVisible(true);
  EXPECT_TRUE(hero->IsBodyEnable());
}

}  // namespace
