/*
 * Edits the text of a field held as UTF-8, going through UTF-16 wherever units are counted or cut.
 * Typing, deleting and setting all end in Set, which applies the limit, refreshes the label and
 * reports a change; focus decides whether ending the edit is reported.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"

#include <boost/nowide/utf/convert.hpp>

namespace engine {

namespace {

std::u16string ToUtf16(std::string_view text) {
  return boost::nowide::utf::convert_string<char16_t>(text.data(), text.data() + text.size());
}

std::string ToUtf8(std::u16string_view text) {
  return boost::nowide::utf::convert_string<char>(text.data(), text.data() + text.size());
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

std::string InputField::Truncate(std::string_view text, int limit) {
  if (limit <= 0) return std::string(text);
  std::u16string units = ToUtf16(text);
  if (units.size() <= static_cast<std::size_t>(limit)) return std::string(text);
  std::size_t keep = static_cast<std::size_t>(limit);
  // A cut after a high surrogate would split a pair, so the whole character goes: one pair under a
  // limit of 1 leaves an empty text.
  if (IsHighSurrogate(units[keep - 1])) --keep;
  return ToUtf8(std::u16string_view(units).substr(0, keep));
}

void InputField::Set(std::string_view value, bool notify) {
  std::string next = Truncate(value, characterLimit);
  // An unchanged text sends no event, but the label is still refreshed in case it differs.
  if (next == m_Text) {
    ForceLabelUpdate();
    return;
  }
  m_Text = std::move(next);
  ForceLabelUpdate();
  if (notify) onValueChanged.Invoke(gameObject(), m_Text);
}

void InputField::ForceLabelUpdate() {
  if (Text* label = textComponent.get()) label->text = m_Text;
  if (Graphic* hint = placeholder.get()) hint->set_enabled(m_Text.empty());
}

void InputField::ActivateInputField() {
  if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the callbacks run, so one that deactivates the field again does not raise
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(gameObject(), m_Text);
}

bool InputField::TypeText(std::string_view typed) {
  if (!IsInteractable()) return false;
  focused_ = true;
  const std::u16string current = ToUtf16(m_Text);
  std::u16string units = current;
  const std::u16string incoming = ToUtf16(typed);
  for (std::size_t i = 0; i < incoming.size();) {
    const std::size_t width = IsHighSurrogate(incoming[i]) && i + 1 < incoming.size() ? 2 : 1;
    // A character that doesn't fit is skipped, not the rest: with "ab" and a limit of 3, a
    // surrogate pair is dropped but a following "c" is taken.
    if (characterLimit <= 0 || units.size() + width <= static_cast<std::size_t>(characterLimit))
      units.append(incoming, i, width);
    i += width;
  }
  if (units != current) Set(ToUtf8(units), true);
  return true;
}

void InputField::Backspace() {
  if (!IsInteractable() || m_Text.empty()) return;
  std::u16string units = ToUtf16(m_Text);
  std::size_t cut = 1;
  // A high surrogate in the last place but one means the last character takes two units.
  if (units.size() >= 2 && IsHighSurrogate(units[units.size() - 2])) cut = 2;
  units.resize(units.size() - cut);
  Set(ToUtf8(units), true);
}

void InputField::Submit() {
  if (!IsInteractable()) return;
  onSubmit.Invoke(gameObject(), m_Text);
  // Deactivating reports only from a focused field, so this makes onEndEdit follow even when the
  // field had no focus or an onSubmit callback took it away.
  focused_ = true;
  DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

}  // namespace engine
