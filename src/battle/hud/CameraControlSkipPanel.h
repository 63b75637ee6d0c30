#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// The panel shown while a cut-scene camera hides the HUD: a skip button and,
// for a boss entrance, the boss's name. The HUD creates it at set-up, wires
// the skip button and hides it again. A boss name shows only from
// ShowBossName until the panel closes. Main thread only.
class CameraControlSkipPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CameraControlSkipPanel";
  static constexpr std::string_view Name = "UI/Battle/CameraControlSkipPanel";

  engine::Ref<engine::Button> SkipButton;
  engine::Ref<engine::Text> BossName;
  engine::Ref<engine::GameObject> BossRoot;

  // The battle tutorial overlay's object while one is open; installed by the
  // tutorial overlay's owner. Absent: there is no overlay to hide.
  static inline std::function<engine::GameObject*()> TeachingOverlay;

  // Shows the panel and hands it over (null when it cannot be loaded).
  static void ShowUI(std::function<void(CameraControlSkipPanel*)> inCallback);
  // Puts the name on the panel without changing whether it shows.
  static void ShowBossName(const std::string& inName);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(CameraControlSkipPanel, (engine::Behaviour), (SkipButton, BossName, BossRoot))
GAME_HOOKS(CameraControlSkipPanel, TeachingOverlay);
