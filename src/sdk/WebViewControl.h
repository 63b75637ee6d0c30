#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The in-app web page. The platform's web view comes with the SDK work; the
// lobby's back key only needs to see it and close it.
class WebViewControl : public UIPanel<WebViewControl> {
 public:
  static constexpr std::string_view kTypeName = "WebViewControl";
  static constexpr std::string_view Name = "UI/WebView/WebViewControl";
  static constexpr bool IsPopup = true;

  // The address of the page on show.
  std::string URL;

  // Opens the page at inURL. The platform's web view comes with the SDK
  // work; the panel keeps the address.
  static void ShowPanel(std::string inURL) {
    UIPanel::ShowPanel([url = std::move(inURL)](WebViewControl* panel) {
      if (panel) panel->URL = url;
    });
  }
};
BOOST_DESCRIBE_STRUCT(WebViewControl, (UIPanel<WebViewControl>), ())
