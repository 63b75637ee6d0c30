#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "events/model/ExtraDropCountSetting.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>

// The lobby's line naming the drop-bonus event that runs now. It hides
// itself once that event ends. Main thread only.
class ExtraDropCountUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ExtraDropCountUI";

  engine::Ref<engine::Text> Info;
  // A copy: the kept list is replaced at every refresh.
  std::optional<ExtraDropCountSetting> Setting;

  void SetData(const ExtraDropCountSetting& inSetting);

  // The lobby's refresh of its line: hidden while the events are asked for,
  // then shown with the first running one, if any. Safe to call with no
  // line, and again before an answer came.
  static void RefreshLine(engine::GameObject* inLine);

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(ExtraDropCountUI, (engine::Behaviour), (Info))
