#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "events/model/MonthCardData.h"
#include "foundation/core/InsertionOrderedMap.h"
#include "items/screens/inventory/ItemListUIControl.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <string_view>

struct AccountData;

// The window of a level month card: its days left, its daily gift (the
// drop of the first switched-on quest row of the card's quest type) and a
// mark once one more card would pass the most days a card may hold.
// Main thread only.
class MonthCard_IAP_Panel_Base : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> DayText;
  engine::Ref<::ItemListUIControl> ItemListUIControl;
  engine::Ref<engine::GameObject> MaxDayObject;
  MonthCardType _eType = MonthCardType::MonthCard_IAP_Lv1;

  // Remembers the card and fills the window from the cached record, or from
  // the record once it arrives.
  void SetData(MonthCardType inType);
  void Refresh();
  // The manager's cached record, or null.
  const ::MonthCardData* MonthCardData() const;

  // The gift of a card's quest type: the drops of the first quest row of
  // that type whose switches are on; empty when none is.
  static InsertionOrderedMap<int32_t> GiftOf(int32_t inQuestType, const ::AccountData* inAccount);
};
BOOST_DESCRIBE_STRUCT(MonthCard_IAP_Panel_Base, (engine::Behaviour), (DayText, ItemListUIControl, MaxDayObject))

class MonthCard_IAP_Panel_Lv1 : public MonthCard_IAP_Panel_Base {
 public:
  static constexpr std::string_view kTypeName = "MonthCard_IAP_Panel_Lv1";
  static constexpr std::string_view Name = "UI/BusinessActivity/MonthCard/MonthCardPanel_Normal";

  // Asks the record, then shows the window and fills it.
  static void ShowPanel(std::function<void(MonthCard_IAP_Panel_Lv1*)> inCallback = {});
};
BOOST_DESCRIBE_STRUCT(MonthCard_IAP_Panel_Lv1, (MonthCard_IAP_Panel_Base), ())

class MonthCard_IAP_Panel_Lv2 : public MonthCard_IAP_Panel_Base {
 public:
  static constexpr std::string_view kTypeName = "MonthCard_IAP_Panel_Lv2";
  static constexpr std::string_view Name = "UI/BusinessActivity/MonthCard/MonthCardPanel_Advanced";

  static void ShowPanel(std::function<void(MonthCard_IAP_Panel_Lv2*)> inCallback = {});
};
BOOST_DESCRIBE_STRUCT(MonthCard_IAP_Panel_Lv2, (MonthCard_IAP_Panel_Base), ())
