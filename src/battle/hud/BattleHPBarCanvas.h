#pragma once

#include "battle/hud/BloodControl.h"
#include "battle/model/DamageInfo.h"
#include "engine/core/Component.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

class CharacterControl;

// The canvas of overhead HP bars and floating numbers. So far the request
// answers none, so the HUD runs without it; the canvas itself comes with the
// HP bars.
class BattleHPBarCanvas : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BattleHPBarCanvas";

  static void GetCanvas(const std::function<void(BattleHPBarCanvas*)>& inCallback) {
    if (inCallback) inCallback(nullptr);
  }

  engine::Task Init() { co_return; }
  virtual BloodControl* CreateBloodUI(CharacterControl* /*inCharacter*/, float /*inShowHeight*/) { return nullptr; }
  virtual void OnShowHitText(const std::string& /*inText*/, CharacterControl* /*inCharacter*/) {}
  virtual void OnShowHitValue(const DamageInfo& /*inInfo*/, CharacterControl* /*inCharacter*/) {}
  virtual void OnCharacterDestory(CharacterControl* /*inCharacter*/) {}
  virtual void BloodUISort() {}
};
BOOST_DESCRIBE_STRUCT(BattleHPBarCanvas, (engine::Behaviour), ())
