/*
 * Opens offer pop-ups for a list of store IDs and fills each with its group's texts, background
 * and offer cells. ShowPanel and ShowLimitPanel both end in Open, which sorts the matching offers
 * by group and makes one pop-up per group from a shared template, loaded on first use. CreatePopup
 * puts the new object on the top canvas and calls SetData, which starts the background load and
 * refills the list; the list then calls DisplayItem for its cells.
 */
#include "store/screens/CustomStoreADUIControl.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "quests/screens/TeachingUIPanel.h"
#include "startup/AccountManager.h"
#include "startup/model/VersionControlManager.h"
#include "store/CustomStoreLines.h"
#include "store/CustomStoreManager.h"
#include "store/model/NetCustomStore.h"
#include "store/screens/CustomStoreProductObject.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// One pop-up's offers: a store group, or the blank group of offers whose
// group is unknown.
struct PopupGroup {
  const CustomStoreGroup* group = nullptr;
  std::vector<CustomStoreProduct> products;
};

// The object is already active and under the canvas when SetData starts its coroutine and fills
// the list.
void CreatePopup(engine::GameObject* inTemplate, const CustomStoreGroup& inGroup,
                 const std::vector<CustomStoreProduct>& inProducts) {
  CanvasControl* canvas = CanvasControl::TopCanva();
  engine::GameObject* made = FileSystem::InstantiateObject(inTemplate);
  if (!made || !canvas) return;
  CustomStoreADUIControl* popup = made->GetComponent<CustomStoreADUIControl>();
  if (!popup) {
    engine::Log::Errorf("[CustomStoreADUIControl] {} has no pop-up component", CustomStoreADUIControl::Name);
    engine::Destroy(made);
    return;
  }
  made->SetActive(true);
  made->transform()->SetParent(canvas->transform(), false);
  made->transform()->SetAsLastSibling();
  popup->SetData(inGroup, inProducts);
  std::string ids;
  // Builds a quoted list for the log: offers a and b give 'a', 'b'.
  for (const CustomStoreProduct& product : inProducts) ids += (ids.empty() ? "'" : ", '") + product.StoreID() + "'";
  engine::Log::Infof("[CustomStoreADUIControl] offer pop-up '{}' shows {}",
                     popup->GroupName ? popup->GroupName->text : std::string(), ids);
}

// Any missing link in this chain counts as switched off.
bool SwitchedOn() {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager && game->AccountManager->VersionControlManager &&
         game->AccountManager->VersionControlManager->IsVersionActive(VersionControlManager::CustomStore);
}

}  // namespace

void CustomStoreADUIControl::ShowPanel(const std::vector<std::string>& inStoreIDs) {
  if (TeachingUIPanel* teaching = TeachingUIPanel::Instance(); teaching && teaching->gameObject()->activeSelf())
    return;
  if (inStoreIDs.empty()) return;
  if (!SwitchedOn()) return;
  Open(inStoreIDs, true);
}

void CustomStoreADUIControl::ShowLimitPanel(const std::vector<std::string>& inStoreIDs) {
  if (inStoreIDs.empty()) return;
  Open(inStoreIDs, false);
}

void CustomStoreADUIControl::Open(const std::vector<std::string>& inStoreIDs, bool inReport) {
  CustomStoreManager* manager = CustomStoreLines::Manager();
  const NetCustomStore* store = manager ? manager->NetCustomStore.get() : nullptr;
  if (!store || !store->CustomStoreData) return;
  const CustomStoreData& data = *store->CustomStoreData;

  // Groups and their offers follow the order of StoreList, not that of the given IDs. With a and c
  // in group G1 and b in G2, listed as a, b, c, the IDs c, b, a open G1 with a and c, then G2 with
  // b. IDs that are not in StoreList are skipped.
  std::vector<PopupGroup> groups;
  for (const CustomStoreProduct& product : data.StoreList) {
    if (std::find(inStoreIDs.begin(), inStoreIDs.end(), product.StoreID()) == inStoreIDs.end()) continue;
    const CustomStoreGroup* group = data.GetGroup(product.GroupID);
    // Groups are compared by pointer, so all offers whose group is not found share the null entry
    // and one pop-up.
    auto it = std::find_if(groups.begin(), groups.end(), [group](const PopupGroup& g) { return g.group == group; });
    if (it == groups.end()) it = groups.insert(groups.end(), PopupGroup{group, {}});
    it->products.push_back(product);
  }

  for (const PopupGroup& entry : groups) {
    // Copies: the cache may be replaced before a pending load finishes.
    const CustomStoreGroup group = entry.group ? *entry.group : CustomStoreGroup{};
    // The template is stored only when a load finishes, so until then each group starts a load of
    // its own.
    if (engine::GameObject* cached = _CustomStoreADUIControlPrefab.get()) {
      CreatePopup(cached, group, entry.products);
    } else {
      FileSystem::Instance().LoadGameObjectAsync(
          std::string(Name), [group, products = entry.products](engine::GameObject* inTemplate) {
            if (!inTemplate) return;
            _CustomStoreADUIControlPrefab = inTemplate;
            CreatePopup(inTemplate, group, products);
          });
    }
    // The report goes out per offer as soon as its pop-up is requested, without waiting for a
    // template that is still loading.
    if (inReport)
      for (const CustomStoreProduct& product : entry.products) manager->ShowProductAD(product.StoreID(), [] {});
  }
}

void CustomStoreADUIControl::SetData(const CustomStoreGroup& inGroup, const std::vector<CustomStoreProduct>& inProducts) {
  engine::RecyclingScrollList* list = LoopScrollRect.get();
  // The handler is set once and must be in place before RefillCells below. It holds a Ref and
  // tests it, because the list may call back later.
  if (list && !list->fillCell)
    list->fillCell = [self = engine::Ref<CustomStoreADUIControl>(this)](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayItem(inCell, inIndex);
    };
  // DisplayItem reads this copy, so it has to be stored before the list is refilled.
  _ProductList = inProducts;
  const Languages language = GameControl::GetNowLanguage();
  EngineHelper::SetTextValue(GroupName.get(), inGroup.GetName(language));
  EngineHelper::SetTextValue(GroupSlogan.get(), inGroup.GetInfo(language));
  StartCoroutine(LoadImage(inGroup));
  if (list) {
    list->totalCount = static_cast<int>(_ProductList.size());
    list->RefillCells(0);
  }
  AssetBundleControl::ResetFont(gameObject());
}

void CustomStoreADUIControl::DisplayItem(engine::Transform* inCell, int inIndex) {
  CustomStoreProductObject* cell = inCell ? inCell->gameObject()->GetComponent<CustomStoreProductObject>() : nullptr;
  if (!cell || inIndex < 0 || inIndex >= static_cast<int>(_ProductList.size())) return;
  CustomStoreProduct& product = _ProductList[static_cast<size_t>(inIndex)];
  // The stored copy may be older than the store's present data, so its gift and record are linked
  // again each time a cell is drawn, or cleared when there is no store. Both are written back into
  // _ProductList through the reference.
  if (const NetCustomStore* store = CustomStoreLines::Store()) {
    store->Link(product);
  } else {
    product.GiftData = nullptr;
    product.Record = nullptr;
  }
  cell->SetProduct(product);
}

// Takes the group by value, because the coroutine goes on after the caller's reference has ended.
// The background stays hidden until a texture is there. Inline image data wins over the path: if
// it is present but does not decode, the path is not tried and the background remains hidden.
engine::Task CustomStoreADUIControl::LoadImage(CustomStoreGroup inGroup) {
  EngineHelper::SetActivity(BG.get(), false);
  if (!inGroup.BGBase64.empty()) {
    if (engine::RawImage* image = BG.get()) {
      image->texture = EngineHelper::Base64ToTexture(inGroup.BGBase64);
      EngineHelper::SetActivity(image, image->texture != nullptr);
    }
    co_return;
  }
  if (inGroup.BG.empty()) co_return;
  std::shared_ptr<engine::Texture2D> loaded;
  // The resource loader keeps the path below the content root.
  co_yield FileSystem::Instance().CoLoadTexture2DAsync(inGroup.BG, [&loaded](auto inTexture) { loaded = inTexture; });
  // BG is read again here rather than kept across the wait, since the image may be gone by then. A
  // failed load leaves it hidden.
  if (engine::RawImage* image = BG.get(); image && loaded) {
    image->texture = loaded;
    EngineHelper::SetActivity(image, true);
  }
}

void CustomStoreADUIControl::OnClose() {
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
}
