#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The online co-op room's waiting box. The room protocol comes with the online
// rooms; the lobby's back key only needs to see it and cancel it.
class PVENetMessageBox : public UIPanel<PVENetMessageBox> {
 public:
  static constexpr std::string_view kTypeName = "PVENetMessageBox";
  static constexpr std::string_view Name = "UI/NetRoom/PVENetMessageBox";
  static constexpr bool IsPopup = true;

  // Cancels the box: it closes, and the room wait it stood for ends with it.
  static void CancelPanel() { HidePanel(); }
};
BOOST_DESCRIBE_STRUCT(PVENetMessageBox, (UIPanel<PVENetMessageBox>), ())
