#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The custom store's small advertisement box: the store's picture, at most
// once a day of the year, leading into the store hub's custom-store page.
// Nothing opens it by itself. Main thread only.
class CustomStoreMessageBox : public UIPanel<CustomStoreMessageBox> {
 public:
  static constexpr std::string_view kTypeName = "CustomStoreMessageBox";
  static constexpr std::string_view Name = "UI/Store/New/CustomStoreMessageBox";
  static constexpr bool IsPopup = true;
  // Preference: the day of the year the box was last shown.
  static constexpr std::string_view OpenMessageBoxDate = "CustomStoreOpenMsgDate";

  engine::Ref<engine::RawImage> RawImage;

  // Shows the box when the custom store is on, stage "6" has a star, the
  // store has a picture and the box was not shown today.
  static void ShowPanel();
  void OnClick();

 protected:
  void Awake() override;
};
BOOST_DESCRIBE_STRUCT(CustomStoreMessageBox, (UIPanel<CustomStoreMessageBox>), (RawImage))
