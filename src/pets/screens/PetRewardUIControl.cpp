/*
 * Builds and runs a reward popup: loads its template, puts it under the top canvas, reveals the
 * items one at a time and shows a pet model with them. Control goes from ShowPanel through the
 * asynchronous load to Show, which starts one coroutine for the items and, given a pet id, another
 * for the model. _ShowSpeed links the touch handler to the item waits, and _PetControlObject lets
 * the item info hide and restore the model. The caller's callback runs either as soon as no popup
 * can be shown or later from OnClose.
 */
#include "pets/screens/PetRewardUIControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Selectable.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemInfo_FullScreen.h"
#include "items/screens/inventory/ItemScreens.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyPet3DModelControl.h"
#include "pets/model/PetShowStaticData.h"

#include <algorithm>
#include <memory>
#include <utility>

// _ShowSpeed is taken from ShowSpeed, so a wait zeroed by a touch is not copied. The flags begin
// at their defaults too, and a new template field has to be listed here or copies lose its value.
PetRewardUIControl::PetRewardUIControl(const PetRewardUIControl& other)
    : Behaviour(other),
      Info(other.Info),
      InfoOjbect(other.InfoOjbect),
      ItemParent(other.ItemParent),
      ItemPrefab(other.ItemPrefab),
      OkButton(other.OkButton),
      PetAnchor(other.PetAnchor),
      ShowSpeed(other.ShowSpeed),
      _ShowSpeed(other.ShowSpeed) {}

void PetRewardUIControl::ShowPanel(const std::string& inMessage, std::vector<ItemData> inItemList,
                                   const std::string& inPetID, std::function<void()> inCallback, bool isMergeShow) {
  if (inItemList.empty()) {
    if (inCallback) inCallback();
    return;
  }
  auto pending = std::make_shared<std::vector<ItemData>>(std::move(inItemList));
  FileSystem::Instance().LoadGameObjectAsync(
      std::string(Name),
      [inMessage, pending, inPetID, isMergeShow, callback = std::move(inCallback)](engine::GameObject* asset) mutable {
        CanvasControl* top = CanvasControl::TopCanva();
        const PetRewardUIControl* prefab = asset ? asset->GetComponent<PetRewardUIControl>() : nullptr;
        // Whatever stops the popup, the caller's flow goes on: a forge would
        // otherwise stay locked for good.
        if (!prefab || !top) {
          engine::Log::Errorf("[PetRewardUIControl] the popup {} does not load; nothing shown", Name);
          if (callback) callback();
          return;
        }
        PetRewardUIControl* popup = FileSystem::InstantiateObject(prefab);
        if (!popup) {
          if (callback) callback();
          return;
        }
        engine::GameObject* go = popup->gameObject();
        go->transform()->SetParent(top->transform(), false);
        go->transform()->SetAsLastSibling();
        EngineHelper::SetActivity(go, true);
        engine::Log::Infof("[PetRewardUIControl] shows {} items, pet '{}'", pending->size(), inPetID);
        popup->Show(inMessage, std::move(*pending), inPetID, std::move(callback), isMergeShow);
      });
}

// Looks only at the direct children of the top canvas, so a popup under another canvas does not
// count, nor one that is hidden or already being destroyed.
bool PetRewardUIControl::IsShow() {
  CanvasControl* top = CanvasControl::TopCanva();
  if (!top) return false;
  engine::Transform* canvas = top->transform();
  for (int i = 0; i < canvas->childCount(); ++i) {
    engine::Transform* child = canvas->GetChild(i);
    engine::GameObject* go = child ? child->gameObject() : nullptr;
    if (go && go->activeInHierarchy() && !go->IsDestroying() && go->GetComponent<PetRewardUIControl>()) return true;
  }
  return false;
}

// Can run again on a standing popup: the old model goes, the old icons move to the cache, and the
// new callback takes the place of the earlier one, which is not called.
void PetRewardUIControl::Show(const std::string& inMessage, std::vector<ItemData> inItemList,
                              const std::string& inPetID, std::function<void()> inCallback, bool isMergeShow) {
  if (PetAnchor) EngineHelper::DestroyAllChild(PetAnchor->gameObject());
  CloseCallback = std::move(inCallback);
  _PetControlObject = nullptr;
  if (Info) Info->text = inMessage;
  EngineHelper::SetActivity(InfoOjbect.get(), !inMessage.empty());
  if (isMergeShow) inItemList = ExtraRewardUIControl::MergeItems(inItemList);
  ShowItem(std::move(inItemList));
  ShowPet(inPetID);
}

void PetRewardUIControl::ShowItem(std::vector<ItemData> inItemList) {
  for (const engine::Ref<ItemIconControl>& icon : ItemList) {
    if (!icon) continue;
    EngineHelper::SetActivity(icon->gameObject(), false);
    CacheList.push_back(icon);
  }
  ItemList.clear();
  StartCoroutine(CoShowItem(ExtraRewardUIControl::DisplayOrder(std::move(inItemList))));
}

// Takes icons from the front and drops entries whose icon is gone. Null means the cache is used up
// and the caller makes a new icon.
ItemIconControl* PetRewardUIControl::GetItemByCache() {
  while (!CacheList.empty()) {
    engine::Ref<ItemIconControl> cached = CacheList.front();
    CacheList.erase(CacheList.begin());
    if (cached) return cached.get();
  }
  return nullptr;
}

void PetRewardUIControl::SetOkClickable(bool inClickable) {
  if (!OkButton) return;
  if (auto* button = OkButton->GetComponent<engine::Button>()) button->interactable = inClickable;
}

// Takes the items by value, since the coroutine outlives the call that starts it. Items without a
// static id are skipped and cost no wait.
engine::Task PetRewardUIControl::CoShowItem(std::vector<ItemData> inItems) {
  _Presenting = true;
  _ShowSpeed = ShowSpeed;
  if (!GameControl::IsPauseGame()) SetOkClickable(false);
  engine::Ref<PetRewardUIControl> self = this;
  for (const ItemData& item : inItems) {
    if (item.StaticID().empty()) continue;
    ItemIconControl* icon = GetItemByCache();
    if (!icon) {
      icon = FileSystem::InstantiateObject(ItemPrefab.get());
      if (icon && ItemParent) icon->transform()->SetParent(ItemParent.get(), false);
    }
    if (icon) {
      icon->gameObject()->set_name(item.StaticID());
      EngineHelper::SetActivity(icon->gameObject(), true);
      icon->SetItemData(item);
      icon->SetOnClick([self](ItemIconControl* inIcon) {
        if (self) self->OnClickItemInfo(inIcon);
      });
      ItemList.emplace_back(icon);
      const ItemStaticData* row = item.ItemStaticData();
      const MiscSetting& misc = MiscSetting::Instance();
      // Colour 2 and above gets the gold effect, so 3 does and 0 does not; an item without a row
      // gets the plain one.
      ItemScreens::PlayEffect(row && row->Color >= 2 ? misc.Fx_GetItem_Gold : misc.Fx_GetItem, icon->gameObject());
    }
    // Reads _ShowSpeed afresh for each item, so a touch shortens the following waits but not the
    // one in progress. The last item waits too: three items at 0.3 s unlock OK after 0.9 s.
    if (!GameControl::IsPauseGame()) co_yield engine::WaitForSeconds{_ShowSpeed};
  }
  AssetBundleControl::ResetFont(gameObject());
  SetOkClickable(true);
  _Presenting = false;
}

// Without a pet id the lobby's 3D pet is hidden and nothing is loaded. With one, the sound is
// started before the model loads, so it does not depend on the model arriving.
void PetRewardUIControl::ShowPet(const std::string& inPetID) {
  if (inPetID.empty()) {
    if (Game::LobbyControl* lobby = Game::LobbyControl::Instance())
      if (lobby->LobbyPet3DModelControl) lobby->LobbyPet3DModelControl->HidePet();
    return;
  }
  const PetShowStaticData* row = PetShowStaticData::GetPetStaticData(inPetID);
  if (row && !row->UIShowSound.empty()) SoundControl::Instance()->PlaySound(row->UIShowSound, nullptr, false);
  StartCoroutine(CoLoadPet(inPetID, nullptr));
}

engine::Task PetRewardUIControl::CoLoadPet(std::string inPetID, std::function<void()> inCallback) {
  const PetShowStaticData* row = PetShowStaticData::GetPetStaticData(inPetID);
  if (!row) co_return;
  engine::Ref<engine::GameObject> loaded;
  // The callback writes to a local by reference, which works because the coroutine's frame keeps
  // that local alive across the wait.
  co_yield FileSystem::Instance().CoLoadGameObjectAsync("Pet/" + row->ModelNames_Awake,
                                                        [&loaded](engine::GameObject* go) { loaded = go; });
  if (!loaded)
    co_yield FileSystem::Instance().CoLoadGameObjectAsync(std::string(FallbackPetModel),
                                                          [&loaded](engine::GameObject* go) { loaded = go; });
  if (!loaded) co_return;
  engine::GameObject* model = FileSystem::InstantiateObject(loaded.get());
  if (!model) co_return;
  _PetControlObject = model;
  if (PetAnchor) model->transform()->SetParent(PetAnchor.get(), false);
  if (auto* animator = model->GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Skill");
  if (inCallback) inCallback();
}

void PetRewardUIControl::OnClickItemInfo(ItemIconControl* inIcon) {
  if (!inIcon || !inIcon->ItemData()) return;
  engine::Ref<PetRewardUIControl> self = this;
  ItemInfo_FullScreen::ShowItemInfo(inIcon->ItemData(), [self] {
    if (self) self->OnItemInfoClose();
  });
  EngineHelper::SetActivity(_PetControlObject.get(), false);
}

void PetRewardUIControl::OnItemInfoClose() {
  if (_PetControlObject) EngineHelper::SetActivity(_PetControlObject.get(), true);
}

// Changes only the working value; ShowSpeed keeps the template's setting, and the next CoShowItem
// starts from it.
void PetRewardUIControl::OnPanelClick() { _ShowSpeed = 0; }

// _Closed is set and the callback moved out before it is called, so a callback that closes the
// popup again ends at the first line. The flag is not reset, so each popup closes one time.
void PetRewardUIControl::OnClose() {
  if (_Closed) return;
  _Closed = true;
  if (std::function<void()> callback = std::exchange(CloseCallback, nullptr)) callback();
  EngineHelper::SetActivity(gameObject(), false);
  engine::Destroy(gameObject());
}
