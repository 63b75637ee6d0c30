#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "net/NetworkHost.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// The standard dialog: a title, a text and the buttons of its kind, answering
// the caller once with Yes, No or Cancel. Each call makes a new box on the
// top canvas at once, above what is there; boxes stack and are never queued
// or reused. A box lives until its first answer, which destroys it; a box
// with IsAlwaysOnTop moves itself above everything opened later, every
// frame. Boxes under a canvas go with it at a scene change without
// answering.
//
// The creating calls return the box, or null (logged) when the template
// "UI/MessageBox" is missing; the callback is then never called. Texts are
// shown as given: callers pass localized texts.
//
// Main thread only.
class MessageBoxControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "MessageBoxControl";
  static constexpr std::string_view Name = "UI/MessageBox";

  // The numbers are the game's standard dialog answers, shared with the
  // request layer's seam.
  using eMessageBoxResult = MessageBoxResult;
  using Callback = std::function<void(eMessageBoxResult)>;

  engine::Ref<engine::GameObject> Mask;
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Text> ContentText;
  engine::Ref<engine::GameObject> CancelButton;
  engine::Ref<engine::GameObject> CheckOKButton;
  engine::Ref<engine::GameObject> CheckNOButton;
  engine::Ref<engine::GameObject> ReSetButton;
  engine::Ref<engine::GameObject> MoneyButton;
  engine::Ref<engine::Text> MoneyText;
  engine::Ref<engine::GameObject> GoldOKButton;
  engine::Ref<engine::Text> GoldText;
  engine::Ref<engine::Text> NoText;
  bool IsAlwaysOnTop = false;
  Callback _Callback;

  // OK; cancel when showCancel.
  static MessageBoxControl* ShowMessage(std::string_view title, std::string_view content, Callback callback = {},
                                        bool isAlwaysOnTop = false, bool showCancel = false);
  // OK and No; cancel as the template has it.
  static MessageBoxControl* CheckMessage(std::string_view title, std::string_view content, Callback callback = {},
                                         bool isAlwaysOnTop = false);
  // None of the answer buttons; cancel as the template has it.
  static MessageBoxControl* ShowMessageNoButton(std::string_view title, std::string_view content,
                                                Callback callback = {}, bool isAlwaysOnTop = false);
  // A price confirm and No, always on top; the No label is noButtonMsg when
  // given.
  static MessageBoxControl* ShowGoldMessage(std::string_view title, std::string_view content,
                                            std::string_view goldMessage, Callback callback,
                                            bool isShowCancelButton = false, std::string_view noButtonMsg = {});
  static MessageBoxControl* ShowMoneyMessage(std::string_view title, std::string_view content,
                                             std::string_view moneyMessage, Callback callback,
                                             bool isShowCancelButton = false, std::string_view noButtonMsg = {});
  // Retry and No, always on top.
  static MessageBoxControl* ShowPermissionMessage(std::string_view title, std::string_view content,
                                                  Callback callback, bool isShowCancelButton = false,
                                                  std::string_view noButtonMsg = {});

  // An open box is under the top canvas.
  static bool IsShow();
  // Answers every open box under the top canvas, in hierarchy order: Cancel
  // where it shows a cancel button, else No where it shows No, else Yes.
  static void DestroyAllBox();

  // The button handlers the template wires.
  void OnOKButtonClick();
  void OnNOButtonClick();
  void OnCancelClick();
  void OnGoldButtonClick();
  void OnContinueButtonClick();
  void OnReSetButtonClick();
  // Hides the box without answering.
  void _Hide();

  // Answered boxes wait for the end of the frame to go; they no longer count
  // as open.
  bool IsOpen() const;

 protected:
  void Update() override;

 private:
  enum class Kind { Message, Check, NoButton, Gold, Money, Permission };
  static MessageBoxControl* CreateMessageBox();
  static MessageBoxControl* Open(Kind kind, std::string_view title, std::string_view content, Callback callback,
                                 bool isAlwaysOnTop);
  void SetButtons(bool ok, bool no, bool gold, bool money, bool retry);
  void Answer(eMessageBoxResult result);

  bool answered_ = false;
};
BOOST_DESCRIBE_STRUCT(MessageBoxControl, (engine::Behaviour),
                      (Mask, TitleText, ContentText, CancelButton, CheckOKButton, CheckNOButton, ReSetButton,
                       MoneyButton, MoneyText, GoldOKButton, GoldText, NoText, IsAlwaysOnTop))
