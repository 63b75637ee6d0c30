/*
 * Hands the typed number to the caller once: ShowPanel stores the callback on the panel, and
 * Confirm or Cancel moves it out, calls it and then closes.
 */
#include "items/screens/equipment/forge/PetGemInputNumberPanel.h"

#include "foundation/core/EngineHelper.h"

#include <utility>

void PetGemInputNumberPanel::ShowPanel(const std::string& inTitle, InputCallback inCallback) {
  UIPanel<PetGemInputNumberPanel>::ShowPanel(
      [inTitle, inCallback = std::move(inCallback)](PetGemInputNumberPanel* panel) {
        if (!panel) return;
        panel->Callback = inCallback;
        EngineHelper::SetTextValue(panel->Title.get(), inTitle);
      });
}

void PetGemInputNumberPanel::OnConfirm() {
  // Taken first: the callback may open the dialog again.
  InputCallback callback = std::move(Callback);
  Callback = nullptr;
  // Without a keypad or its output the callback still gets an empty text, not null, because null
  // stands for Cancel.
  const engine::Text* output = CalculatorControl ? CalculatorControl->Output.get() : nullptr;
  const std::string text = output ? output->text : std::string();
  if (callback) callback(&text);
  ClosePanel();
}

void PetGemInputNumberPanel::OnCancel() {
  InputCallback callback = std::move(Callback);
  Callback = nullptr;
  if (callback) callback(nullptr);
  ClosePanel();
}
