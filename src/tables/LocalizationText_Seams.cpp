#include "tables/LocalizationText.h"

#include "foundation/core/TextSource.h"
#include "tables/StaticDataControl.h"

// Kept apart from the store itself, so that tools and benchmarks that only
// read texts do not link the table registry.

void LocalizationText::Install() {
  TextSource::Install([](std::string_view key) { return Get(key); });
  StaticDataControl::InstallLanguageStore({[] { return CurrentLanguage; },
                                           [](Languages language, std::string_view text, bool IsFouce) {
                                             InitStaticData(language, text, IsFouce);
                                           }});
}
