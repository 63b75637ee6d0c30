#pragma once

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
}
struct StatusStaticData;

// The developer switches of the settings asset "DebugSetting". Battle code
// asks them before writing diagnostic lines; a build without the asset (or
// with one of another shape) reads every switch off. Loaded once for the
// life of the process.
//
// Main thread only.
struct DebugInfoSetting {
  bool ShowAnimationKeyDebug = false;
  bool ShowMissileCollider = false;
  bool ShowDamageCalculate = false;
  bool ShowBonusSkill = false;
  bool ShowAIAttack = false;
  bool ShowStageMissionLog = false;

  static const DebugInfoSetting& Instance();

  // One log line per applied status when ShowBonusSkill is on: a buff sits
  // on the source, anything else on the target. Either character may be
  // missing (its name reads empty); the two lists go by the same index.
  void ProcessShowBonusSkillInfo(const engine::GameObject* inSource, const engine::GameObject* inTarget,
                                 const std::vector<const StatusStaticData*>& inStatus,
                                 const std::vector<std::string>& inMessage) const;

  // Returns the device to a first start: the preference store emptied, the
  // day counters and the terms answer reset, the build's language and no
  // performance level, so the performance test runs again. Never throws.
  static void ResetAccount();
};
BOOST_DESCRIBE_STRUCT(DebugInfoSetting, (),
                      (ShowAnimationKeyDebug, ShowMissileCollider, ShowDamageCalculate, ShowBonusSkill, ShowAIAttack,
                       ShowStageMissionLog))
