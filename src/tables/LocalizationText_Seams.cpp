#include "tables/LocalizationText.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "foundation/app/AppServices.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/UIServices.h"
#include "tables/StaticDataControl.h"
#include "tables/UIImageLocalization.h"
#include "tables/UITextLocalization.h"

// Kept apart from the store itself, so that tools and benchmarks that only
// read texts do not link the UI framework and the application object.

namespace {

void ReapplyUnderMainCanvas() {
  // The panel registry's root: nothing is on screen without it.
  engine::GameObject* root = UITextLocalization::PanelRoot();
  if (!root) return;
  for (UITextLocalization* text : root->GetComponentsInChildren<UITextLocalization>(false))
    if (text->isActiveAndEnabled()) text->ChangeLanguage();
  for (UIImageLocalization* image : root->GetComponentsInChildren<UIImageLocalization>(false))
    if (image->isActiveAndEnabled()) image->ChangeLanguage();
}

}  // namespace

void LocalizationText::Install() {
  engine::ComponentRegistry::Register<UITextLocalization>();
  engine::ComponentRegistry::Register<UIImageLocalization>();

  TextSource::Install([](std::string_view key) { return Get(key); });
  StaticDataControl::InstallLanguageStore({[] { return CurrentLanguage; },
                                           [](Languages language, std::string_view text, bool IsFouce) {
                                             InitStaticData(language, text, IsFouce);
                                           }});

  auto& hooks = AppServices::Current().LocalizationText;
  if (!hooks.GetLanguage) hooks.GetLanguage = [] { return CurrentLanguage; };
  if (!hooks.SetLanguage) hooks.SetLanguage = [](Languages language) { CurrentLanguage = language; };
  if (!hooks.IsLanguageLoaded) hooks.IsLanguageLoaded = [](Languages language) { return IsContainLanguage(language); };
  if (!hooks.ReapplyAll) hooks.ReapplyAll = &ReapplyUnderMainCanvas;
  if (!hooks.FromSystemLanguage) hooks.FromSystemLanguage = [](std::string_view name) { return FromSystemLanguage(name); };

  auto& ui = UIServices::Current();
  if (!ui.CurrentLanguage) ui.CurrentLanguage = [] { return CurrentLanguage; };
}
