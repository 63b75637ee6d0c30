#include "engine/physics/Physics.h"

#include "engine/assets/Resources.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Writes each contact call as "<step> <object>:<call> <other object>".
class Contacts : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  const int* step = nullptr;
  std::function<void(Collider*)> onEnter;

  void OnTriggerEnter(Collider* other) override {
    Note("Enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider* other) override { Note("Stay", other); }
  void OnTriggerExit(Collider* other) override { Note("Exit", other); }
  void OnCollisionEnter(const Collision& collision) override { Note("Collision", collision.collider); }

 private:
  void Note(const char* call, Collider* other) {
    journal->push_back(fmt::format("{} {}:{} {}", *step, name(), call, other->name()));
  }
};

// The journal outlives the runtime, which still tears objects down after the
// test body.
class PhysicsTest : public testing::EngineTest {
 protected:
  GameObject* Make(const std::string& name, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go;
  }
  Contacts* Listen(GameObject* go) {
    auto* c = go->AddComponent<Contacts>();
    c->journal = &j;
    c->step = &step;
    return c;
  }
  // One frame of exactly one fixed step, so one physics step.
  void StepOnce() {
    ++step;
    rt().Step(rt().time().fixedDeltaTime);
  }

  // A solid upright capsule "post" at the origin (radius 0.5, 2 high) and a
  // trigger "ball" (radius 0.5) that starts clear of it on the left. Both
  // listen.
  void PostAndBall() {
    post = Make("post", {0, 0, 0});
    postCapsule = post->AddComponent<CapsuleCollider>();
    Listen(post);
    ball = Make("ball", {-2.3f, 0, 0});
    ballSphere = ball->AddComponent<SphereCollider>();
    ballSphere->isTrigger = true;
    Listen(ball);
  }
  // Moves the ball 0.6 to the right, then steps. From x = -2.3 it overlaps
  // the post on its 3rd, 4th and 5th moves (x = -0.5, 0.1, 0.7).
  void Roll(int moves) {
    for (int i = 0; i < moves; ++i) {
      ball->transform()->Translate({0.6f, 0, 0});
      StepOnce();
    }
  }

  std::vector<std::string> j;
  int step = 0;
  GameObject* post = nullptr;
  GameObject* ball = nullptr;
  CapsuleCollider* postCapsule = nullptr;
  SphereCollider* ballSphere = nullptr;
};

TEST_F(PhysicsTest, TriggerPassingThroughGetsEnterStaysAndExitOnBothSides) {
  PostAndBall();
  Roll(7);
  EXPECT_THAT(j, ElementsAre("3 post:Enter ball", "3 ball:Enter post", "3 post:Stay ball", "3 ball:Stay post",
                             "4 post:Stay ball", "4 ball:Stay post", "5 post:Stay ball", "5 ball:Stay post",
                             "6 post:Exit ball", "6 ball:Exit post"));
}

TEST_F(PhysicsTest, IgnoredLayerPairsMakeNoContactsUntilTheyMeetAgain) {
  PostAndBall();
  post->set_layer(8);
  ball->set_layer(9);
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  Roll(4);
  EXPECT_THAT(j, IsEmpty());

  // Meeting again while they overlap starts the pair at the next step.
  Physics::IgnoreLayerCollision(8, 9, false);
  StepOnce();
  EXPECT_THAT(j, ElementsAre("5 post:Enter ball", "5 ball:Enter post", "5 post:Stay ball", "5 ball:Stay post"));

  // An object moved onto an ignored layer mid-overlap leaves the pair.
  j.clear();
  Physics::IgnoreLayerCollision(8, 10);
  ball->set_layer(10);
  StepOnce();
  EXPECT_THAT(j, ElementsAre("6 post:Exit ball", "6 ball:Exit post"));
}

// A layer that meets neither itself nor the other such layers is kept apart
// in the broadphase: a clump of its colliders still meets everything else,
// rays still see it, and once the matrix lets the layer meet itself its
// colliders meet one another at the next step.
TEST_F(PhysicsTest, AClumpOnALayerThatIgnoresItselfMeetsAllButItself) {
  PostAndBall();
  ball->set_layer(10);
  Physics::IgnoreLayerCollision(10, 10);
  GameObject* twin = Make("twin", {-2.3f, -0.1f, 0});  // below the ball: the ray meets the ball first
  twin->set_layer(10);
  twin->AddComponent<SphereCollider>()->isTrigger = true;
  Listen(twin);
  for (int i = 0; i < 3; ++i) StepOnce();  // the post has been still for steps
  for (int i = 0; i < 3; ++i) {
    ball->transform()->Translate({0.6f, 0, 0});
    twin->transform()->Translate({0.6f, 0, 0});
    StepOnce();
  }
  EXPECT_THAT(j, UnorderedElementsAre("6 post:Enter ball", "6 ball:Enter post", "6 post:Enter twin",
                                      "6 twin:Enter post", "6 post:Stay ball", "6 ball:Stay post", "6 post:Stay twin",
                                      "6 twin:Stay post"));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-0.5f, 5, 0}, {0, -1, 0}, hit, 10.0f, 1 << 10));
  EXPECT_EQ(hit.collider->gameObject(), ball);
  EXPECT_EQ(Physics::RaycastAll({-0.5f, 5, 0}, {0, -1, 0}, 10.0f, 1 << 10).size(), 2u);

  j.clear();
  Physics::IgnoreLayerCollision(10, 10, false);
  StepOnce();
  EXPECT_THAT(j, UnorderedElementsAre("7 post:Stay ball", "7 ball:Stay post", "7 post:Stay twin",
                                      "7 twin:Stay post", "7 ball:Enter twin", "7 twin:Enter ball",
                                      "7 ball:Stay twin", "7 twin:Stay ball"));

  // A still collider that joins where another has long been still meets it.
  j.clear();
  GameObject* crate = Make("crate", {0, 0, 0});
  crate->AddComponent<BoxCollider>()->isTrigger = true;
  Listen(crate);
  StepOnce();
  EXPECT_THAT(j, Contains("8 crate:Enter post"));
}

TEST_F(PhysicsTest, AColliderLeavingMidOverlapEndsThePair) {
  struct Case {
    const char* name;
    std::function<void()> leave;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"collider disabled: both told at the next step",
       [this] { ballSphere->set_enabled(false); },
       {"2 post:Exit ball", "2 ball:Exit post"}},
      {"object deactivated: only the active side is told",
       [this] { ball->SetActive(false); },
       {"2 post:Exit ball"}},
      {"collider destroyed: both told as it goes at the end of the frame",
       [this] { Destroy(ballSphere); },
       {"2 post:Stay ball", "2 ball:Stay post", "2 post:Exit ball", "2 ball:Exit post"}},
      {"object destroyed: only the other side is told, as it goes",
       [this] { Destroy(ball); },
       {"2 post:Stay ball", "2 post:Exit ball"}},
      {"disabled, then freed before the next step: told as it goes",
       [this] {
         postCapsule->set_enabled(false);
         Destroy(postCapsule);
         rt().Step(0.0f);  // a frame with no fixed step
       },
       {"1 post:Exit ball", "1 ball:Exit post"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PostAndBall();
    ball->transform()->SetPosition({0.2f, 0, 0});
    step = 0;
    StepOnce();
    j.clear();
    const Ref<GameObject> keepPost(post), keepBall(ball);
    c.leave();
    StepOnce();
    StepOnce();
    EXPECT_EQ(j, c.expected);
    EXPECT_EQ(rt().physics().PairCount(), 0u);
    if (keepPost) Destroy(keepPost.get());
    if (keepBall) Destroy(keepBall.get());
    StepOnce();
    j.clear();
  }
}

TEST_F(PhysicsTest, AReenabledColliderStartsOver) {
  PostAndBall();
  ball->transform()->SetPosition({0.2f, 0, 0});
  StepOnce();
  ballSphere->set_enabled(false);
  StepOnce();
  j.clear();
  ballSphere->set_enabled(true);
  StepOnce();
  EXPECT_THAT(j, ElementsAre("3 post:Enter ball", "3 ball:Enter post", "3 post:Stay ball", "3 ball:Stay post"));
}

TEST_F(PhysicsTest, SolidPairsReportOnlyTheirFirstTouch) {
  GameObject* a = Make("a", {0, 0, 0});
  a->AddComponent<BoxCollider>();
  Listen(a);
  GameObject* b = Make("b", {3, 0, 0});
  b->AddComponent<SphereCollider>();
  Listen(b);
  StepOnce();
  b->transform()->SetPosition({0.8f, 0, 0});
  StepOnce();
  StepOnce();
  b->transform()->SetPosition({3, 0, 0});
  StepOnce();
  b->transform()->SetPosition({0.8f, 0.2f, 0});
  StepOnce();
  EXPECT_THAT(j, ElementsAre("2 a:Collision b", "2 b:Collision a", "5 a:Collision b", "5 b:Collision a"));
}

// A behaviour that hears no contact call.
class Quiet : public Behaviour {};

// Once every behaviour of both sides has shown it leaves the solid touch
// alone, the pair is no longer worked out, until one side listens.
TEST_F(PhysicsTest, ASolidPairNobodyHearsIsLeftAloneUntilOneSideListens) {
  GameObject* a = Make("a", {0, 0, 0});
  a->AddComponent<BoxCollider>();
  a->AddComponent<Quiet>();
  GameObject* b = Make("b", {3, 0, 0});
  b->AddComponent<SphereCollider>();
  b->AddComponent<Quiet>();
  StepOnce();
  b->transform()->SetPosition({0.8f, 0, 0});
  StepOnce();
  // Their first touch still went to the behaviours' defaults.
  EXPECT_EQ(rt().physics().PairCount(), 1u);
  b->transform()->SetPosition({0.8f, 0.1f, 0});
  StepOnce();
  EXPECT_EQ(rt().physics().PairCount(), 0u);
  StepOnce();
  EXPECT_EQ(rt().physics().PairCount(), 0u);

  b->transform()->SetPosition({3, 0, 0});
  StepOnce();
  Listen(b);
  b->transform()->SetPosition({0.8f, 0.2f, 0});
  StepOnce();
  StepOnce();
  EXPECT_THAT(j, ElementsAre("6 b:Collision a"));
  EXPECT_EQ(rt().physics().PairCount(), 1u);
}

// The post's behaviours leave the lasting touch alone, so it stops being
// walked for them; a listener attached mid-touch hears the rest of it.
TEST_F(PhysicsTest, ATouchOneSideLeavesAloneReachesAListenerAttachedMidTouch) {
  post = Make("post", {0, 0, 0});
  post->AddComponent<CapsuleCollider>();
  post->AddComponent<Quiet>();
  ball = Make("ball", {-2.3f, 0, 0});
  ball->AddComponent<SphereCollider>()->isTrigger = true;
  Listen(ball);
  Roll(3);
  StepOnce();
  StepOnce();
  Listen(post);
  StepOnce();
  Roll(3);
  EXPECT_THAT(j, ElementsAre("3 ball:Enter post", "3 ball:Stay post", "4 ball:Stay post", "5 ball:Stay post",
                             "6 post:Stay ball", "6 ball:Stay post", "7 post:Stay ball", "7 ball:Stay post",
                             "8 post:Stay ball", "8 ball:Stay post", "9 post:Exit ball", "9 ball:Exit post"));
}

TEST_F(PhysicsTest, CallbacksMayDestroyDeactivateOrThrow) {
  // A destroyed or deactivated object hears nothing more; the rest of the
  // step's calls still go out.
  PostAndBall();
  Contacts* ballContacts = ball->GetComponent<Contacts>();
  ballContacts->onEnter = [](Collider* other) { Destroy(other->gameObject()); };
  struct Thrower : Behaviour {
    void OnTriggerStay(Collider*) override { throw std::runtime_error("bad stay"); }
  };
  ball->AddComponent<Thrower>();
  testing::LogCapture log;
  ball->transform()->SetPosition({0.2f, 0, 0});
  StepOnce();
  EXPECT_THAT(j, ElementsAre("1 post:Enter ball", "1 ball:Enter post", "1 ball:Stay post", "1 ball:Exit post"));
  EXPECT_EQ(log.Count("threw in OnTriggerStay: bad stay"), 1);
  EXPECT_EQ(GameObject::Find("post"), nullptr);

  // One that deactivates its partner and then destroys itself.
  j.clear();
  GameObject* other = Make("other", {0.2f, 0, 0});
  other->AddComponent<BoxCollider>();
  Listen(other);
  ballContacts->onEnter = [ballContacts](Collider* o) {
    o->gameObject()->SetActive(false);
    Destroy(ballContacts->gameObject());
  };
  StepOnce();
  StepOnce();
  EXPECT_THAT(j, ElementsAre("2 ball:Enter other"));
  EXPECT_EQ(rt().physics().PairCount(), 0u);
  EXPECT_EQ(log.Count("bad stay"), 1);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestAndRaycastAllGoesNearestFirst) {
  auto box = [this](const char* name, float x, int layer) {
    GameObject* go = Make(name, {x, 0, 0});
    go->set_layer(layer);
    go->AddComponent<BoxCollider>();
    return go;
  };
  GameObject* near = box("near", 3, 0);
  box("hidden", 4.5f, 2);  // Ignore Raycast
  box("middle", 6, 0);
  GameObject* trigger = Make("trigger", {7.5f, 0, 0});
  trigger->AddComponent<SphereCollider>()->isTrigger = true;
  box("far", 9, 9);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "near");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(hit.transform(), near->transform());

  auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const RaycastHit& h : hits) out.push_back(h.collider->name());
    return out;
  };
  EXPECT_THAT(names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})), ElementsAre("near", "middle", "trigger", "far"));
  EXPECT_THAT(names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 5.0f, Physics::AllLayers)),
              ElementsAre("near", "hidden"));
  EXPECT_THAT(names(Physics::RaycastAll({20, 0, 0}, {-1, 0, 0})), ElementsAre("far", "trigger", "middle", "near"));
  // Into a kept list: what it held before is gone.
  std::vector<RaycastHit> kept = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
  Physics::RaycastAll({20, 0, 0}, {-1, 0, 0}, kept, 12.5f);
  EXPECT_THAT(names(kept), ElementsAre("far", "trigger"));
  Physics::RaycastAll({0, 0, 0}, {0, 0, 0}, kept);
  EXPECT_THAT(kept, IsEmpty());
  // A ray does not meet the collider it starts in.
  EXPECT_THAT(names(Physics::RaycastAll({6, 0, 0}, {1, 0, 0})), ElementsAre("trigger", "far"));

  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::kInfinity, 1 << 9));
  EXPECT_EQ(hit.collider->name(), "far");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 2.4f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));

  // Rays see where things are now, and only what takes part.
  near->transform()->SetPosition({3, 5, 0});
  trigger->SetActive(false);
  EXPECT_THAT(names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0})), ElementsAre("middle", "far"));

  // A collider on a child goes where its parent takes it.
  GameObject* arm = Make("arm", {0, 2, 0});
  arm->transform()->SetParent(near->transform(), false);
  arm->AddComponent<SphereCollider>();
  EXPECT_THAT(names(Physics::RaycastAll({0, 7, 0}, {1, 0, 0})), ElementsAre("arm"));
  near->transform()->SetPosition({1, 0, 0});
  EXPECT_THAT(names(Physics::RaycastAll({0, 7, 0}, {1, 0, 0})), IsEmpty());
  ASSERT_TRUE(Physics::Raycast({-2, 2, 0}, {1, 0, 0}, hit, 3.0f));
  EXPECT_EQ(hit.collider->name(), "arm");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

class MoverTest : public PhysicsTest {
 protected:
  // A wall whose near face is the plane x = 5, and a controller standing at
  // the origin (radius 0.5, 2 high, centred 1 up).
  void SetUp() override {
    PhysicsTest::SetUp();
    MakeWallAndBody();
  }
  void MakeWallAndBody() {
    wall = Make("wall", {5.5f, 1, 0});
    wall->AddComponent<BoxCollider>()->size = {1, 4, 100};
    body = Make("body", {0, 0, 0});
    controller = body->AddComponent<CharacterController>();
    controller->center = {0, 1, 0};
  }

  GameObject* wall = nullptr;
  GameObject* body = nullptr;
  CharacterController* controller = nullptr;
};

TEST_F(MoverTest, StopsAtAWallHitHeadOn) {
  controller->Move({10, 0, 0});
  const Vector3 p = body->transform()->position();
  EXPECT_LT(p.x, 4.5f);
  EXPECT_GT(p.x, 4.45f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  // Pushing on does not get it any closer or through.
  controller->Move({3, 0, 0});
  EXPECT_NEAR(body->transform()->position().x, p.x, 1e-3f);
}

TEST_F(MoverTest, SlidesAlongAWall) {
  controller->Move({10, 0, 10});
  const Vector3 p = body->transform()->position();
  EXPECT_LT(p.x, 4.5f);
  EXPECT_GT(p.x, 4.45f);
  EXPECT_NEAR(p.z, 10.0f, 0.02f);
  EXPECT_NEAR(p.y, 0.0f, 1e-3f);
}

TEST_F(MoverTest, PassesTriggersAndIgnoredLayersAndTriggersSeeIt) {
  GameObject* zone = Make("zone", {2, 1, 0});
  auto* zoneSphere = zone->AddComponent<SphereCollider>();
  zoneSphere->isTrigger = true;
  Listen(zone);
  Listen(body);
  controller->Move({2, 0, 0});
  EXPECT_NEAR(body->transform()->position().x, 2.0f, 1e-5f);
  StepOnce();
  EXPECT_THAT(j, ElementsAre("1 body:Enter zone", "1 zone:Enter body", "1 body:Stay zone", "1 zone:Stay body"));

  wall->set_layer(8);
  Physics::IgnoreLayerCollision(0, 8);
  controller->Move({10, 0, 0});
  EXPECT_NEAR(body->transform()->position().x, 12.0f, 1e-5f);
}

TEST_F(MoverTest, DoesNothingWhileDisabled) {
  controller->set_enabled(false);
  controller->Move({1, 0, 0});
  EXPECT_EQ(body->transform()->position(), Vector3::zero());
  // A disabled controller is met by nothing either.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-3, 1, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "wall");
}

// A crowd pressing in on a post among obstacles of every shape, moved in a
// fresh runtime with and without keeping candidates and reusing the moves
// nothing changed: where everyone ends, step by step, must not differ by a
// bit. The post changes under the jam: it goes and
// comes back, turns trigger and solid again, leaves for a layer the crowd
// ignores, comes back when the layers meet again, and moves.
TEST_F(PhysicsTest, KeepingCandidatesAndReusingMovesChangesNoMove) {
  auto run = [this](bool shortcuts) {
    runtime_.reset();
    runtime_ = std::make_unique<Runtime>();
    PhysicsWorld::KeepCandidates = shortcuts;
    PhysicsWorld::ReuseMoves = shortcuts;
    Make("floor", {0, -0.5f, 0})->AddComponent<BoxCollider>()->size = {40, 1, 40};
    GameObject* crate = Make("crate", {2.2f, 0.5f, 1.3f});
    crate->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    crate->AddComponent<BoxCollider>();
    Make("rock", {-1.9f, 0.4f, -0.8f})->AddComponent<SphereCollider>()->radius = 0.6f;
    auto* log = Make("log", {0.3f, 0.3f, -2.4f})->AddComponent<CapsuleCollider>();
    log->direction = 0;
    log->radius = 0.3f;
    log->height = 3.0f;
    GameObject* tilted = Make("tilted", {-0.6f, 1.0f, 2.5f});
    tilted->transform()->SetRotation(Quaternion::Euler(0, 0, 25));
    tilted->AddComponent<CapsuleCollider>();
    GameObject* post = Make("post", {0.3f, 1.0f, 0.1f});
    auto* postCapsule = post->AddComponent<CapsuleCollider>();
    postCapsule->radius = 0.4f;
    Physics::IgnoreLayerCollision(0, 8);
    // Away from the crowd, five stand still on their own pedestals, each of
    // which changes once under them.
    std::vector<GameObject*> pedestals;
    std::vector<CharacterController*> standing;
    for (int k = 0; k < 5; ++k) {
      GameObject* pedestal = Make(fmt::format("pedestal{}", k), {-12.0f + 6.0f * k, 0.25f, 14.0f});
      pedestal->AddComponent<BoxCollider>()->size = {1, 0.5f, 1};
      pedestals.push_back(pedestal);
      GameObject* standerObject = Make(fmt::format("s{}", k), {-12.0f + 6.0f * k, 0.52f, 14.0f});
      auto* stander = standerObject->AddComponent<CharacterController>();
      stander->center = {0, 1, 0};
      standing.push_back(stander);
    }
    pedestals[4]->set_layer(9);
    std::vector<Transform*> crowd;
    for (int i = 0; i < 36; ++i) {
      GameObject* go = Make(fmt::format("m{}", i), {(i % 6) * 1.05f - 2.6f, 0.0f, (i / 6) * 1.05f - 2.6f});
      go->AddComponent<CharacterController>()->center = {0, 1, 0};
      crowd.push_back(go->transform());
    }
    std::vector<Vector3> trace;
    for (int frame = 0; frame < 70; ++frame) {
      switch (frame) {
        case 20: postCapsule->set_enabled(false); break;
        case 26: postCapsule->set_enabled(true); break;
        case 32: postCapsule->isTrigger = true; break;
        case 38: postCapsule->isTrigger = false; break;
        case 44: post->set_layer(8); break;
        case 50: Physics::IgnoreLayerCollision(0, 8, false); break;
        case 56: post->transform()->SetPosition({0.8f, 1.0f, 0.1f}); break;
        default: break;
      }
      switch (frame) {
        case 20: pedestals[0]->GetComponent<BoxCollider>()->set_enabled(false); break;
        case 26: pedestals[1]->GetComponent<BoxCollider>()->isTrigger = true; break;
        case 32: pedestals[2]->set_layer(8); break;
        case 38: pedestals[3]->transform()->SetPosition({6.0f, 0.0f, 14.0f}); break;
        case 44: Physics::IgnoreLayerCollision(0, 9); break;
        default: break;
      }
      for (CharacterController* stander : standing) {
        stander->Move({0, -0.05f, 0});
        trace.push_back(stander->transform()->position());
      }
      for (std::size_t i = 0; i < crowd.size(); ++i) {
        const Vector3 p = crowd[i]->position();
        // Most walk in on the middle; every fifth walks away, and all fall.
        Vector3 way = Vector3{0.3f, 0, 0.1f} - Vector3{p.x, 0, p.z};
        if (i % 5 == 0) way = -way;
        const Vector3 step = way.sqrMagnitude() > 0.0f ? way.normalized() * 0.12f : Vector3::zero();
        crowd[i]->GetComponent<CharacterController>()->Move(step + Vector3{0, -0.05f, 0});
        trace.push_back(crowd[i]->position());
      }
      StepOnce();
    }
    PhysicsWorld::KeepCandidates = true;
    PhysicsWorld::ReuseMoves = true;
    return trace;
  };
  const std::vector<Vector3> culled = run(true);
  const std::vector<Vector3> exhaustive = run(false);
  ASSERT_EQ(culled.size(), exhaustive.size());
  std::size_t blocked = 0;
  for (std::size_t i = 0; i < culled.size(); ++i) {
    ASSERT_EQ(std::memcmp(&culled[i], &exhaustive[i], sizeof(Vector3)), 0)
        << fmt::format("move {}: ({}, {}, {}) against ({}, {}, {})", i, culled[i].x, culled[i].y, culled[i].z,
                       exhaustive[i].x, exhaustive[i].y, exhaustive[i].z);
    if (i >= 41 && Vector3::Distance(culled[i], culled[i - 41]) < 0.1f) ++blocked;
  }
  // The crowd did jam: many moves were cut short by someone in the way.
  EXPECT_GT(blocked, culled.size() / 4);
  // And every stander came down once its pedestal changed.
  for (std::size_t k = 0; k < 5; ++k) EXPECT_LT(culled[culled.size() - 41 + k].y, 0.3f) << k;
}

// Each move of each case is made twice from the same place: swept by
// Bullet, then in closed form. The two must end within the skin width (and
// the millimetre either sweep stops short by), and the closed-form end is
// kept, so every case runs as the game would run it.
TEST_F(PhysicsTest, ClosedFormMovesEndWhereBulletsSweepsEnd) {
  struct Mover {
    Vector3 at;
    Vector3 step;  // per frame
    float radius = 0.5f, height = 2.0f;
  };
  struct Case {
    const char* name;
    std::function<void()> build;
    std::vector<Mover> movers;
    int frames = 40;
    // Where a capsule presses on several colliders at once, or slides along
    // a curved one, which contact the slide goes along first depends on
    // Bullet's approximate normals and fractions: one move in a hundred may
    // end farther apart.
    bool crowded = false;
  };
  // The skin, and the millimetre within which either sweep may stop.
  constexpr float kClose = 0.01f + 0.002f;
  constexpr float kCrowded = 0.1f;
  auto box = [this](const char* name, Vector3 at, Vector3 size, Vector3 euler = {}) {
    GameObject* go = Make(name, at);
    go->transform()->SetRotation(Quaternion::Euler(euler));
    go->AddComponent<BoxCollider>()->size = size;
  };
  auto floor = [box] { box("floor", {0, -0.5f, 0}, {60, 1, 60}); };
  const Vector3 fall{0, -0.05f, 0};
  const std::vector<Case> cases = {
      {"a wall head-on", [=] { floor(); box("wall", {3, 1, 0}, {1, 4, 20}); },
       {{{0, 0, 0}, Vector3{0.2f, 0, 0} + fall}}},
      {"a wall at a slant, slid along", [=] { floor(); box("wall", {3, 1, 0}, {1, 4, 20}); },
       {{{0, 0, 0}, Vector3{0.2f, 0, 0.12f} + fall}}},
      {"a turned wall", [=] { floor(); box("wall", {3, 1, 0}, {1, 4, 20}, {0, 35, 0}); },
       {{{0, 0, 0}, Vector3{0.2f, 0, 0.05f} + fall}}},
      {"into an inside corner",
       [=] {
         floor();
         box("east", {3, 1, 0}, {1, 4, 10});
         box("north", {0, 1, 3}, {10, 4, 1});
       },
       {{{0, 0, 0}, Vector3{0.15f, 0, 0.17f} + fall}}},
      {"past an outside corner",
       [=] {
         floor();
         box("block", {2, 1, 2}, {2, 4, 2});
       },
       {{{0, 0, 0.6f}, Vector3{0.2f, 0, 0.03f} + fall}, {{0.4f, 0, -1.5f}, Vector3{0.1f, 0, 0.2f} + fall}}},
      {"up a slope",
       [=] {
         floor();
         box("ramp", {3, -0.2f, 0}, {4, 1, 6}, {0, 0, 15});
       },
       {{{0, 0, 0}, Vector3{0.15f, 0, 0} + fall}, {{0, 0, 1.5f}, Vector3{0.12f, 0, -0.03f} + fall}}},
      {"against a step, and onto a low one",
       [=] {
         floor();
         box("step", {2.5f, 0.4f, 0}, {1, 0.8f, 6});
         box("kerb", {2.5f, 0.08f, 4}, {1, 0.16f, 2});
       },
       {{{0, 0, 0}, Vector3{0.15f, 0, 0} + fall}, {{0, 0, 4}, Vector3{0.15f, 0, 0}}}},
      {"round a ball, a lying log and a leaning post",
       [=, this] {
         floor();
         Make("ball", {2, 0.6f, 0})->AddComponent<SphereCollider>()->radius = 0.7f;
         auto* log = Make("log", {0, 0.3f, 2.5f})->AddComponent<CapsuleCollider>();
         log->direction = 0;
         log->radius = 0.3f;
         log->height = 4;
         GameObject* post = Make("post", {-2.2f, 1, 0.3f});
         post->transform()->SetRotation(Quaternion::Euler(0, 20, 25));
         post->AddComponent<CapsuleCollider>()->radius = 0.4f;
       },
       {{{0, 0, 0}, Vector3{0.15f, 0, 0.01f} + fall},
        {{0, 0, 0.5f}, Vector3{0.01f, 0, 0.15f} + fall},
        {{0, 0, 0.3f}, Vector3{-0.15f, 0, 0} + fall}},
       40,
       true},
      {"two capsules meeting", [=] { floor(); },
       {{{-2, 0, 0}, Vector3{0.12f, 0, 0} + fall}, {{2, 0, 0.3f}, Vector3{-0.12f, 0, 0} + fall, 0.6f, 1.2f}}},
      {"a crowd on a post",
       [=, this] {
         floor();
         Make("post", {0, 1, 0})->AddComponent<CapsuleCollider>()->radius = 0.4f;
         box("crate", {1.8f, 0.5f, -1.2f}, {1, 1, 1}, {0, 30, 0});
       },
       [] {
         std::vector<Mover> crowd;
         for (int i = 0; i < 16; ++i) {
           const float a = static_cast<float>(i) * 0.3927f;
           const Vector3 at{std::cos(a) * 4.0f, 0, std::sin(a) * 4.0f};
           crowd.push_back({at, at * -0.03f + Vector3{0, -0.05f, 0}, i % 3 == 0 ? 0.6f : 0.45f, 1.6f});
         }
         return crowd;
       }(),
       60,
       true},
  };
  PhysicsWorld::ReuseMoves = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runtime_.reset();
    runtime_ = std::make_unique<Runtime>();
    c.build();
    std::vector<CharacterController*> movers;
    for (std::size_t i = 0; i < c.movers.size(); ++i) {
      GameObject* go = Make(fmt::format("m{}", i), c.movers[i].at);
      auto* controller = go->AddComponent<CharacterController>();
      controller->radius = c.movers[i].radius;
      controller->height = c.movers[i].height;
      controller->center = {0, c.movers[i].height * 0.5f, 0};
      movers.push_back(controller);
    }
    int blocked = 0, moves = 0, beyond = 0;
    float worst = 0.0f;
    for (int frame = 0; frame < c.frames; ++frame) {
      for (std::size_t i = 0; i < movers.size(); ++i) {
        Transform* t = movers[i]->transform();
        const Vector3 from = t->position();
        PhysicsWorld::BulletSweeps = true;
        movers[i]->Move(c.movers[i].step);
        const Vector3 bullet = t->position();
        t->SetPosition(from);
        PhysicsWorld::BulletSweeps = false;
        movers[i]->Move(c.movers[i].step);
        const Vector3 closed = t->position();
        const float apart = Vector3::Distance(closed, bullet);
        worst = std::max(worst, apart);
        if (apart > kClose) ++beyond;
        EXPECT_LE(apart, c.crowded ? kCrowded : kClose)
            << fmt::format("frame {} mover {} from ({}, {}, {}): closed form ({}, {}, {}), Bullet ({}, {}, {})", frame,
                           i, from.x, from.y, from.z, closed.x, closed.y, closed.z, bullet.x, bullet.y, bullet.z);
        if (Vector3::Distance(closed, from) < 0.9f * c.movers[i].step.magnitude()) ++blocked;
        ++moves;
      }
      StepOnce();
    }
    // Every case does run into something.
    EXPECT_GT(blocked, c.frames / 4);
    EXPECT_LE(beyond, moves / 100);
    std::printf("%s: the ends differ by %.5f at most, by more than %.3f in %d of %d moves\n", c.name, worst, kClose,
                beyond, moves);
  }
  PhysicsWorld::ReuseMoves = true;
}

TEST_F(PhysicsTest, TemplateCollidersFollowTheirObjectsScale) {
  Physics::RegisterComponents();
  WriteContent("Shots/Orb.prefab", R"({
    "name": "Orb", "scale": [2, 2, 2],
    "components": [ { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 0.5, "center": [0, 0, 0] } } ]
  })");
  GameObject* original = Resources::LoadTemplate("Shots/Orb");
  ASSERT_NE(original, nullptr);
  ASSERT_NE(original->GetComponent<SphereCollider>(), nullptr);
  GameObject* orb = Instantiate(*original);
  // Radius 1 once scaled, and the post's 0.5: apart at 1.7, overlapping at 1.4.
  orb->transform()->SetPosition({1.7f, 0, 0});
  post = Make("post", {0, 0, 0});
  post->AddComponent<CapsuleCollider>();
  Listen(post);
  StepOnce();
  EXPECT_THAT(j, IsEmpty()) << "the template itself takes no part";
  orb->transform()->SetPosition({1.4f, 0, 0});
  StepOnce();
  EXPECT_THAT(j, ElementsAre("2 post:Enter Orb", "2 post:Stay Orb"));
}

}  // namespace
}  // namespace engine
