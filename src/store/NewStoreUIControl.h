#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <utility>

// The summon store window. Its pages come with the summons; other screens
// open it here.
class NewStoreUIControl : public UIPanel<NewStoreUIControl> {
 public:
  static constexpr std::string_view kTypeName = "NewStoreUIControl";
  static constexpr std::string_view Name = "UI/Store/New/NewStoreUIControl";

  // Opens the window and hands it to the callback.
  static void ShowPanel(std::function<void(NewStoreUIControl*)> inCallback = {}) {
    UIPanel<NewStoreUIControl>::ShowPanel(std::move(inCallback));
  }
};
BOOST_DESCRIBE_STRUCT(NewStoreUIControl, (UIPanel<NewStoreUIControl>), ())
