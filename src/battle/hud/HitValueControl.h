#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

class CharacterControl;
class DamageInfo;

// One floating number or text over a combatant, kept in a pool of the HP-bar
// canvas and reused: each show places it in front of the battle camera over
// the combatant, sizes, colours and writes its label and activates it; the
// template's own animation carries it away.
//
// Main thread only.
class HitValueControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "HitValueControl";
  // Of the screen height, either side.
  static constexpr float kHorizontalSpread = 0.05f;
  static constexpr float kScaleSpread = 0.1f;

  // The draws of placement and size, min + (max - min) * r; the battle's
  // random source unless a test sets another. Reset by ResetForTests.
  static inline std::function<float(float inMin, float inMax)> RandomRange;
  static void ResetForTests() { RandomRange = nullptr; }

  engine::Ref<engine::Text> ValueText;
  // The label's colour-gradient effect; every show switches it off.
  engine::Ref<engine::Behaviour> Gradient;

  // A status text. inHeight does not move the starting point: numbers and
  // texts start at the same place.
  void OnShow(const std::string& inText, CharacterControl* inCharacter, float inHeight);
  // A damage, heal or critical number; a damage of 0 hides the number.
  void OnShow(const DamageInfo& inDamageInfo, CharacterControl* inCharacter, float inHeight);

  // The magnitude of the shown damage as a 32-bit float in general notation
  // with 7 significant digits ("1234", "1.234568E+07").
  static std::string DamageText(const DamageInfo& inDamageInfo);

 protected:
  void OnDisable() override;

 private:
  static float Random(float inMin, float inMax);
};
BOOST_DESCRIBE_STRUCT(HitValueControl, (engine::Behaviour), (ValueText))
GAME_TEST_SEAM(HitValueControl, RandomRange);
