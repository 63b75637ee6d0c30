#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

struct SceneStaticData;

// What entering one stage costs: the energy of the next run with the energy
// icon, an extra cost item, and for an activity stage the entries left (or
// the unlimited text) and, once none is left, the gold price of the next
// reset. Every widget reference may be left empty in the layout; its part is
// then skipped.
//
// Main thread only.
class SceneCostUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SceneCostUIControl";
  static constexpr std::string_view kUnlimitedKey = "UI_Adventure_UnLimit";

  // The account's standing in the stage's activity.
  struct ActivityCount {
    // Entries per period; below 0 unlimited.
    int32_t Count = 0;
    // Entries left now.
    int32_t NowCanJoinCount = 0;
    // The account holds a record of the activity.
    bool HasRecord = false;
    // A reset can still be bought, and the gold price of the next one.
    bool CanReset = false;
    int32_t ResetCost = 0;
  };
  struct Hooks {
    // The stage's activity; none when the stage has no activity row. Absent:
    // no stage belongs to an activity.
    std::function<std::optional<ActivityCount>(const ::SceneStaticData&)> GetActivityCount;
  };
  static inline Hooks Services;

  engine::Ref<engine::Text> EnergyCountText;
  engine::Ref<engine::Image> EnergyImage;
  engine::Ref<engine::Text> ItemCountText;
  engine::Ref<engine::Image> ItemImage;
  engine::Ref<engine::Text> ItemNameText;
  engine::Ref<engine::Text> ActivityCountText;
  engine::Ref<engine::Text> ResetGoldText;

  const ::SceneStaticData* SceneStaticData() const { return _SceneStaticData; }
  // Fills the widget for the stage; none empties it.
  void set_SceneStaticData(::SceneStaticData* value);

 protected:
  void Start() override;

 private:
  ::SceneStaticData* _SceneStaticData = nullptr;
};
BOOST_DESCRIBE_STRUCT(SceneCostUIControl, (engine::Behaviour),
                      (EnergyCountText, EnergyImage, ItemCountText, ItemImage, ItemNameText, ActivityCountText,
                       ResetGoldText))
BOOST_DESCRIBE_STRUCT(SceneCostUIControl::Hooks, (), (GetActivityCount))
GAME_HOOKS(SceneCostUIControl, Services);
