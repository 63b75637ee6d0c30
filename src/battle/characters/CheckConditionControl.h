#pragma once

// Whether battle code may act now.
class CheckConditionControl {
 public:
  // True outside battle scenes (showrooms); in a battle scene, while the
  // battle has started and not ended.
  static bool CanUseSkill();
};
