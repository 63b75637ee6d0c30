/*
 * Fills in missing fonts once, at start; the shared font is fetched only when some text lacks one.
 */
#include "foundation/ui/FontReplaceControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/resources/FileSystem.h"

void FontReplaceControl::Start() {
  std::shared_ptr<engine::Font> font;
  for (engine::Text* text : gameObject()->GetComponentsInChildren<engine::Text>(true)) {
    if (text->font) continue;
    if (!font) font = FileSystem::Instance().Font();
    text->font = font;
  }
}
