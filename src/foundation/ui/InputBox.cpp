/*
 * Opens a text prompt from a template and gives its result to a callback: the text on OK, nullopt
 * on cancel or when the box can't be made. ShowMessage fills the box and stores the callback and
 * rules; OnConfirm applies them and either leaves the box open or answers once and destroys it. A
 * refused name opens a message box while the input box stays, so the user can correct it.
 */
#include "foundation/ui/InputBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/core/Utf16.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/UIFramework.h"
#include "foundation/ui/UIServices.h"


namespace {

// Blank as the platform's trim sees it, Unicode spaces included.
bool IsBlank(std::string_view text) { return DataTable::TrimWhiteSpace(text).empty(); }

std::string Pick(const std::vector<std::string>& list) {
  // An empty list gives an empty string. The index below is valid only while RandomInt excludes
  // its upper bound.
  if (list.empty()) return {};
  return list[static_cast<std::size_t>(MathHelper::RandomInt(0, static_cast<int>(list.size())))];
}

}  // namespace

InputBox* InputBox::ShowMessage(std::string_view title, std::string_view content, Answer callback,
                                std::vector<std::string> options, std::vector<std::string> preOptions,
                                std::string_view tip, bool canInputEmpty, int characterLimit, bool isFilterCheck) {
  engine::GameObject* go = UIFramework::InstantiateBuiltIn(Name);
  InputBox* box = go ? go->GetComponent<InputBox>() : nullptr;
  if (!box) {
    if (go) {
      engine::Log::Errorf("[InputBox] the template {} has no InputBox", Name);
      engine::Destroy(go);
    }
    // The caller still gets an answer, before this returns null.
    if (callback) callback(std::nullopt);
    return nullptr;
  }
  UIFramework::PutOnTopCanvas(go);
  if (engine::InputField* field = box->Input.get()) {
    field->characterLimit = characterLimit;
    field->SetTextWithoutNotify(content);
    EngineHelper::SetTextValue(dynamic_cast<engine::Text*>(field->placeholder.get()), title);
  }
  EngineHelper::SetTextValue(box->Title.get(), title);
  box->Callback = std::move(callback);
  box->CanInputEmpty = canInputEmpty;
  box->Options = std::move(options);
  box->PreOptions = std::move(preOptions);
  box->IsFilterCheck = isFilterCheck;
  EngineHelper::SetActivity(box->RandomButton.get(), false);
  if (box->Tip) {
    EngineHelper::SetActivity(box->Tip->gameObject(), !tip.empty());
    if (!tip.empty()) EngineHelper::SetTextValue(box->Tip.get(), tip);
  }
  EngineHelper::SetActivity(box->CostInfo.get(), false);
  engine::Log::Infof("[InputBox] show {}", title);
  return box;
}

InputBox* InputBox::ShowNoCancelInput(std::string_view title, std::string_view content, Answer callback,
                                      std::vector<std::string> options, std::vector<std::string> preOptions,
                                      std::string_view tip, bool canInputEmpty, int characterLimit,
                                      bool isFilterCheck) {
  InputBox* box = ShowMessage(title, content, std::move(callback), std::move(options), std::move(preOptions), tip,
                              canInputEmpty, characterLimit, isFilterCheck);
  // Hiding the button also changes OnConfirm, which stops blank text early only while cancel is
  // hidden.
  if (box) EngineHelper::SetActivity(box->CancelButton.get(), false);
  return box;
}

void InputBox::SetCost(std::string_view text) {
  EngineHelper::SetActivity(CostInfo.get(), true);
  EngineHelper::SetTextValue(CostText.get(), text);
}

void InputBox::Reject() {
  MessageBoxControl::ShowMessage(TextSource::Get("UI_MsgBox_Msg"), TextSource::Get("UI_Filter"));
}

void InputBox::OnConfirm(bool isOK) {
  if (answered_) return;
  // answered_ is set and the callback moved out before the box is destroyed, so a second confirm
  // does nothing and the callback, run last, needs nothing from the box.
  auto finish = [this](std::optional<std::string> answer) {
    answered_ = true;
    Answer callback = std::exchange(Callback, nullptr);
    engine::Log::Infof("[InputBox] answer {}", answer ? "OK" : "cancel");
    engine::Destroy(gameObject());
    if (callback) callback(std::move(answer));
  };
  // Leaving the box is always possible; the name rules are for names.
  if (!isOK) {
    finish(std::nullopt);
    return;
  }
  const std::string text = Input ? Input->text() : std::string();
  const bool cancelShown = CancelButton && CancelButton->activeSelf();
  // Returns with no message and leaves the box open. With cancel shown, blank text goes on to the
  // checks below instead.
  if (!cancelShown && !CanInputEmpty && IsBlank(text)) return;
  if (IsFilterCheck && UIServices::Current().IsNameRejected(text)) {
    Reject();
    return;
  }
  const std::size_t length = Utf16::Length(text);
  // Both limits are themselves accepted lengths. This check runs even with IsFilterCheck off or
  // CanInputEmpty on.
  if (length < kMinNameLength || length > kMaxNameLength) {
    Reject();
    return;
  }
  finish(text);
}

void InputBox::OnRandom() {
  // One random entry from each list is joined, PreOptions first; an empty list adds nothing, so
  // with both empty the field is cleared.
  if (engine::InputField* field = Input.get()) field->SetText(Pick(PreOptions) + Pick(Options));
}
