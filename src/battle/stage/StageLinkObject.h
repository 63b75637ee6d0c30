#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

struct SceneStaticData;

// A small button naming a stage. Authored layouts carry it and wire
// OnButtonClick to their button; the owning screen sets the stage and
// OnClick. Main thread only.
class StageLinkObject : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StageLinkObject";

  // The handlers the layouts' buttons name.
  static void RegisterHandlers();

  engine::Ref<engine::Text> Name;
  ::SceneStaticData* SceneStaticData = nullptr;
  std::function<void(StageLinkObject*)> OnClick;

  // The stage it already shows (by id) changes nothing.
  void SetData(::SceneStaticData* inStaticData);
  void OnButtonClick();
};
BOOST_DESCRIBE_STRUCT(StageLinkObject, (engine::Behaviour), (Name))
