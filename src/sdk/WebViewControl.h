#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The in-app web page. The platform's web view comes with the SDK work; the
// lobby's back key only needs to see it and close it.
class WebViewControl : public UIPanel<WebViewControl> {
 public:
  static constexpr std::string_view kTypeName = "WebViewControl";
  static constexpr std::string_view Name = "UI/WebView/WebViewControl";
  static constexpr bool IsPopup = true;
};
BOOST_DESCRIBE_STRUCT(WebViewControl, (UIPanel<WebViewControl>), ())
