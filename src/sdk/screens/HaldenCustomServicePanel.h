#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The Korea edition's customer-service panel, opened from the settings:
// the customer-service page the server named, and the publisher's mobile
// terms and privacy pages, each in the system's browser. Only http or https
// addresses with a host leave the game; others are logged and refused.
//
// Main thread only.
class HaldenCustomServicePanel : public UIPanel<HaldenCustomServicePanel> {
 public:
  static constexpr std::string_view kTypeName = "HaldenCustomServicePanel";
  static constexpr std::string_view Name = "UI/Settings/HaldenCustomServicePanel";
  static constexpr std::string_view TermsPath = "/Support/Terms/MobileTerms";
  static constexpr std::string_view PrivacyPath = "/Support/Terms/MobilePrivacy";

  static void ShowPanel();

  void OnCustomService();
  void OnTerms();
  void OnPrivacy();
  void OnClose();

 private:
  static void Open(std::string_view inWhat, const std::string& inURL);
};
BOOST_DESCRIBE_STRUCT(HaldenCustomServicePanel, (UIPanel<HaldenCustomServicePanel>), ())
