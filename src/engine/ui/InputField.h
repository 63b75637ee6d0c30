#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

namespace engine {

// A one-line text entry. A tap focuses it; typed text is appended while
// characterLimit allows (counted in 16-bit units as the platform's strings
// count characters; 0 is no limit), and submitting hands the text to
// onSubmit and then onEndEdit. The text component shows the text, the
// placeholder shows while it is empty.
//
// Headless there is no keyboard: tests and tools type through TypeText,
// Backspace and Submit.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  static constexpr std::string_view kTypeName = "InputField";

  // The text as the template sets it; change it through SetText.
  std::string m_Text;
  int characterLimit = 0;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;
  UIEvent<std::string> onSubmit;

  const std::string& text() const { return m_Text; }
  // Cut to the character limit; onValueChanged when it changed.
  void SetText(std::string_view value) { Set(value, true); }
  void SetTextWithoutNotify(std::string_view value) { Set(value, false); }
  // Shows the text in the text component and the placeholder when empty.
  void ForceLabelUpdate();

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the editing; onEndEdit when it was focused.
  void DeactivateInputField();

  // Each character is taken while it fits the limit. False when the field
  // cannot be edited (inactive or not interactable).
  bool TypeText(std::string_view typed);
  void Backspace();
  void Submit();

  void OnPointerClick(PointerEventData& eventData) override;

  // The text cut to at most `limit` 16-bit units, never inside a character.
  static std::string Truncate(std::string_view text, int limit);

 protected:
  void OnEnable() override { ForceLabelUpdate(); }
  void OnDisable() override { focused_ = false; }

 private:
  void Set(std::string_view value, bool notify);

  bool focused_ = false;
};
BOOST_DESCRIBE_STRUCT(InputField, (Selectable),
                      (m_Text, characterLimit, textComponent, placeholder, onValueChanged, onEndEdit, onSubmit))

}  // namespace engine
