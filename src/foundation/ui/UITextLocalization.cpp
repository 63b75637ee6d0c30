/*
 * Writes the text from OnEnable, Start or a language change when the text store is ready, and
 * otherwise leaves the job to Update. IsChanged links the two paths: while it is false, Update
 * calls Process each frame once the store is initialized.
 */
#include "foundation/ui/UITextLocalization.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/UIImageLocalization.h"
#include "tables/LocalizationText.h"

void UITextLocalization::OnEnable() { ChangeLanguage(); }

void UITextLocalization::Start() { ChangeLanguage(); }

void UITextLocalization::Update() {
  if (LocalizationText::IsInit() && !IsChanged) Process();
}

void UITextLocalization::ChangeLanguage() {
  if (LocalizationText::IsInit()) {
    Process();
  } else {
    IsChanged = false;
  }
}

void UITextLocalization::Process() {
  if (!TargetText) TargetText = GetComponent<engine::Text>();
  // Returns with IsChanged untouched, so a first write that finds no control is tried again next
  // frame.
  if (!TargetText) return;
  std::string value;
  if (NotKey) {
    switch (LocalizationText::CurrentLanguage) {
      case Languages::ENG: value = EN; break;
      case Languages::CHS: value = CHS; break;
      case Languages::CHT: value = CHT; break;
      default: break;
    }
  } else {
    value = LocalizationText::Get(Key);
  }
  EngineHelper::SetTextValue(TargetText.get(), value);
  IsChanged = true;
}

engine::GameObject* UITextLocalization::PanelRoot() {
  CanvasControl* canvas = CanvasControl::Instance();
  return canvas ? canvas->gameObject() : nullptr;
}

void UITextLocalization::ReapplyAll() {
  engine::GameObject* root = PanelRoot();
  if (!root) return;
  // Inactive texts are skipped here; they pick up the new language from their own OnEnable.
  for (UITextLocalization* text : root->GetComponentsInChildren<UITextLocalization>(false))
    if (text->isActiveAndEnabled()) text->ChangeLanguage();
  for (UIImageLocalization* image : root->GetComponentsInChildren<UIImageLocalization>(false))
    if (image->isActiveAndEnabled()) image->ChangeLanguage();
}
