/*
 * Edits the content of an output text directly, so the text itself holds all that has been
 * entered.
 */
#include "foundation/ui/CalculatorControl.h"

#include "foundation/core/Utf16.h"

void CalculatorControl::OnEnable() {
  if (engine::Text* text = Output.get()) text->text.clear();
}

void CalculatorControl::OnNumber(std::string_view inData) {
  engine::Text* text = Output.get();
  // A negative Count acts as 0 and refuses all input; with Count 5, a text of length 4 still
  // accepts.
  if (!text || Utf16::Length(text->text) >= static_cast<std::size_t>(Count < 0 ? 0 : Count)) return;
  text->text += inData;
}

void CalculatorControl::OnBackspace() {
  engine::Text* text = Output.get();
  if (!text || text->text.empty()) return;
  // Whole characters only: continuation bytes go with their lead byte.
  std::size_t end = text->text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text->text[end]) & 0xC0) == 0x80) --end;
  text->text.erase(end);
}
