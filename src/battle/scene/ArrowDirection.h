#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>

// The guide arrow under the controlled hero. The combatant makes it from the
// build's template and keeps it. It points, on the horizontal plane, at the
// first active transfer point of the level or else at the flag of the first
// active trigger that has one, and hides itself when there is nothing to
// point at. It chooses its target only when told (FindNextArrowDirection);
// a target that switches off hides it at once.
//
// Main thread only.
class ArrowDirection : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ArrowDirection";

  // Run time: the node aimed at; none hides the arrow.
  engine::Ref<engine::GameObject> TargetObject;

  // Nothing without a battle root with a camera: the level is not up yet.
  void FindNextArrowDirection();
  // The main player's arrow, when there is a battle root, a main player and
  // an arrow, chooses its target anew.
  static void RefreshMainPlayerArrow();

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(ArrowDirection, (engine::Behaviour), ())
