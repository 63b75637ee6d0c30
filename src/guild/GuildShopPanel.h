#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

struct ActivityStaticData;

// The exchange-shop page of an activity, a page of the store hub: the
// shop's rows, its price item and count, and its reset button. The rows come
// with the guild and mode shops; until then the page remembers the activity
// it was prepared for and shows or hides itself.
class GuildShopPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GuildShopPanel";

  // The id of the activity SetData was given last; empty for none.
  std::string ActivityID;
  int SetDataCount = 0;

  // Prepares the page for the activity's shop; null is the empty activity.
  void SetData(const ActivityStaticData* inActivity);
  void Show();
  void Hide();
};
BOOST_DESCRIBE_STRUCT(GuildShopPanel, (engine::Behaviour), ())
