/*
 * Lists the switched-on languages and holds the player's pick in _NowLanguages until OK applies
 * it. OnEnable reads the current language, rebuilds _LanguageList and refills the scroll list,
 * which calls DisplayItem for its cells. A click on a row comes back through OnLanguageClick, and
 * the refill there moves the tick.
 */
#include "startup/screens/LanguageSelectPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "startup/model/VersionControlManager.h"
#include "startup/screens/LanguageSelectItem.h"
#include "startup/screens/LoginScreens.h"
#include "startup/screens/LoginUIControl.h"

void LanguageSelectPanel::ShowSettingPanel() {
  UIPanel::ShowPanel([](LanguageSelectPanel* panel) {
    if (!panel) engine::Log::Error("[LanguageSelectPanel] cannot be shown");
  });
}

void LanguageSelectPanel::OnEnable() {
  _NowLanguages = GameControl::GetNowLanguage();
  engine::RecyclingScrollList* list = ScrollList.get();
  // Set once and kept for later openings; the handler tests its Ref to the panel before using it.
  if (list && !list->fillCell) {
    engine::Ref<LanguageSelectPanel> self(this);
    list->fillCell = [self](engine::Transform* cell, int index) {
      auto* item = cell->gameObject()->GetComponent<LanguageSelectItem>();
      if (self && item) self->DisplayItem(*item, index);
    };
  }
  // Rebuilt at each enabling, or a second opening would list the languages twice. Without a
  // VersionControlManager it stays empty.
  _LanguageList.clear();
  const VersionControlManager* switches = VersionControlManager::Current();
  for (const auto& [language, versionID] : VersionControlManager::LanguageVersionMap())
    if (switches && switches->IsVersionActive(versionID)) _LanguageList.push_back(language);
  if (list) {
    list->totalCount = static_cast<int>(_LanguageList.size());
    list->RefillCells(0);
  }
}

void LanguageSelectPanel::DisplayItem(LanguageSelectItem& inItem, int inIndex) {
  // With two languages, 0 and 1 pass; for other indices the cell keeps its old content.
  if (inIndex < 0 || inIndex >= static_cast<int>(_LanguageList.size())) return;
  engine::Ref<LanguageSelectPanel> self(this);
  inItem.onClick = [self](Languages inLanguages) {
    if (self) self->OnLanguageClick(inLanguages);
  };
  inItem.SetData(_LanguageList[static_cast<std::size_t>(inIndex)], _NowLanguages);
}

void LanguageSelectPanel::OnLanguageClick(Languages inLanguages) {
  _NowLanguages = inLanguages;
  if (ScrollList) ScrollList->RefillCells(0);
}

void LanguageSelectPanel::OnOK() {
  GameControl* game = GameControl::Instance();
  // On the application object, so the texts go on loading across the scene
  // change below.
  game->StartCoroutine(game->ChangeLanguage(_NowLanguages));
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
  // Set before BackToLogin, so that whatever this call starts already sees it.
  LoginUIControl::IsReEnter = true;
  LoginScreens::BackToLogin();
}

void LanguageSelectPanel::OnCancel() {
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
}

std::vector<LanguageSelectItem*> LanguageSelectPanel::ShownRows() const {
  std::vector<LanguageSelectItem*> shown;
  if (const engine::RecyclingScrollList* list = ScrollList.get())
    for (engine::Transform* cell : list->ShownCells())
      if (auto* item = cell->gameObject()->GetComponent<LanguageSelectItem>()) shown.push_back(item);
  return shown;
}
