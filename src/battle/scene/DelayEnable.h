#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string_view>

// Keeps the direct children of its object hidden for DelayTime seconds of
// game time after the object is created, the frame of its creation
// included, then shows them all.
//
// Placed on scene objects and effect templates by authoring. Main thread
// only.
class DelayEnable : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "DelayEnable";

  float DelayTime = 2.5f;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Task CoEnable();
  void SetChildrenActive(bool inActive);
};
BOOST_DESCRIBE_STRUCT(DelayEnable, (engine::Behaviour), (DelayTime))
