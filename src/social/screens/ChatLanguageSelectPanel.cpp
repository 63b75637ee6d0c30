/*
 * Lets the player tick the language the chat is filtered by. OnEnable rebuilds the list and
 * refills the scroll, which has DisplayItem fill its rows; a tap on a row comes back to
 * OnLanguageClick and moves only the tick. The choice leaves the picker in OnOK, while OnCancel
 * restores the value OnEnable saved.
 */
#include "social/screens/ChatLanguageSelectPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/ui/CanvasControl.h"
#include "social/screens/ChatPanel.h"
#include "startup/model/VersionControlManager.h"
#include "startup/screens/LanguageSelectItem.h"

#include <string>

void ChatLanguageSelectPanel::Start() {
  _NowLanguages = Languages::COMPLEX;
  _BeforeLanguages = Languages::COMPLEX;
}

void ChatLanguageSelectPanel::OnEnable() {
  // Bound once and kept across later openings; the captured Ref lets a late call find the picker
  // gone.
  if (LanguageScroll && !LanguageScroll->fillCell) {
    LanguageScroll->fillCell = [self = engine::Ref<ChatLanguageSelectPanel>(this)](engine::Transform* row, int index) {
      if (self) self->DisplayItem(row, index);
    };
  }
  GameControl* game = GameControl::Existing();
  const ::VersionControlManager* versions = game && game->AccountManager ? game->VersionControlManager() : nullptr;
  _LanguageList = {Languages::COMPLEX};
  // Without a version service no switch can be read, and the list holds COMPLEX alone.
  for (const auto& [language, id] : VersionControlManager::LanguageVersionMap())
    if (versions && versions->IsVersionActive(id)) _LanguageList.push_back(language);
  if (LanguageScroll) {
    LanguageScroll->totalCount = static_cast<int>(_LanguageList.size());
    LanguageScroll->RefillCells(0);
  }
  _BeforeLanguages = _NowLanguages;
}

void ChatLanguageSelectPanel::DisplayItem(engine::Transform* inItem, int inIndex) {
  if (!inItem || inIndex < 0 || inIndex >= static_cast<int>(_LanguageList.size())) return;
  auto* row = inItem->gameObject()->GetComponent<LanguageSelectItem>();
  if (!row) return;
  row->onClick = [self = engine::Ref<ChatLanguageSelectPanel>(this)](Languages language) {
    if (self) self->OnLanguageClick(language);
  };
  row->ChatSetData(_LanguageList[static_cast<std::size_t>(inIndex)], _NowLanguages);
}

void ChatLanguageSelectPanel::OnLanguageClick(Languages inLanguages) {
  _NowLanguages = inLanguages;
  // The rows are filled again because the previously ticked one must lose its mark too.
  if (LanguageScroll) LanguageScroll->RefillCells(0);
}

void ChatLanguageSelectPanel::OnOK() {
  const Languages chosen = _NowLanguages;
  if (CanvasControl* top = CanvasControl::TopCanva())
    top->ShowPanelAsync<ChatPanel>(std::string(ChatPanel::Name), [chosen](ChatPanel* panel) {
      if (!panel) return;
      // Set before the refresh, since the ShownLanguage hook reads this field from the panel.
      panel->_NowLanguage = chosen;
      panel->RefershMsg(true);
    });
  gameObject()->SetActive(false);
}

void ChatLanguageSelectPanel::OnCancel() {
  _NowLanguages = _BeforeLanguages;
  gameObject()->SetActive(false);
}
