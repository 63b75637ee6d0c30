#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The mail panel. Its list and detail come with the mail; the tool bar's
// mail button only opens it through these steps.
class MailPanel : public UIPanel<MailPanel> {
 public:
  static constexpr std::string_view kTypeName = "MailPanel";
  static constexpr std::string_view Name = "UI/Mail/MailPanel";

  // Redraws the list.
  void Refresh() {}
  // Redraws and re-queries the mails at most every 40 s.
  void Show() {}
  // Opens the detail of the first mail when there is mail.
  void OnMailInfo() {}
};
BOOST_DESCRIBE_STRUCT(MailPanel, (UIPanel<MailPanel>), ())
