#pragma once

#include "battle/characters/WarriorsStyleControl.h"
#include "battle/hud/CDTimeControl.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

class CharacterControl;
struct SkillStaticData;

// One on-screen skill button of the controlled hero. Its skill is fixed by
// Init, once per battle, for the hero controlled then; afterwards it casts
// that skill for whichever hero is controlled, through its button set. A
// button whose index lies outside the hero's list, or whose skill has no
// row, stays inert.
class CharacterSkillButton : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterSkillButton";
  static void RegisterHandlers();

  engine::Ref<::CDTimeControl> CDTimeControl;
  engine::Ref<::WarriorsStyleControl> WarriorsStyleControl;
  engine::Ref<engine::Image> Icon;
  // Negative: the first step of the normal chain; else an index into the
  // hero's hot-key skills.
  int32_t SkillIndex = 0;
  const ::SkillStaticData* SkillStaticData = nullptr;

  // The battle's main player, read anew on every use.
  ::CharacterControl* CharacterControl() const;

  void Init();
  void OnClick();
};
BOOST_DESCRIBE_STRUCT(CharacterSkillButton, (engine::Behaviour), (CDTimeControl, WarriorsStyleControl, Icon, SkillIndex))
