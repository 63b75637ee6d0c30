#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The lock on a feature button: the lock icon shows until the account
// reaches Level and has cleared UnlockStage (either may be unset), and a tap
// explains the condition in a message box. The lock is worked out when the
// component is enabled, once the game is ready; it is not followed while the
// component stays enabled.
class UILockControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UILockControl";

  engine::Ref<engine::GameObject> LockObject;
  // The button's reminder mark; disabled while locked.
  engine::Ref<engine::Image> Remind;
  std::string UnlockStage;
  int Level = 0;

  bool IsLocked() const;
  // The tap handler: the level message, else the stage message.
  void OnClick();

 protected:
  void OnEnable() override;

 private:
  engine::Task CoApplyWhenReady();
  void ApplyLock();
};
BOOST_DESCRIBE_STRUCT(UILockControl, (engine::Behaviour), (LockObject, Remind, UnlockStage, Level))

// Lets touches pass through the UI element that carries it (and those below
// it in the hierarchy).
class GraphicIgnoreRaycast : public engine::Behaviour, public engine::ICanvasRaycastFilter {
 public:
  static constexpr std::string_view kTypeName = "GraphicIgnoreRaycast";

  bool IsRaycastLocationValid(engine::Vector2) override { return false; }
};
BOOST_DESCRIBE_STRUCT(GraphicIgnoreRaycast, (engine::Behaviour), ())
