#pragma once

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// The confirm-word box before a destructive step: the player types the given
// word exactly (letter case counts) to confirm. A registered screen of the
// main canvas: hiding keeps it, and the next show reuses it with the text
// last typed still in its field.
class InputCheckBox : public UIPanel<InputCheckBox> {
 public:
  static constexpr std::string_view kTypeName = "InputCheckBox";
  static constexpr std::string_view Name = "UI/Settings/InputCheckBox";

  std::function<void(bool)> Callback;
  engine::Ref<engine::Text> Message;
  engine::Ref<engine::InputField> InputField;
  engine::Ref<engine::Button> OKButton;
  std::string InputCheck;

  // The callback gets true once the word is typed, false for a cancel, and
  // false at once when the screen cannot be had.
  static void ShowPanel(std::string_view message, std::string_view inputCheck, std::function<void(bool)> callback);

  void OnOK();
  void OnCancel();
};
BOOST_DESCRIBE_STRUCT(InputCheckBox, (UIPanel<InputCheckBox>), (Message, InputField, OKButton, InputCheck))
