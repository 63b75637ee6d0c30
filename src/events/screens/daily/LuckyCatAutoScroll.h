#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// One digit wheel of the lucky-cat window: it turns random digits in passes
// of 0.2 s for a given time, then rests on its digit and calls back.
class LuckyCatAutoScroll : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LuckyCatAutoScroll";
  static constexpr float kPass = 0.2f;

  engine::Ref<engine::Text> Value1;
  engine::Ref<engine::Text> Value2;
  engine::Ref<engine::Animator> Animator;
  // A developer's toggle: turns the wheel once to "0".
  bool Test = false;

  // Without a callback nothing turns.
  void Play(std::string inDigit, float inDuration, std::function<void()> inCallback);
  engine::Task ProcessPlay(std::string inDigit, float inDuration, std::function<void()> inCallback);

 protected:
  void Update() override;

 private:
  void Trigger(std::string_view inName);
};
BOOST_DESCRIBE_STRUCT(LuckyCatAutoScroll, (engine::Behaviour), (Value1, Value2, Animator, Test))
