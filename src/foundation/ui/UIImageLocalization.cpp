/*
 * Picks an image's sprite by the current language.
 */
#include "foundation/ui/UIImageLocalization.h"

#include "engine/core/GameObject.h"

#include "tables/LocalizationText.h"

void UIImageLocalization::Start() {
  if (!TargetImage) TargetImage = GetComponent<engine::Image>();
  if (!TargetImage) return;
  ChangeLanguage();
}

// An enable that comes before Start may find TargetImage still unset; ChangeLanguage then returns,
// and Start applies the picture once it has found the image.
void UIImageLocalization::OnEnable() { ChangeLanguage(); }

void UIImageLocalization::ChangeLanguage() {
  if (!TargetImage) return;
  for (const LanguageSpriteSetting& setting : Settings) {
    if (setting.Languages == LocalizationText::CurrentLanguage) {
      TargetImage->sprite = setting.Sprite;
      return;
    }
  }
}
