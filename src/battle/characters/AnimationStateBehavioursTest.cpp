/*
 * Runs one behaviour at a time inside a minimal two-state machine. OneState writes the controller
 * as JSON, a body or a breakable's model plays it, and the trigger "Next" leaves the state under
 * test. Results are read from the animator driver, the skill control or the renderers, with waits
 * measured on the game clock. The fade tests use their own scene of a crate with a model below it,
 * since that behaviour reaches beyond the animator's object.
 */
#include "battle/characters/AnimationStateBehaviours.h"

#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/FadeOutRenderer.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/BreakObjectControl.h"
#include "engine/physics/Collider.h"
#include "engine/render/DissolveTimer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A state machine whose default state "S" plays a one-second clip with the
// given behaviour; the trigger "Next" leads to "Idle", which clears hits.
std::string OneState(std::string_view inBehaviour, std::string_view inFields = "{}", bool inLoop = false) {
  // inFields is pasted in as raw JSON and must be a complete object. Only "Next" is used by a
  // transition; the hit triggers are declared but nothing consumes them, so one that is set stays
  // set until a behaviour resets it.
  return std::string(R"({
 "parameters": [ { "name": "Next", "type": "Trigger" }, { "name": "Hit_front", "type": "Trigger" },
                 { "name": "Hit_back", "type": "Trigger" } ],
 "clips": [ { "name": "s", "length": 1, "loop": )") +
         (inLoop ? "true" : "false") + R"( }, { "name": "idle", "length": 1, "loop": true } ],
 "layers": [ { "name": "Base Layer", "defaultState": "S", "states": [
   { "name": "S", "clip": "s", "behaviours": [ { "type": ")" +
         std::string(inBehaviour) + R"(", "fields": )" + std::string(inFields) + R"( } ],
     "transitions": [ { "destination": "Idle", "conditions": [ { "parameter": "Next", "mode": "If" } ] } ] },
   { "name": "Idle", "clip": "idle", "behaviours": [ { "type": "OnIdle" } ] } ] } ] })";
}

class StateBehaviourTest : public combatant_testing::CombatantTest {
 protected:
  CharacterControl* Playing(const std::string& inController) {
    // Every call overwrites the same file, and the controller is assigned before Init so that the
    // body starts in state "S".
    WriteContent("Animator/Test.controller", inController);
    CharacterControl* body = MakeCombatant("Body");
    AnimatorOf(body).set_runtimeAnimatorController(engine::RuntimeAnimatorController::Load("Animator/Test"));
    body->Init(Data("39003"), CampEnum::PLAYER_CAMP, true);
    body->FallAcceleration = engine::Vector3::zero();
    return body;
  }
  static float Now() { return engine::Time::time(); }
};

TEST_F(StateBehaviourTest, InvincibilityHoldsWhileTheStatePlaysAndLapsesAfterTheControllerStops) {
  CharacterControl* body = Playing(OneState("InvincibleNotify", "{}", true));
  CharacterAnimatorControl& driver = *body->CharacterAnimatorControl();
  Frames(30);
  EXPECT_TRUE(driver.IsInvincibility());

  // Stopped inside the state: no exit call comes.
  AnimatorOf(body).set_enabled(false);
  const float stopped = Now();
  Until([&] { return Now() > stopped + 0.09f; });
  EXPECT_TRUE(driver.IsInvincibility()) << "held up to 0.1 s after the last frame";
  ASSERT_TRUE(Until([&] { return !driver.IsInvincibility(); }, 4));
  EXPECT_LE(Now(), stopped + 0.1f + 2 * kFrame);

  // Leaving the state clears it at once.
  AnimatorOf(body).set_enabled(true);
  Frames(2);
  ASSERT_TRUE(driver.IsInvincibility());
  AnimatorOf(body).SetTrigger("Next");
  Frames(2);
  EXPECT_FALSE(driver.IsInvincibility());
  // The flag alone could also turn false by lapsing; a stamp of exactly 0 shows that the exit call
  // cleared it.
  EXPECT_FLOAT_EQ(driver.InvincibilityTime, 0);
}

TEST_F(StateBehaviourTest, AMoveLimitFreesAnIdleHitBodyAtItsCancelTime) {
  CharacterControl* body = Playing(OneState("MoveLimit", R"({"CancelNormalizedTime": 0.6})"));
  CharacterAnimatorControl& driver = *body->CharacterAnimatorControl();
  // The stamp by itself does not hold the body: MotionMoveLimit is true only together with this
  // flag, as the second body at the end shows.
  driver.IsIdleHit = true;
  Frames(2);
  EXPECT_TRUE(driver.MotionMoveLimit());
  Until([&] { return AnimatorOf(body).GetCurrentAnimatorStateInfo(0).normalizedTime > 0.55f; });
  EXPECT_TRUE(driver.MotionMoveLimit()) << "before 60 % of the state";
  ASSERT_TRUE(Until([&] { return !driver.MotionMoveLimit(); }, 10));
  const auto state = AnimatorOf(body).GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(state.IsName("S")) << "freed while the state still plays";
  EXPECT_GT(state.normalizedTime, 0.6f);
  // The clip lasts one second, so normalized time and seconds are the same number and the slack
  // can be given in frames.
  EXPECT_LT(state.normalizedTime, 0.6f + 3 * kFrame);

  driver.IsIdleHit = false;
  // The same controller and the same early moment, but IsIdleHit is never set on this body.
  CharacterControl* other = Playing(OneState("MoveLimit", R"({"CancelNormalizedTime": 0.6})"));
  Frames(2);
  EXPECT_FALSE(other->CharacterAnimatorControl()->MotionMoveLimit()) << "only after an idle hit";
}

TEST_F(StateBehaviourTest, EnteringIdleDropsPendingHitsAndHideShowsTheBodyAgainOnLeaving) {
  CharacterControl* body = Playing(OneState("HideRenderer", "{}", true));
  Frames(2);
  EXPECT_FALSE(body->Visible());
  // Set while "S" still plays. No transition reads Hit_front, so only OnIdle's reset on entering
  // "Idle" can clear it.
  AnimatorOf(body).SetTrigger("Hit_front");
  AnimatorOf(body).SetTrigger("Next");
  Frames(3);
  EXPECT_TRUE(AnimatorOf(body).GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(body->Visible());
  EXPECT_FALSE(AnimatorOf(body).IsTriggerSet("Hit_front")) << "a hit queued during the state does not play later";
}

TEST_F(StateBehaviourTest, LeavingAPauseOnEndStateStopsOneFrameThenCrawlsForThePauseTime) {
  CharacterControl* body = Playing(OneState("PauseOnEnd", R"({"PauseTime": 0.5})", true));
  engine::Animator& animator = AnimatorOf(body);
  Frames(2);
  animator.SetTrigger("Next");
  // Exactly one frame: the exit call has run and set the speed to 0, and the driver has not yet
  // had its turn. Another frame would already show the crawl.
  Frames(1);
  ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(animator.speed, 0) << "stopped by the exit call";
  const float left = Now();
  Frames(1);
  EXPECT_FLOAT_EQ(animator.speed, CharacterAnimatorControl::PauseSpeed);
  ASSERT_TRUE(Until([&] { return animator.speed == 1.0f; }, 60));
  // Measured from the frame that left the state, so the stopped frame is part of the 0.5 s.
  EXPECT_NEAR(Now(), left + 0.5f, 2 * kFrame);
}

TEST_F(StateBehaviourTest, LeavingTheStartStateEndsTheSkillsStartPhase) {
  CharacterControl* body = Playing(OneState("StartSkillEndNotify", "{}", true));
  Frames(2);
  // Set by hand, as no skill is running. The check two frames later shows that nothing else clears
  // it before the state is left.
  body->CharacterSkillControl->IsSkillStart = true;
  Frames(2);
  EXPECT_TRUE(body->CharacterSkillControl->IsSkillStart) << "kept while the state plays";
  AnimatorOf(body).SetTrigger("Next");
  Frames(2);
  EXPECT_FALSE(body->CharacterSkillControl->IsSkillStart);
}

class FadeOutTest : public StateBehaviourTest {
 protected:
  void SetUp() override {
    StateBehaviourTest::SetUp();
    WriteContent("Materials/Dissolve.mat", R"({ "shader": "Custom/Dissolve" })");
  }

  // A breakable ("Crate", its own start switched off) whose model fades.
  struct Scene {
    engine::GameObject* crate;
    engine::GameObject* model;
    engine::Renderer* body;
    // Its name, "Shard_Keep", contains the exception name "Keep" without being equal to it, so a
    // match must be by part of the name.
    engine::Renderer* keep;
    std::shared_ptr<engine::Texture2D> texture;
  };
  Scene Make(std::string_view inFields) {
    WriteContent("Animator/Fade.controller", OneState("FadeOutRenderer", inFields, true));
    Scene s;
    s.crate = engine::GameObject::Create("Crate");
    // The breakable only has to be found above the model; disabled, it does not act on the crate
    // itself.
    s.crate->AddComponent<BreakObjectControl>()->set_enabled(false);
    s.crate->AddComponent<engine::BoxCollider>();
    s.model = engine::GameObject::Create("Model");
    s.model->transform()->SetParent(s.crate->transform(), false);
    // The second collider sits on the model, the first on the crate above it, so removal can be
    // checked on both levels.
    s.model->AddComponent<engine::BoxCollider>();
    s.model->AddComponent<engine::Animator>()->set_runtimeAnimatorController(
        engine::RuntimeAnimatorController::Load("Animator/Fade"));
    s.texture = std::make_shared<engine::Texture2D>(2, 2);
    auto piece = [&](const char* name) {
      engine::GameObject* go = engine::GameObject::Create(name);
      go->transform()->SetParent(s.model->transform(), false);
      auto* renderer = go->AddComponent<engine::MeshRenderer>();
      auto material = std::make_shared<engine::Material>();
      material->set_mainTexture(s.texture);
      // Both slots hold the same material on purpose, so that two different copies after the fade
      // show one copy per slot.
      renderer->sharedMaterials = {material, material};
      return renderer;
    };
    s.body = piece("Body");
    s.keep = piece("Shard_Keep");
    return s;
  }
};

TEST_F(FadeOutTest, FadesOnceAfterItsWaitWithOwnCopiesAndTakesTheBreakablesColliders) {
  Scene s = Make(R"({"WaitTime": 1, "FadeoutMaterial": "Materials/Dissolve", "FadeoutSpeed": 2})");
  // Keeps the shared material alive, so the later comparison is with a valid object.
  const auto original = s.body->sharedMaterials[0];
  // The wait is 1 s and the clock starts near 0: just after 0.95 nothing may have happened, just
  // after 1.05 the fade must have begun.
  Until([] { return engine::Time::time() > 0.95f; });
  EXPECT_EQ(s.body->gameObject()->GetComponent<engine::DissolveTimer>(), nullptr) << "waiting";

  Until([] { return engine::Time::time() > 1.05f; });
  auto* dissolve = s.body->gameObject()->GetComponent<engine::DissolveTimer>();
  ASSERT_NE(dissolve, nullptr);
  EXPECT_FLOAT_EQ(dissolve->speed, 2);
  ASSERT_TRUE(s.body->HasOwnMaterials());
  const auto& faded = s.body->materials();
  ASSERT_EQ(faded.size(), 2u);
  EXPECT_NE(faded[0], faded[1]) << "each slot has its own copy";
  EXPECT_NE(faded[0], original);
  EXPECT_EQ(faded[0]->shader()->name(), "Custom/Dissolve");
  EXPECT_EQ(faded[0]->mainTexture(), s.texture) << "the slot's texture is kept";
  // The search starts at the crate, so the collider above the animator's own object must be gone
  // as well, not just the model's.
  EXPECT_TRUE(s.crate->GetComponentsInChildren<engine::Collider>(true).empty())
      << "every collider under the breakable";
  EXPECT_FALSE(s.model->GetComponent<engine::Animator>()->enabled());
}

TEST_F(FadeOutTest, AnExceptionNameSparesItsRenderersAndEveryCollider) {
  Scene s = Make(R"({"WaitTime": 0.5, "FadeoutMaterial": "Materials/Dissolve", "ExceptionName": "Keep"})");
  Until([] { return engine::Time::time() > 0.6f; });
  EXPECT_NE(s.body->gameObject()->GetComponent<engine::DissolveTimer>(), nullptr);
  EXPECT_EQ(s.keep->gameObject()->GetComponent<engine::DissolveTimer>(), nullptr);
  EXPECT_FALSE(s.keep->HasOwnMaterials());
  // The two are the crate's and the model's. Naming an exception keeps all colliders, not only
  // those of the spared renderer.
  EXPECT_EQ(s.crate->GetComponentsInChildren<engine::Collider>(true).size(), 2u);
}

}  // namespace
