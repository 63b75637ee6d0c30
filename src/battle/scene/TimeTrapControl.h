#pragma once

#include "battle/scene/TrapControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string_view>

// A trap that lies dormant and hidden until a character of its target side
// steps on it; StartWaitTime later it comes out and hurts for EndWaitTime,
// then goes back, or with IsOnceDestory is destroyed after its first cycle.
// Every qualifying step while dormant starts a cycle of its own, so cycles
// may overlap.
class TimeTrapControl : public TrapControl {
 public:
  static constexpr std::string_view kTypeName = "TimeTrapControl";

  float StartWaitTime = 1;
  float EndWaitTime = 2;
  bool IsOnceDestory = false;
  // The visible trap, shown only while it is out.
  engine::Ref<engine::GameObject> ShowHideObject;
  // Out and hurting.
  bool IsShow = false;

  using TrapControl::ProcessTrap;
  // One come-out cycle.
  engine::Task ProcessTrap();

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
};
BOOST_DESCRIBE_STRUCT(TimeTrapControl, (TrapControl), (StartWaitTime, EndWaitTime, IsOnceDestory, ShowHideObject))
