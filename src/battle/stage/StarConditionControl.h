#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// One star-condition row: the condition, its progress and the star earned.
// The met and not-met colours come with the stage results; the row keeps
// what it was given.
//
// Main thread only.
class StarConditionControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StarConditionControl";

  engine::Ref<engine::Text> ConditionText;
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::GameObject> StarIcon;

  bool IsFinished = false;

  // The star icon shows only when the condition is met and the row asks for
  // it.
  void SetCondition(std::string_view inCondition, std::string_view inProgress, bool inIsFinished, bool inShowStar) {
    IsFinished = inIsFinished;
    if (ConditionText) ConditionText->text = std::string(inCondition);
    if (ProgressText) ProgressText->text = std::string(inProgress);
    if (StarIcon) StarIcon->SetActive(inIsFinished && inShowStar);
  }
};
BOOST_DESCRIBE_STRUCT(StarConditionControl, (engine::Behaviour), (ConditionText, ProgressText, StarIcon))
