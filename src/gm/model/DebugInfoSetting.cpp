/*
 * Loads the debug switches once and uses one of them to gate the log of applied statuses.
 */
#include "gm/model/DebugInfoSetting.h"

#include "battle/model/StatusStaticData.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <optional>

const DebugInfoSetting& DebugInfoSetting::Instance() {
  // The static is initialised on the first call only. A failed load is kept as the all-off
  // defaults and not tried again.
  static const DebugInfoSetting setting = [] {
    std::optional<DebugInfoSetting> loaded = engine::Resources::LoadSettings<DebugInfoSetting>("DebugSetting");
    return loaded ? *loaded : DebugInfoSetting{};
  }();
  return setting;
}

void DebugInfoSetting::ProcessShowBonusSkillInfo(const engine::GameObject* inSource, const engine::GameObject* inTarget,
                                                 const std::vector<const StatusStaticData*>& inStatus,
                                                 const std::vector<std::string>& inMessage) const {
  if (!ShowBonusSkill) return;
  const std::string source = inSource ? inSource->name() : std::string();
  const std::string target = inTarget ? inTarget->name() : std::string();
  // Extra entries in the longer list are ignored: three statuses with two messages give two lines.
  const size_t count = std::min(inStatus.size(), inMessage.size());
  for (size_t i = 0; i < count; ++i) {
    // A null status counts as no buff, so its line names the target.
    const bool onSource = inStatus[i] && inStatus[i]->IsBuff;
    engine::Log::Info(source + " 的" + inMessage[i] + " 在 " + (onSource ? source : target) + " 身上");
  }
}
