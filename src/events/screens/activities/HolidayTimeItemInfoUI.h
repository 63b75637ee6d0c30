#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

class ItemIconControl;
struct ActivityStaticData;

// The line of a holiday event: the time left to the event's or its store's
// end, and the event currency held. Redrawn every RefreshInterval seconds of
// game time while shown. Main thread only.
class HolidayTimeItemInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "HolidayTimeItemInfoUI";
  static constexpr float RefreshInterval = 50.0f;

  enum class eEndTimeType : int32_t { ActivityEndTime = 0, StoreEndTime = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(eEndTimeType, ActivityEndTime, StoreEndTime)

  engine::Ref<engine::Text> LeftTime;
  engine::Ref<::ItemIconControl> ItemUI;
  eEndTimeType EndTimeType = eEndTimeType::ActivityEndTime;
  // Game time of the next redraw.
  float NextUpdateTime = 0.0f;

  // Not owned: a row of the activity table.
  const ::ActivityStaticData* ActivityStaticData() const { return m_ActivityStaticData; }
  void SetActivityStaticData(const ::ActivityStaticData* inActivity);
  void RefreshData();

 protected:
  void Update() override;

 private:
  const ::ActivityStaticData* m_ActivityStaticData = nullptr;
};
BOOST_DESCRIBE_STRUCT(HolidayTimeItemInfoUI, (engine::Behaviour), (LeftTime, ItemUI, EndTimeType))
