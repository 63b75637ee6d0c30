#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/model/SignInData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>

namespace engine {
class GameObject;
}

// One day cell of the monthly sign-in window. Its button claims today's
// day when the cell is the one to take, and otherwise opens the day's
// reward details.
class SignInRewardItem_Month : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "SignInRewardItem_Month";

  engine::Ref<engine::Text> DayText;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> CountText;
  // Today's claim.
  engine::Ref<engine::GameObject> SelectMask;
  // Taken.
  engine::Ref<engine::GameObject> ComplateMask;
  engine::Ref<engine::GameObject> LockMask;
  engine::Ref<engine::GameObject> FlashMask;

  std::optional<SignRewardInfo> _SignRewardInfo;

  void SetData(const SignRewardInfo& inRow);
  void OnReceive();
};
BOOST_DESCRIBE_STRUCT(SignInRewardItem_Month, (engine::Behaviour),
                      (DayText, Icon, CountText, SelectMask, ComplateMask, LockMask, FlashMask))
