#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/OnlineRewardManager.h"

#include <boost/describe.hpp>

#include <memory>
#include <optional>
#include <string_view>

#include "items/screens/inventory/ItemIconControl.h"
namespace engine {
class GameObject;
}

// One step row of the online-time reward window: the step's wait and
// reward, and, for the current step, the countdown to its unlock and the
// claim.
class OnlineRewardItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "OnlineRewardItem";
  using eLoginRewardType = OnlineRewardManager::eLoginRewardType;

  engine::Ref<engine::Text> Time;
  engine::Ref<engine::Text> Name;
  engine::Ref<ItemIconControl> ItemIcon;
  engine::Ref<engine::Text> Count;
  engine::Ref<engine::GameObject> RewardedObject;
  engine::Ref<engine::GameObject> RewardedIconObject;
  engine::Ref<engine::GameObject> CanReceieveObject;
  engine::Ref<engine::GameObject> CantReceieveObject;
  engine::Ref<engine::GameObject> TimerObject;
  engine::Ref<engine::Text> TimeCount;
  engine::Ref<engine::Image> TimeBar;
  engine::Ref<engine::GameObject> EffectPrefab;

  engine::Ref<engine::GameObject> _Effect;
  eLoginRewardType eType = eLoginRewardType::OnlineReward;
  std::optional<::OnlineReward> _OnlineReward;
  int _index = -1;

  // The manager's cached table of the row's type, and that run's record.
  std::shared_ptr<::OnlineRewardTable> OnlineRewardTable() const;
  std::shared_ptr<::OnlineRewardRecord> OnlineRewardRecord() const;

  void SetData(eLoginRewardType inType, const ::OnlineReward& inStep);
  void ShowEffect(bool inShow);
  void OnReceive();

 protected:
  void Update() override;

 private:
  void ShowCountdown(const ::OnlineRewardRecord& inRecord);
};
BOOST_DESCRIBE_STRUCT(OnlineRewardItem, (engine::Behaviour),
                      (Time, Name, ItemIcon, Count, RewardedObject, RewardedIconObject, CanReceieveObject,
                       CantReceieveObject, TimerObject, TimeCount, TimeBar, EffectPrefab))
