#pragma once

#include "battle/ai/AIObjectRegistry.h"
#include "battle/ai/AIRandom.h"
#include "battle/ai/AIStateContainer.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/testing/CombatantFixture.h"

#include <boost/describe.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace ai_testing {

// What the probes saw, in order: "check:<Key>", "transfer:<Key>",
// "start:<Key>", "change:<Key>", "step:<Key>".
inline std::vector<std::string> g_Events;

inline int CountEvents(const std::string& inEvent) {
  return static_cast<int>(std::count(g_Events.begin(), g_Events.end(), inEvent));
}

// A condition that answers Answer and says when it is asked.
class ProbeCondition : public FSMCondition {
 public:
  std::string Key;
  bool Answer = false;

  bool Check(FSMAIControl&) override {
    g_Events.push_back("check:" + Key);
    return Answer;
  }
  void OnTransfer(FSMAIControl& inAI) override {
    FSMCondition::OnTransfer(inAI);
    g_Events.push_back("transfer:" + Key);
  }
};
BOOST_DESCRIBE_STRUCT(ProbeCondition, (FSMCondition), (Key, Answer))

// An action that steps once a tick and ends after Ticks steps; with Ticks
// below 0 it never ends; with Throw its first step throws.
class ProbeAction : public FSMAction {
 public:
  std::string Key;
  int Ticks = -1;
  bool Throw = false;

  void StartAction(FSMAIControl& inAI) override {
    g_Events.push_back("start:" + Key);
    inAI.CoroutineManager->StartCoroutine(Run(inAI));
  }
  void OnChangeState(FSMAIControl&, AIState*) override { g_Events.push_back("change:" + Key); }

 private:
  CoroutineTask Run(FSMAIControl& inAI) {
    for (int i = 0; Ticks < 0 || i < Ticks; ++i) {
      g_Events.push_back("step:" + Key);
      if (Throw) throw std::runtime_error("probe failed");
      co_yield nullptr;
    }
    inAI.EndAction();
  }
};
BOOST_DESCRIBE_STRUCT(ProbeAction, (FSMAction), (Key, Ticks, Throw))

class AIGraphTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    AIObjectRegistry::RegisterTypes();
    AIObjectRegistry::RegisterCondition<ProbeCondition>("ProbeCondition");
    AIObjectRegistry::RegisterAction<ProbeAction>("ProbeAction");
    Reset();
  }
  void TearDown() override {
    CombatantTest::TearDown();
    Reset();
  }
  static void Reset() {
    g_Events.clear();
    AIStateContainer::ClearCache();
    FSMAIControl::ClearStaticData();
    AIRandom::Reset();
  }

  // The graph written as "AI/<name>.json" and read back.
  std::shared_ptr<AIStateContainer> Graph(const std::string& name, const std::string& json) {
    WriteContent("AI/" + name + ".json", json);
    return AIStateContainer::Load("AI/" + name);
  }

  // A monster of the enemy camp at the position, registered in the battle.
  CharacterControl* Monster(const std::string& name, engine::Vector3 position = {},
                            CampEnum camp = CampEnum::ENEMY_CAMP) {
    CharacterControl* c = SetUpCombatant(name, "39003", camp);
    c->transform()->SetPosition(position);
    return c;
  }

  // Whether the action under test has ended: its graph's state moved on to
  // "next", whose probe logs "start:next".
  static bool Ended() { return CountEvents("start:next") > 0; }
  // Seconds from now until the action ends; -1 when it has not within the
  // limit.
  float SecondsUntilEnd(float inLimit) {
    float t = 0;
    while (!Ended()) {
      if (t > inLimit) return -1;
      Frames(1);
      t += kFrame;
    }
    return t;
  }

  FSMAIControl* Runner(CharacterControl* character, std::shared_ptr<AIStateContainer> graph) {
    auto* ai = character->gameObject()->AddComponent<FSMAIControl>();
    ai->AIContainer = std::move(graph);
    return ai;
  }
};

}  // namespace ai_testing
