/*
 * Builds the column of entries by cloning a template per name, and keeps the highlight on the
 * entry clicked last. Each entry gets two listeners, the caller's handler and the bar's own, which
 * leads to OnObjClick. ObjectList is the shared state: Show and ResetObjectList refill it, and
 * OnObjClick walks it.
 */
#include "lobby/main/LeftBar.h"

#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"

#include <algorithm>

void LeftBar::Show(const ShowList& inShowList, std::string_view inDefaultSelectName,
                   const std::vector<std::string>& inHideList) {
  EngineHelper::SetActivity(ObjPrefab.get(), false);
  EngineHelper::SetActivity(HidePrefab.get(), false);
  for (const engine::Ref<SelectObj>& entry : ObjectList) {
    if (!entry) continue;
    EngineHelper::SetActivity(entry->gameObject(), false);
    engine::Destroy(entry->gameObject());
  }
  ObjectList.clear();

  SelectObj* selected = nullptr;
  for (const auto& [name, handler] : inShowList) {
    const bool isHide = std::find(inHideList.begin(), inHideList.end(), name) != inHideList.end();
    SelectObj* entry = InstantiateObj(name, isHide, handler);
    if (!entry) continue;
    const bool isDefault = name == inDefaultSelectName;
    // Set directly because the entry joins ObjectList only after its click below, so OnObjClick
    // cannot reach it yet.
    EngineHelper::SetActivity(entry->Select.get(), isDefault);
    AddSelectHandler(*entry);
    if (isDefault) {
      selected = entry;
      entry->OnClick();
    }
    ObjectList.emplace_back(entry);
  }

  if (!ListParent) return;
  int index = -1;
  for (size_t i = 0; i < ObjectList.size(); ++i)
    if (ObjectList[i].get() == selected) index = static_cast<int>(i);
  // Shifts the column by the selected entry's place among those built: the third entry has index 2
  // and gives 200.
  ListParent->anchoredPosition = {0, static_cast<float>(kEntryHeight * index)};
}

SelectObj* LeftBar::InstantiateObj(const std::string& inName, bool IsHide, Handler inCallback) {
  SelectObj* prefab = IsHide && HidePrefab ? HidePrefab.get() : ObjPrefab.get();
  // ObjPrefab is needed even for the hidden style, since its parent is where the new entry goes.
  if (!prefab || !ObjPrefab) return nullptr;
  SelectObj* entry = FileSystem::InstantiateObject(prefab);
  if (!entry) return nullptr;
  entry->transform()->SetParent(ObjPrefab->transform()->parent(), false);
  entry->gameObject()->set_name(inName);
  EngineHelper::SetTextValue(entry->Name.get(), inName);
  EngineHelper::SetActivity(entry->gameObject(), true);
  if (inCallback) entry->onClick.AddListener(std::move(inCallback));
  entry->transform()->SetAsLastSibling();
  return entry;
}

void LeftBar::ResetObjectList() {
  ObjectList.clear();
  // False leaves out inactive entries, and with them the hidden templates.
  for (SelectObj* entry : gameObject()->GetComponentsInChildren<SelectObj>(false)) {
    AddSelectHandler(*entry);
    ObjectList.emplace_back(entry);
  }
}

void LeftBar::OnObjClick(SelectObj* inObj) {
  for (const engine::Ref<SelectObj>& entry : ObjectList)
    if (entry) EngineHelper::SetActivity(entry->Select.get(), entry.get() == inObj);
}

void LeftBar::AddSelectHandler(SelectObj& inObj) {
  // The bar holds the entry by handle: the entry outlives no bar, but a
  // handler may run from an entry that a later Show has already removed.
  engine::Ref<LeftBar> self(this);
  inObj.onClick.AddListener([self](SelectObj* clicked) {
    if (self) self->OnObjClick(clicked);
  });
}

void LeftBar::Update() {
  if (!Scrollbar) return;
  const float value = Scrollbar->value();
  // The margin of 0.01 absorbs rounding at the ends: 1 hides the up arrow, 0 hides the down arrow,
  // and 0.5 shows both.
  EngineHelper::SetActivity(UpArrow.get(), value < 0.99f);
  EngineHelper::SetActivity(DownArrow.get(), value > 0.01f);
}
