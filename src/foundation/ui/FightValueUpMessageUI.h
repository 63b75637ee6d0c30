#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

// The fight-value popup after an upgrade: the old value counts up (or down)
// to the new one over about ShowDuration seconds, the difference shown in
// the template's CustomColor entry 0 for a rise and 1 for a fall; the final
// value stays StayTime seconds before the popup goes. The display runs on the
// application object; all waits are game time.
class FightValueUpMessageUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FightValueUpMessageUI";
  static constexpr std::string_view Name = "UI/MessageBox/LevelUpMessage";

  engine::Ref<engine::Text> Number;
  engine::Ref<engine::Text> AddNumber;
  float ShowDuration = 1;
  float StayTime = 1.5f;

  static void Show(std::int64_t oldValue, std::int64_t newValue, float delay = 0);
  void OnClose();

 private:
  static engine::Task CoDisplay(engine::Ref<FightValueUpMessageUI> popup, std::int64_t oldValue,
                                std::int64_t newValue, float delay);
};
BOOST_DESCRIBE_STRUCT(FightValueUpMessageUI, (engine::Behaviour), (Number, AddNumber, ShowDuration, StayTime))
