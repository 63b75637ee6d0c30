/*
 * Shows the confirm-word screen, compares the typed text with the word it was given and reports
 * true or false through the stored callback, while a wrong word opens a message and leaves the
 * screen waiting.
 */
#include "foundation/ui/InputCheckBox.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"

void InputCheckBox::ShowPanel(std::string_view message, std::string_view inputCheck,
                              std::function<void(bool)> callback) {
  // The views are copied into the lambda because it may run after the caller's text is gone.
  UIPanel::ShowPanel([message = std::string(message), inputCheck = std::string(inputCheck),
                      callback = std::move(callback)](InputCheckBox* box) mutable {
    if (!box) {
      engine::Log::Errorf("[InputCheckBox] {} cannot be shown; the step is not confirmed", Name);
      if (callback) callback(false);
      return;
    }
    box->Callback = std::move(callback);
    box->InputCheck = std::move(inputCheck);
    EngineHelper::SetTextValue(box->Message.get(), message);
  });
}

void InputCheckBox::OnOK() {
  // A missing field reads as empty text, which matches only an empty word.
  const std::string typed = InputField ? InputField->text() : std::string();
  if (typed != InputCheck) {
    MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"),
                                   TextSource::Get("UI_Account_RemoveConfirnWordError"));
    return;
  }
  // Copied first and called after the close, so the callback may show this screen again and set a
  // new Callback.
  auto callback = Callback;
  ClosePanel();
  if (callback) callback(true);
}

void InputCheckBox::OnCancel() {
  auto callback = Callback;
  ClosePanel();
  if (callback) callback(false);
}
