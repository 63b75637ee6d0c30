#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string_view>

// The battle's start banner: plays its "Start" animation and hides after
// HideTime, once per copy. Main thread only.
class GameStartUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GameStartUIControl";
  static constexpr std::string_view Name = "UI/Battle/GameStartUIControl";

  engine::Ref<engine::Animator> GameStartAnimator;
  float HideTime = 1.5f;

  static void ShowPanel();
  static void HidePanel();

 protected:
  void Start() override;

 private:
  engine::Task CoStart();
};
BOOST_DESCRIBE_STRUCT(GameStartUIControl, (engine::Behaviour), (GameStartAnimator, HideTime))
