/*
 * Builds message boxes on the top canvas and carries the player's answer to the caller. The Show
 * functions and CheckMessage go through Open, which makes the box from its template and picks the
 * buttons by Kind; some variants then adjust captions and the cancel button. The click handlers
 * end in Answer, which closes the box and runs its callback once. IsShow and DestroyAllBox search
 * the top canvas for open boxes instead of keeping a list.
 */
#include "foundation/ui/MessageBoxControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/UIFramework.h"
#include "foundation/ui/UIServices.h"

namespace {

std::string_view ResultName(MessageBoxControl::eMessageBoxResult result) {
  switch (result) {
    case MessageBoxControl::eMessageBoxResult::No: return "No";
    case MessageBoxControl::eMessageBoxResult::Yes: return "Yes";
    case MessageBoxControl::eMessageBoxResult::Cancel: return "Cancel";
  }
  // Reached by a value outside the enum, such as a cast integer.
  return "?";
}

bool ShownInHierarchy(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

MessageBoxControl* MessageBoxControl::CreateMessageBox() {
  engine::GameObject* box = UIFramework::InstantiateBuiltIn(Name);
  if (!box) return nullptr;
  auto* control = box->GetComponent<MessageBoxControl>();
  // The copy already exists, so it has to be destroyed here or it would be left behind without an
  // owner.
  if (!control) {
    engine::Log::Errorf("[MessageBoxControl] the template {} has no MessageBoxControl", Name);
    engine::Destroy(box);
    return nullptr;
  }
  UIFramework::PutOnTopCanvas(box);
  // The default caption; the price boxes replace it when they are given their own text.
  EngineHelper::SetTextValue(control->NoText.get(), TextSource::Get("UI_MsgBox_Cancel"));
  return control;
}

void MessageBoxControl::SetButtons(bool ok, bool no, bool gold, bool money, bool retry) {
  EngineHelper::SetActivity(CheckOKButton.get(), ok);
  EngineHelper::SetActivity(CheckNOButton.get(), no);
  EngineHelper::SetActivity(GoldOKButton.get(), gold);
  EngineHelper::SetActivity(MoneyButton.get(), money);
  EngineHelper::SetActivity(ReSetButton.get(), retry);
}

MessageBoxControl* MessageBoxControl::Open(Kind kind, std::string_view title, std::string_view content,
                                           Callback callback, bool isAlwaysOnTop) {
  MessageBoxControl* box = CreateMessageBox();
  // The callback is dropped without a call here, so the null result is what tells the caller that
  // no answer will come.
  if (!box) return nullptr;
  // The flags are OK, no, gold, money, retry. A price box turns OK off and shows its own confirm
  // button: Money is (false, true, false, true, false), which leaves no and money. The cancel
  // button is outside this set; CheckMessage and ShowMessageNoButton leave it as the template has
  // it.
  switch (kind) {
    case Kind::Message: box->SetButtons(true, false, false, false, false); break;
    case Kind::Check: box->SetButtons(true, true, false, false, false); break;
    case Kind::NoButton: box->SetButtons(false, false, false, false, false); break;
    case Kind::Gold: box->SetButtons(false, true, true, false, false); break;
    case Kind::Money: box->SetButtons(false, true, false, true, false); break;
    case Kind::Permission: box->SetButtons(false, true, false, false, true); break;
  }
  EngineHelper::SetTextValue(box->TitleText.get(), title);
  EngineHelper::SetTextValue(box->ContentText.get(), content);
  box->_Callback = std::move(callback);
  box->IsAlwaysOnTop = isAlwaysOnTop;
  EngineHelper::SetActivity(box->Mask.get(), true);
  engine::Log::Infof("[MessageBoxControl] show {}: {}", title, content);
  return box;
}

MessageBoxControl* MessageBoxControl::ShowMessage(std::string_view title, std::string_view content,
                                                  Callback callback, bool isAlwaysOnTop, bool showCancel) {
  MessageBoxControl* box = Open(Kind::Message, title, content, std::move(callback), isAlwaysOnTop);
  if (box) EngineHelper::SetActivity(box->CancelButton.get(), showCancel);
  return box;
}

MessageBoxControl* MessageBoxControl::CheckMessage(std::string_view title, std::string_view content,
                                                   Callback callback, bool isAlwaysOnTop) {
  return Open(Kind::Check, title, content, std::move(callback), isAlwaysOnTop);
}

MessageBoxControl* MessageBoxControl::ShowMessageNoButton(std::string_view title, std::string_view content,
                                                          Callback callback, bool isAlwaysOnTop) {
  return Open(Kind::NoButton, title, content, std::move(callback), isAlwaysOnTop);
}

MessageBoxControl* MessageBoxControl::ShowGoldMessage(std::string_view title, std::string_view content,
                                                      std::string_view goldMessage, Callback callback,
                                                      bool isShowCancelButton, std::string_view noButtonMsg) {
  // The final true is isAlwaysOnTop, which the caller cannot choose for a price box.
  MessageBoxControl* box = Open(Kind::Gold, title, content, std::move(callback), true);
  if (!box) return nullptr;
  EngineHelper::SetTextValue(box->GoldText.get(), goldMessage);
  // An empty caption keeps the default set in CreateMessageBox.
  if (!noButtonMsg.empty()) EngineHelper::SetTextValue(box->NoText.get(), noButtonMsg);
  EngineHelper::SetActivity(box->CancelButton.get(), isShowCancelButton);
  return box;
}

MessageBoxControl* MessageBoxControl::ShowMoneyMessage(std::string_view title, std::string_view content,
                                                       std::string_view moneyMessage, Callback callback,
                                                       bool isShowCancelButton, std::string_view noButtonMsg) {
  MessageBoxControl* box = Open(Kind::Money, title, content, std::move(callback), true);
  if (!box) return nullptr;
  EngineHelper::SetTextValue(box->MoneyText.get(), moneyMessage);
  if (!noButtonMsg.empty()) EngineHelper::SetTextValue(box->NoText.get(), noButtonMsg);
  EngineHelper::SetActivity(box->CancelButton.get(), isShowCancelButton);
  return box;
}

MessageBoxControl* MessageBoxControl::ShowPermissionMessage(std::string_view title, std::string_view content,
                                                            Callback callback, bool isShowCancelButton,
                                                            std::string_view /*noButtonMsg*/) {
  MessageBoxControl* box = Open(Kind::Permission, title, content, std::move(callback), true);
  if (box) EngineHelper::SetActivity(box->CancelButton.get(), isShowCancelButton);
  return box;
}

bool MessageBoxControl::IsOpen() const {
  // answered_ is set before the destroy is asked for, so a callback run from Answer already sees
  // its own box as closed.
  return !answered_ && !IsDestroying() && gameObject() && !gameObject()->IsDestroying() &&
         gameObject()->activeInHierarchy();
}

namespace {

// The result is a snapshot of references, since answering one box can run code that destroys
// others.
std::vector<engine::Ref<MessageBoxControl>> OpenBoxes() {
  std::vector<engine::Ref<MessageBoxControl>> boxes;
  CanvasControl* top = CanvasControl::TopCanva();
  if (!top) return boxes;
  for (MessageBoxControl* box : top->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
    if (box->IsOpen()) boxes.emplace_back(box);
  return boxes;
}

}  // namespace

bool MessageBoxControl::IsShow() { return !OpenBoxes().empty(); }

void MessageBoxControl::DestroyAllBox() {
  for (const auto& box : OpenBoxes()) {
    // A callback run earlier in this loop may have closed this box. Boxes that such a callback
    // opens are not in the snapshot and stay.
    if (!box || !box->IsOpen()) continue;
    // Cancel is preferred, then No. A plain message that shows neither is answered Yes, the same
    // as a click on its OK.
    if (ShownInHierarchy(box->CancelButton))
      box->OnCancelClick();
    else if (ShownInHierarchy(box->CheckNOButton))
      box->OnNOButtonClick();
    else
      box->OnOKButtonClick();
  }
}

void MessageBoxControl::Answer(eMessageBoxResult result) {
  answered_ = true;
  // Moved out before the destroy, so the callback outlives the box and a second click finds
  // nothing to run. Calling it last lets it open another box with this one already closed.
  Callback callback = std::exchange(_Callback, nullptr);
  engine::Log::Infof("[MessageBoxControl] answer {}", ResultName(result));
  engine::Destroy(gameObject());
  if (callback) callback(result);
}

void MessageBoxControl::OnOKButtonClick() {
  // The price boxes' confirm buttons answer through their own handlers; an
  // OK wired elsewhere in such a box declines.
  const bool priceBox = ShownInHierarchy(GoldOKButton) || ShownInHierarchy(MoneyButton);
  Answer(priceBox ? eMessageBoxResult::No : eMessageBoxResult::Yes);
}

void MessageBoxControl::OnNOButtonClick() { Answer(eMessageBoxResult::No); }
void MessageBoxControl::OnCancelClick() { Answer(eMessageBoxResult::Cancel); }
void MessageBoxControl::OnGoldButtonClick() { Answer(eMessageBoxResult::Yes); }
void MessageBoxControl::OnContinueButtonClick() { Answer(eMessageBoxResult::Yes); }

void MessageBoxControl::OnReSetButtonClick() {
  // Tested before Answer, which empties _Callback. A box without a callback closes without the
  // reset.
  if (_Callback) UIServices::Current().DoResetPermission();
  Answer(eMessageBoxResult::Yes);
}

// Hides without answering: the callback is kept, IsOpen() turns false and DestroyAllBox passes the
// box over.
void MessageBoxControl::_Hide() { gameObject()->SetActive(false); }

void MessageBoxControl::Update() {
  // Repeated on each update so that siblings added later do not cover the box. Of several such
  // boxes under one parent, the one updated last ends in front.
  if (IsAlwaysOnTop) transform()->SetAsLastSibling();
}
