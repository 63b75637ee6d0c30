/*
 * Builds and rebuilds a strip of tab buttons from data. SetList moves the current buttons into the
 * cache, then takes one back, or copies the template, for each entry. A click goes through
 * SelectButton::OnClick to the group's ChangeSelect, which moves the selection mark by key, and
 * then to the entry's own action.
 */
#include "foundation/ui/SelectButtonGroup.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"

// The mark's own active flag is the selection state; there is no separate field. A button without
// a mark therefore reads as unselected even after SetIsSelect(true).
bool SelectButton::IsSelect() const {
  const engine::Image* mark = SelectImage.get();
  return mark && mark->gameObject()->activeSelf();
}

void SelectButton::SetIsSelect(bool value) { EngineHelper::SetActivity(SelectImage.get(), value); }

void SelectButton::SetData(const SelectButtonData& inData, std::shared_ptr<engine::Sprite> inBgSprite,
                           std::shared_ptr<engine::Sprite> inSelectSprite,
                           std::function<void(const SelectButtonData&)> inCallback) {
  _Data = inData;
  onChangeAction = std::move(inCallback);
  EngineHelper::SetTextValue(NameText.get(), _Data.Name);
  if (engine::Image* bg = BgImage.get()) bg->sprite = std::move(inBgSprite);
  if (engine::Image* mark = SelectImage.get()) mark->sprite = std::move(inSelectSprite);
  SetIsSelect(false);
  gameObject()->set_name(_Data.Key.empty() ? "0" : _Data.Key);
}

void SelectButton::OnClick() {
  // The callbacks may rebuild the strip and hand this button other data.
  const SelectButtonData data = _Data;
  // The group goes first, so the entry's action already sees the new selection.
  if (onChangeAction) onChangeAction(data);
  if (data.ClickAction) data.ClickAction(data);
}

// Entries whose button no longer exists are dropped on the way. A cached button comes back still
// hidden, and the caller has to parent and show it.
SelectButton* SelectButtonGroup::GetSelectButtonCache() {
  while (!CacheList.empty()) {
    engine::Ref<SelectButton> cached = CacheList.front();
    CacheList.erase(CacheList.begin());
    if (cached) return cached.get();
  }
  return FileSystem::InstantiateObject(SelectButtonPrefab.get());
}

void SelectButtonGroup::SetList(const std::vector<SelectButtonData>& inList) {
  SelectButton* prefab = SelectButtonPrefab.get();
  EngineHelper::SetActivity(prefab, false);
  // The old buttons go into the cache before any are taken out, so a rebuild can reuse them.
  for (const auto& button : ButtonList) {
    if (!button) continue;
    CacheList.push_back(button);
    EngineHelper::SetActivity(button.get(), false);
  }
  ButtonList.clear();
  if (!prefab) return;

  engine::Transform* parent = prefab->transform()->parent();
  // The callback holds a reference and checks it, so a click after the group is gone does nothing.
  const engine::Ref<SelectButtonGroup> self(this);
  const std::size_t n = inList.size();
  for (std::size_t i = 0; i < n; ++i) {
    SelectButton* button = GetSelectButtonCache();
    if (!button) break;
    button->transform()->SetParent(parent, false);
    EngineHelper::SetActivity(button, true);
    // With four entries, 0 takes the start pair, 1 and 2 the centre pair and 3 the end pair. With
    // two entries there is no centre: 1 + 1 < 2 fails, so the second takes the end pair.
    std::shared_ptr<engine::Sprite> bg = StartSprite, mark = StartSelectSprite;
    if (i > 0 && i + 1 < n) {
      bg = CenterSprite;
      mark = CenterSelectSprite;
    } else if (i > 0) {
      bg = EndSprite;
      mark = EndSelectSprite;
    }
    button->SetData(inList[i], bg, mark, [self](const SelectButtonData& data) {
      if (SelectButtonGroup* group = self.get()) group->ChangeSelect(data);
    });
    ButtonList.emplace_back(button);
  }
  // This sets just the mark; the first entry's ClickAction is not run.
  if (!ButtonList.empty() && ButtonList.front()) ButtonList.front()->SetIsSelect(true);
}

void SelectButtonGroup::ChangeSelect(const SelectButtonData& inData) {
  for (const auto& button : ButtonList)
    if (button) button->SetIsSelect(button->Key() == inData.Key);
}
