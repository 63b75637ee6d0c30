#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// One star-condition row of the screens that list a stage's conditions: the
// condition, its progress, coloured by whether it is met, and the star.
//
// Main thread only.
class StarConditionControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StarConditionControl";

  engine::Ref<engine::Text> ConditionText;
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::GameObject> FinishIcon;

  bool _IsFinish = false;
  bool _IsShowStar = false;

  engine::Color FinishColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color NoFinishColor{0.5f, 0.5f, 0.5f, 1.0f};

  // The star shows only when the condition is met and the screen shows stars.
  void SetCondition(std::string_view inCondition, std::string_view inProgress, bool IsFinish, bool IsShowStar) {
    _IsFinish = IsFinish;
    _IsShowStar = IsShowStar;
    const engine::Color& color = IsFinish ? FinishColor : NoFinishColor;
    if (ConditionText) {
      ConditionText->text = std::string(inCondition);
      ConditionText->color = color;
    }
    if (ProgressText) {
      ProgressText->text = std::string(inProgress);
      ProgressText->color = color;
    }
    if (FinishIcon) FinishIcon->SetActive(IsShowStar && IsFinish);
  }
};
BOOST_DESCRIBE_STRUCT(StarConditionControl, (engine::Behaviour),
                      (ConditionText, ProgressText, FinishIcon, FinishColor, NoFinishColor))
