#pragma once

#include "engine/core/Component.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The stage entry panel, where heroes and pets are chosen before a stage.
// For now it holds only what the stage lists hand it: the stage to fill it
// for, and the call that fills it. The hero and pet choice, the level
// description and the load arrive with the team selection.
//
// One per lobby scene on the main canvas, reached through the panel
// registry under Name. Main thread only.
class EnterSceneUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EnterSceneUIControl";
  static constexpr std::string_view Name = "UI/Stage/EnterSceneUIControl";
  // Preference key of the continuous-fight toggle: 1 on, 0 off.
  static constexpr std::string_view ContinuousFightKey = "ContinuousFightToggle";

  // The stage's id rather than its row: a table reload frees the rows.
  std::string EnterSceneID;

  // The stage row the panel is for, or null.
  const SceneStaticData* EnterSceneStaticData() const;
  void SetEnterSceneStaticData(const SceneStaticData* inStaticData);

  // Fills the panel for EnterSceneStaticData.
  void Reset();

  // The stage ids the panel was filled for, oldest first: what callers can
  // see of it until the team selection draws something.
  std::vector<std::string> ResetSceneIDs;
};
BOOST_DESCRIBE_STRUCT(EnterSceneUIControl, (engine::Behaviour), ())
