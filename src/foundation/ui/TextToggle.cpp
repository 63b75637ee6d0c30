/*
 * OnToggle flips and repaints before it reports, so listeners of OnValueChange already find the
 * new value and colour.
 */
#include "foundation/ui/TextToggle.h"

void TextToggle::Refresh() {
  const engine::Color colour = m_IsOn ? OnColor : OffColor;
  if (engine::Text* text = Text.get()) text->color = colour;
  if (engine::Image* image = Image.get()) image->color = colour;
}

void TextToggle::OnToggle() {
  m_IsOn = !m_IsOn;
  Refresh();
  OnValueChange.Invoke(gameObject(), m_IsOn);
}
