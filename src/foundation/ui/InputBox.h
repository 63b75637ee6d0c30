#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The name entry box: an input field with the name rules, a title, a hint
// line and an optional price line. It is a plain child of the top canvas, not
// a registered screen, and lives until it is answered.
//
// Confirming checks the name: the word filter (when IsFilterCheck) and a
// length of 2 to 10 in 16-bit units; a rejected name opens a message box and
// the box stays. Cancelling answers null at once, without the checks.
//
// Main thread only.
class InputBox : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "InputBox";
  static constexpr std::string_view Name = "UI/InputBox";
  static constexpr std::size_t kMinNameLength = 2;
  static constexpr std::size_t kMaxNameLength = 10;

  using Answer = std::function<void(std::optional<std::string>)>;

  engine::Ref<engine::InputField> Input;
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Tip;
  // The text, or none for a cancel.
  Answer Callback;
  std::vector<std::string> Options;
  std::vector<std::string> PreOptions;
  engine::Ref<engine::GameObject> RandomButton;
  engine::Ref<engine::GameObject> CancelButton;
  bool CanInputEmpty = false;
  bool IsFilterCheck = true;
  engine::Ref<engine::GameObject> CostInfo;
  engine::Ref<engine::Text> CostText;

  // Returns the box; when it cannot be made, calls back with none at once and
  // returns null.
  static InputBox* ShowMessage(std::string_view title, std::string_view content, Answer callback,
                               std::vector<std::string> options = {}, std::vector<std::string> preOptions = {},
                               std::string_view tip = {}, bool canInputEmpty = false, int characterLimit = 12,
                               bool isFilterCheck = true);
  // The same without the cancel button (the new account's name entry).
  static InputBox* ShowNoCancelInput(std::string_view title, std::string_view content, Answer callback,
                                     std::vector<std::string> options = {}, std::vector<std::string> preOptions = {},
                                     std::string_view tip = {}, bool canInputEmpty = false, int characterLimit = 12,
                                     bool isFilterCheck = true);
  // Shows the price line.
  void SetCost(std::string_view text);

  // OK (true) and cancel (false).
  void OnConfirm(bool isOK);
  // A random prefix and body from the lists.
  void OnRandom();

 private:
  void Reject();
  bool answered_ = false;
};
BOOST_DESCRIBE_STRUCT(InputBox, (engine::Behaviour),
                      (Input, Title, Tip, Options, PreOptions, RandomButton, CancelButton, CanInputEmpty,
                       IsFilterCheck, CostInfo, CostText))
