#pragma once

#include "hero/model/SkillData.h"

#include <optional>

// One row of the skill screen: up to three skills side by side.
struct UISkillData {
  std::optional<SkillData> LeftData;
  std::optional<SkillData> CenterData;
  std::optional<SkillData> RightData;
};
