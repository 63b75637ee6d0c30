/*
 * Holds copies of the items the view was given and runs the close callback from OnDisable, which
 * OnClose reaches by deactivating the object.
 */
#include "items/runes/RuneInfoUI.h"

#include "foundation/core/EngineHelper.h"

void RuneInfoUI::SetData(const ItemData& inItem, std::string_view inHeroGenre, RuneUIPanel::eOperationMode inMode,
                         const ItemData* inCompare) {
  ShownItem = inItem;
  HeroGenre = std::string(inHeroGenre);
  Mode = inMode;
  // The compared item is copied, so the caller's pointer need not outlive the call; null drops an
  // earlier comparison.
  CompareItem = inCompare ? std::optional<ItemData>(*inCompare) : std::nullopt;
}

void RuneInfoUI::HideAllButton() {
  EngineHelper::SetActivity(Button_Insert.get(), false);
  EngineHelper::SetActivity(Button_Upgrade.get(), false);
  EngineHelper::SetActivity(Button_Remove.get(), false);
  EngineHelper::SetActivity(Button_Decompose.get(), false);
}

void RuneInfoUI::SetTotalCount(int inCount) {
  if (engine::Text* label = TotalCount.get()) label->text = std::to_string(inCount);
}

void RuneInfoUI::OnClose() { gameObject()->SetActive(false); }

void RuneInfoUI::OnDisable() {
  // The callback is moved out and cleared before it runs, so it can't run twice and may set a new
  // onCancel itself.
  std::function<void()> cancel = std::move(onCancel);
  onCancel = nullptr;
  if (cancel) cancel();
}
