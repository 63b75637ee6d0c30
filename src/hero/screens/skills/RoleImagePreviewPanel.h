#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <string_view>

// A hero's full-screen picture and name on a background coloured by its
// element, with the element's picture. Elements without a colour of their
// own (Thunder among them) leave background and element picture as they
// were. Main thread only.
class RoleImagePreviewPanel : public UIPanel<RoleImagePreviewPanel> {
 public:
  static constexpr std::string_view kTypeName = "RoleImagePreviewPanel";
  static constexpr std::string_view Name = "UI/Role/RoleImagePreViewPanel";

  engine::Ref<engine::Image> theRoleFullScreenImage;
  engine::Ref<engine::Image> theRoleFullScreenImageBG;
  engine::Ref<engine::Image> theRoleElementImage;
  engine::Ref<engine::Text> theRoleName;
  // The background colour parsed last.
  engine::Color color;

  // The background colour text ("#RRGGBBAA") and element picture of an
  // element; empty texts for an element without them.
  struct ElementLook {
    std::string_view Color;
    std::string_view Picture;
  };
  static ElementLook LookOf(int inElement);
  // A hash sign and eight hexadecimal digits RRGGBBAA (either case); none
  // for any other text.
  static std::optional<engine::Color> ParseColor(std::string_view inText);

  void SetData(const std::string& inRoleID);
  void SetBGColor(int theCharacterElement);
  void OnColse() { ClosePanel(); }
};
BOOST_DESCRIBE_STRUCT(RoleImagePreviewPanel, (UIPanel<RoleImagePreviewPanel>),
                      (theRoleFullScreenImage, theRoleFullScreenImageBG, theRoleElementImage, theRoleName))

// The portrait and eyes-closed picture of an equipment look row. Pictures
// load without blocking and land only while their image still exists.
class RoleImageSelect : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleImageSelect";

  engine::Ref<engine::Image> CharaterImage;
  // May be absent.
  engine::Ref<engine::Image> EyeImage;

  void SetData(const std::string& inStaticID);
};
BOOST_DESCRIBE_STRUCT(RoleImageSelect, (engine::Behaviour), (CharaterImage, EyeImage))
