/*
 * Draws one item on an icon and turns presses on it into clicks. SetItemData copies the item and
 * calls Redraw, which resets the press and picture flags and requests sprites; the item, rune and
 * frame answers are compared with ShownRow before use, as the icon may have moved on. A reward
 * entry goes through the same redraw and then lays its own picture, name and count over it.
 * Pointer events set flags and times, and Update turns a held press into repeated clicks in
 * Mode_Trigger. Drawing an item that has a row also restores the default click, so a screen's own
 * handler must be set after the item.
 */
#include "items/screens/inventory/ItemIconControl.h"

#include "app/MiscSetting.h"
#include "battle/model/SkillStaticData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterStaticData.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RewardItem.h"
#include "items/model/RuneBasicStaticData.h"
#include "items/screens/inventory/ItemControl.h"
#include "items/screens/inventory/ItemScreens.h"
#include "pets/model/PetStaticData.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"

#include <array>
#include <chrono>
#include <utility>

namespace {

using ItemType = ItemStaticData::ItemType;
using Element = AttributeStaticData::Element;

void LoadSprite(const std::string& inPath, std::function<void(std::shared_ptr<engine::Sprite>)> inCallback) {
  FileSystem::Instance().LoadSpriteAsync(inPath, std::move(inCallback));
}

// Sets the sprite when one arrives and the image is still there.
std::function<void(std::shared_ptr<engine::Sprite>)> IntoImage(engine::Image* inImage) {
  return [image = engine::Ref<engine::Image>(inImage)](std::shared_ptr<engine::Sprite> sprite) {
    if (image && sprite) image->sprite = std::move(sprite);
  };
}

// The rune picture of a rune row, or "".
std::string RunePicturePath(const ItemStaticData& inRow) {
  // The item row's Value is the key of its rune row.
  const RuneBasicStaticData* rune = RuneBasicStaticData::GetStaticData(inRow.Value);
  return rune ? std::string(ItemStaticData::IconPath) + rune->Icon : std::string();
}

DateTime::Ticks SecondsToTicks(float inSeconds) {
  // Rounds to the nearest tick instead of cutting off: 0.02f is stored as slightly less than 0.02,
  // so truncation could come out a tick short.
  return std::chrono::round<DateTime::Ticks>(std::chrono::duration<double>(inSeconds));
}

}  // namespace

void ItemIconControl::GetItemIcon(const ::ItemStaticData* inRow, SpriteCallback inCallback) {
  if (!inRow || !inRow->IconFullName()) {
    // A miss is answered within the call itself, so callers must have their state ready before
    // asking.
    if (inCallback) inCallback(nullptr);
    return;
  }
  LoadSprite(*inRow->IconFullName(), std::move(inCallback));
}

void ItemIconControl::GetItemIcon(const ::ItemStaticData* inRow, engine::Image* inImage) {
  if (!inRow || !inImage) return;
  GetItemIcon(inRow, IntoImage(inImage));
}

void ItemIconControl::GetItemIconSprite(const ::ItemStaticData* inRow, RowSpriteCallback inCallback) {
  // The row pointer travels with the request and serves as its identity: Redraw compares it with
  // the row shown when the answer comes.
  GetItemIcon(inRow, [inRow, callback = std::move(inCallback)](std::shared_ptr<engine::Sprite> sprite) {
    if (callback) callback(inRow, std::move(sprite));
  });
}

void ItemIconControl::GetIconSrpite(const std::string& inPath, engine::Image* inImage, IconAsyncControl* inAsync) {
  if (!inImage || inPath.empty()) return;
  if (!inAsync) {
    LoadSprite(inPath, IntoImage(inImage));
    return;
  }
  const engine::Image* key = inImage;
  // Recorded before the load starts, because a cached sprite can be answered inside LoadSprite and
  // would otherwise be checked against the previous path.
  inAsync->NowAsyncImageMap[key] = inPath;
  // The async record belongs to the screen that owns the image; the image
  // is checked first, so the record is only read while its screen lives.
  LoadSprite(inPath, [image = engine::Ref<engine::Image>(inImage), key, inAsync,
                      inPath](std::shared_ptr<engine::Sprite> sprite) {
    if (!sprite || !image) return;
    auto waiting = inAsync->NowAsyncImageMap.find(key);
    // If the image asks for A and then B, the map holds B, so a late A fails this comparison and B
    // stays. The entry is left in place after a success.
    if (waiting == inAsync->NowAsyncImageMap.end() || waiting->second != inPath) return;
    image->sprite = std::move(sprite);
  });
}

std::string ItemIconControl::GetIconBackgroundPath(int32_t inColor) {
  if (inColor < 0 || inColor > 5) return {};
  return "Icon/Item/UI00_IconBox_01BG_0" + std::to_string(inColor + 1);
}

void ItemIconControl::GetIconBackgroundSprites(int32_t inColor, SpriteCallback inCallback) {
  // A colour outside 0 to 5 asks for an empty path and is answered with no sprite.
  LoadSprite(GetIconBackgroundPath(inColor), std::move(inCallback));
}

void ItemIconControl::GetIconBackgroundSprites(int32_t inColor, engine::Image* inImage) {
  if (!inImage) return;
  GetIconBackgroundSprites(inColor, IntoImage(inImage));
}

std::string ItemIconControl::GetIconElementSprites(Element inElement) {
  switch (inElement) {
    case Element::Physical: return "Icon/Item/ability/UI00_Icon_attr_80";
    case Element::Light: return "Icon/Item/ability/UI00_Icon_attr_50";
    case Element::Dark: return "Icon/Item/ability/UI00_Icon_attr_60";
    case Element::Fire: return "Icon/Item/ability/UI00_Icon_attr_10";
    case Element::Water: return "Icon/Item/ability/UI00_Icon_attr_20";
    case Element::Wind: return "Icon/Item/ability/UI00_Icon_attr_30";
    case Element::Thunder: return "Icon/Item/ability/UI00_Icon_attr_40";
    case Element::All: return "Icon/Item/ability/UI00_Icon_attr_70";
    default: return {};
  }
}

void ItemIconControl::GetIconElementSprites(Element inElement, engine::Image* inImage, IconAsyncControl* inAsync) {
  if (!inImage) return;
  GetIconSrpite(GetIconElementSprites(inElement), inImage, inAsync);
}

void ItemIconControl::GetIconElementSprites(
    Element inElement, std::function<void(Element, std::shared_ptr<engine::Sprite>)> inCallback) {
  // The element is handed back with the sprite, so one callback can serve requests for several
  // elements.
  LoadSprite(GetIconElementSprites(inElement),
             [inElement, callback = std::move(inCallback)](std::shared_ptr<engine::Sprite> sprite) {
               if (callback) callback(inElement, std::move(sprite));
             });
}

std::string ItemIconControl::GetEmptyIconPath(EmptyItemType inType) {
  switch (inType) {
    case EmptyItemType::Weapon: return "Icon/Icon_Menu/UI21_Equip_T01";
    case EmptyItemType::Clothes: return "Icon/Icon_Menu/UI21_Equip_T02";
    case EmptyItemType::Jewelry_1: return "Icon/Icon_Menu/UI21_Equip_T03";
    case EmptyItemType::Jewelry_2: return "Icon/Icon_Menu/UI21_Equip_T04";
    case EmptyItemType::Pet: return "Icon/Icon_Menu/UI21_Equip_T05";
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  return {};
}

void ItemIconControl::GetEmptyIconSprites(EmptyItemType inType, SpriteCallback inCallback) {
  LoadSprite(GetEmptyIconPath(inType), std::move(inCallback));
}

void ItemIconControl::GetEmptyIconSprites(EmptyItemType inType, engine::Image* inImage) {
  if (!inImage) return;
  GetEmptyIconSprites(inType, IntoImage(inImage));
}

// The returned pointer doubles as the identity that late sprite answers are checked against. Two
// items of the same row share it, so an answer asked for by the first is also accepted for the
// second, which has the same row picture. Null means either no item or an item without a row.
const ItemStaticData* ItemIconControl::ShownRow() const {
  return _ItemData ? _ItemData->ItemStaticData() : nullptr;
}

// The copy is made before the redraw because everything Redraw calls reads _ItemData, not the
// argument.
void ItemIconControl::SetItemData(const ::ItemData* inItemData) {
  if (inItemData)
    _ItemData = *inItemData;
  else
    _ItemData.reset();
  Redraw();
}

void ItemIconControl::Redraw() {
  // Giving the icon an item ends a held press. In Mode_Trigger, a click handler that does so stops
  // the repeat until the pointer goes down again.
  _IsPointerDown_Icon = false;
  _IsPointerDown_CutBack = false;
  // With the path cleared, a picture still on its way for an earlier reward entry no longer
  // matches and is dropped.
  _OwnPicturePath.clear();
  _OwnPictureShown = false;
  EngineHelper::SetActivity(Select.get(), false);
  EngineHelper::SetActivity(NameObject.get(), false);
  EngineHelper::SetActivity(Remind.get(), false);
  EngineHelper::SetActivity(Remind_Card.get(), false);

  const ::ItemStaticData* row = ShownRow();
  if (!row) {
    EngineHelper::SetActivity(Icon.get(), false);
    EngineHelper::SetActivity(RuneIcon.get(), false);
    EngineHelper::SetActivity(ColorFrame.get(), false);
    EngineHelper::SetActivity(CountObject.get(), false);
    EngineHelper::SetActivity(Compare.get(), false);
    // Only the button is switched off; _OnClick keeps its handler. The next item with a row
    // enables the button again through SetOnClick.
    if (engine::Button* button = Button.get()) button->set_enabled(false);
    return;
  }
  // A row was found, so _ItemData is known to hold a value from here on, also in the Show helpers
  // called below.
  const ::ItemData& item = *_ItemData;

  EngineHelper::SetActivity(NewImage.get(), item.IsNew);
  EngineHelper::SetActivity(FragmentIcon.get(), row->IsFragmentItem());
  EngineHelper::SetActivity(LockObject.get(), item.IsLock);

  // Hidden before the sprites are requested: a cached picture is answered inside the request and
  // switches these on, so hiding them afterwards would blank the icon.
  EngineHelper::SetActivity(Icon.get(), false);
  EngineHelper::SetActivity(RuneIcon.get(), false);
  EngineHelper::SetActivity(ColorFrame.get(), false);
  // The callbacks hold a Ref and test it, since the icon may be destroyed before its sprites
  // arrive.
  const engine::Ref<ItemIconControl> self(this);
  if (row->ICON && !row->ICON->empty()) {
    GetItemIconSprite(row, [self](const ::ItemStaticData* answered, std::shared_ptr<engine::Sprite> sprite) {
      // Only the picture of the item shown now: a late answer for an item
      // this icon showed before is dropped, and so is one that comes after
      // a reward entry's own picture.
      if (!self || !self->Icon || !sprite || answered != self->ShownRow() || self->_OwnPictureShown) return;
      self->Icon->sprite = std::move(sprite);
      EngineHelper::SetActivity(self->Icon.get(), true);
      EngineHelper::SetActivity(self->ColorFrame.get(), true);
    });
  }

  if (row->IsRune()) {
    const std::string runePath = RunePicturePath(*row);
    if (!runePath.empty()) {
      LoadSprite(runePath, [self, row](std::shared_ptr<engine::Sprite> sprite) {
        // Like the item picture, a rune picture belongs to the item it was
        // asked for.
        if (!self || !self->RuneIcon || !sprite || row != self->ShownRow()) return;
        self->RuneIcon->sprite = std::move(sprite);
        EngineHelper::SetActivity(self->RuneIcon.get(), true);
      });
    }
  }

  // This only ever switches the mark on, so it adds two kinds to those found by IsFragmentItem
  // above and leaves the rest as set there.
  if (row->IsUniversalRoleFragmentItem() || row->IsEquipFragment()) EngineHelper::SetActivity(FragmentIcon.get(), true);

  // Only the sprite is set here. The frame becomes visible together with the item's picture, so it
  // does not stand around an empty icon.
  GetIconBackgroundSprites(row->Color, [self, row](std::shared_ptr<engine::Sprite> sprite) {
    // The frame is the colour of the item shown now, as the picture is.
    if (!self || !self->ColorFrame || !sprite || row != self->ShownRow()) return;
    self->ColorFrame->sprite = std::move(sprite);
  });

  if (engine::Text* count = Count.get()) {
    count->text = item.Count < 2 ? std::string() : std::to_string(item.Count);
    // A limit of 0 counts as stacking. Five of an item with limit 1 get the text "5", but the
    // counter stays hidden unless IsAlwaysShowCount or IsDKP applies. A single item has an empty
    // text and so hides the counter in every case.
    const bool stacks = row->STACK_LIMIT == 0 || row->STACK_LIMIT > 1;
    const bool kindShowsCount = IsAlwaysShowCount || row->IsDKP() || stacks;
    EngineHelper::SetActivity(CountObject.get(), !count->text.empty() && kindShowsCount);
  }

  EngineHelper::SetActivity(Compare.get(), false);

  ShowElement(*row);
  EngineHelper::SetActivity(ElementImage.get(), false);

  // The flash runs for colours 3 and up.
  if (engine::Animator* flash = FlashAnimator.get()) EngineHelper::SetActivity(flash->gameObject(), row->Color > 2);

  ShowStars(*row);

  EngineHelper::SetActivity(Equiping.get(), !item.EquipRoleID.empty());

  bool exclusive = false;
  if (row->IsEquipType()) {
    // An item with its own equipment data is judged by that data's class row; one without is
    // looked up by its static id.
    const EquipClassStaticData* classRow =
        item.EquipData ? item.EquipData->EquipClassStaticData() : EquipClassStaticData::GetStaticData(item.StaticID());
    exclusive = classRow && !classRow->ExclusiveRole.empty();
  }
  EngineHelper::SetActivity(Exclusive.get(), exclusive);

  ShowHoles(*row);
  ShowLevel();
  // Replaces whatever handler was set before and enables the button, which a redraw without a row
  // may have switched off.
  SetOnClick(&ItemIconControl::OnShowItemInfo);
}

void ItemIconControl::ShowElement(const ::ItemStaticData& inRow) {
  engine::Image* image = ElementImage.get();
  if (inRow.IsSkillType()) {
    const SkillStaticData* skill = _ItemData->GetSkillStaticData();
    // A skill item without a skill row is logged and leaves the element image as it was; the rest
    // of the redraw goes on.
    if (!skill) {
      engine::Log::Error(inRow.ItemName() + "_" + inRow.ID + " 被標記成技能卻找不到技能資料請檢察");
      return;
    }
    if (!image) return;
    // A skill's element picture goes in as it comes, even empty.
    LoadSprite(GetIconElementSprites(skill->Type()),
               [target = engine::Ref<engine::Image>(image)](std::shared_ptr<engine::Sprite> sprite) {
                 if (target) target->sprite = std::move(sprite);
               });
    return;
  }
  // An element without a path requests nothing here, so the image keeps its sprite, whereas the
  // skill branch above would empty it.
  GetIconElementSprites(_ItemData->AttributeData().AttributeStaticData().GetElement(), image, nullptr);
}

// Returns the strip kept in ioStrip, or clears the anchor and builds one from the prefab. The
// result is null when the anchor is missing, the copy fails or the copy has no such component, so
// callers must test it. After a failure ioStrip stays null and the next call tries again.
template <class Strip>
Strip* ItemIconControl::EnsureStrip(engine::Ref<Strip>& ioStrip, const engine::Ref<engine::GameObject>& inAnchor,
                                    const engine::Ref<engine::GameObject>& inPrefab) {
  if (ioStrip) return ioStrip.get();
  engine::GameObject* anchor = inAnchor.get();
  if (!anchor) return nullptr;
  EngineHelper::DestroyAllChild(anchor);
  engine::GameObject* copy = FileSystem::InstantiateObject(inPrefab.get());
  if (!copy) return nullptr;
  copy->transform()->SetParent(anchor->transform(), false);
  EngineHelper::SetActivity(copy, true);
  ioStrip = copy->GetComponent<Strip>();
  return ioStrip.get();
}

void ItemIconControl::ShowStars(const ::ItemStaticData& inRow) {
  if (inRow.StarLimit > 0) {
    ::IconStarControl* stars = EnsureStrip(IconStarControl, IconStarAnchor, IconStarControlPrefab);
    if (!stars) return;
    stars->SetData(inRow.StarCount, inRow.StarLimit);
    // A pet of its own has its own stars, which replace the row's figures set just before.
    if (_ItemData->PetData) stars->SetData(_ItemData->NowStar(), _ItemData->MaxStar());
  } else if (::IconStarControl* stars = IconStarControl.get()) {
    // The strip built for an earlier item is emptied and kept, so a recycled icon shows no old
    // stars and need not build it again. If none was built, nothing happens.
    stars->SetData(0, 0);
  }
}

void ItemIconControl::ShowHoles(const ::ItemStaticData& inRow) {
  const ::AccountData* account = ItemScreens::Account();
  // Without an account the gem system counts as inactive and no holes are shown.
  const bool gemSystem = account && VersionControlManager::IsVersionActive(account->VersionControlInfo,
                                                                           VersionControlManager::GemSystem);
  if (inRow.IsEquipType() && _ItemData->EquipData && gemSystem) {
    if (::IconHoleControl* holes = EnsureStrip(IconHoleControl, HoleAnchor, IconHoleControlPrefab))
      holes->SetData(&_ItemData->EquipData->GemItemIDList);
  } else if (::IconHoleControl* holes = IconHoleControl.get()) {
    // Empties a strip left from an earlier item, as ShowStars does with its own.
    holes->SetData(nullptr);
  }
}

void ItemIconControl::SetRewardItemIcon(const RewardItem& inRewardItem) {
  const ::ItemStaticData* row = inRewardItem.ItemStaticData();
  if (!row) return;
  // Must come first: the redraw clears the own-picture path and writes the count, both of which
  // are set anew below.
  SetItemData(::ItemData(row));
  // The entry's own picture takes the place of the item's, whichever of the
  // two arrives first, and shows as the item's would; while it cannot be
  // had the item's picture stands.
  if (!inRewardItem.Icon.empty() && Icon) {
    const std::string path = inRewardItem.IconFullName();
    // Stored before the request, because a cached picture is answered inside LoadSprite and has to
    // find its path here.
    _OwnPicturePath = path;
    LoadSprite(path, [self = engine::Ref<ItemIconControl>(this), path](std::shared_ptr<engine::Sprite> sprite) {
      if (!self || !self->Icon || !sprite || self->_OwnPicturePath != path) return;
      self->Icon->sprite = std::move(sprite);
      // From now on a late item picture is dropped in Redraw's callback and cannot cover this one.
      self->_OwnPictureShown = true;
      EngineHelper::SetActivity(self->Icon.get(), true);
      EngineHelper::SetActivity(self->ColorFrame.get(), true);
    });
  }
  // Only the text is filled in; the redraw has just hidden NameObject, and it stays hidden here.
  if (engine::Text* name = Name.get()) name->text = row->ItemName();
  if (engine::Text* count = Count.get()) {
    // The stack limit plays no part here, unlike in Redraw: an entry of 3 shows "3" even for an
    // item that does not stack, and an entry of 1 hides the counter.
    count->text = row->IsTreasureBox() ? std::string() : std::to_string(inRewardItem.Count);
    EngineHelper::SetActivity(CountObject.get(), count->text != "1");
  }
}

void ItemIconControl::ShowLevel() {
  engine::GameObject* badge = LevelObject.get();
  if (!badge) return;
  const ::ItemStaticData* row = ShownRow();
  // An empty optional means the item has no level at all and hides the badge, while a level of 0
  // is still shown as "0".
  std::optional<int32_t> level;
  if (row) {
    const ::ItemData& item = *_ItemData;
    if (row->IsRune() && item.RuneData)
      level = item.RuneData->Level;
    else if (row->IsEquipType() && item.EquipData)
      level = item.EquipData->Level;
    else if (row->IsPetType() && item.PetData)
      level = item.PetData->FeelLevel;
  }
  EngineHelper::SetActivity(badge, level.has_value());
  if (level)
    if (engine::Text* text = ItemLvText.get()) text->text = std::to_string(*level);
}

void ItemIconControl::RefreshCount() {
  // Only the text changes, not the counter's visibility, and a count of 1 is written as "1" where
  // Redraw would leave the text empty.
  if (engine::Text* count = Count.get(); count && _ItemData) count->text = std::to_string(_ItemData->Count);
}

void ItemIconControl::ShowHideItemCount(bool inShow) { EngineHelper::SetActivity(CountObject.get(), inShow); }

void ItemIconControl::OnLockStageChange() {
  EngineHelper::SetActivity(LockObject.get(), _ItemData && _ItemData->IsLock);
}

// The state lives in the Disable object's active flag alone, so an icon without that object
// reports false even after SetIsDisable(true).
bool ItemIconControl::IsDisable() const { return Disable && Disable->activeSelf(); }

void ItemIconControl::SetIsDisable(bool inDisable) { EngineHelper::SetActivity(Disable.get(), inDisable); }

void ItemIconControl::SetShowBg(bool inShow) {
  for (const auto& piece : BgList) EngineHelper::SetActivity(piece.get(), inShow);
}

void ItemIconControl::SetOnClick(Handler inHandler) {
  _OnClick = std::move(inHandler);
  if (engine::Button* button = Button.get()) button->set_enabled(static_cast<bool>(_OnClick));
}

void ItemIconControl::SetEmptyType(EmptyItemType inType) {
  NowEmptyItemType = inType;
  if (engine::Image* icon = Icon.get()) {
    GetEmptyIconSprites(inType, [target = engine::Ref<engine::Image>(icon)](std::shared_ptr<engine::Sprite> sprite) {
      if (target) target->sprite = std::move(sprite);
    });
  }
  EngineHelper::SetActivity(ColorFrame.get(), false);
  EngineHelper::SetActivity(Remind.get(), false);
  EngineHelper::SetActivity(Remind_Card.get(), false);
}

void ItemIconControl::SetMode(Mode inMode) {
  engine::Button* cutBack = CutBackButton.get();
  if (!cutBack) return;
  _NowMode = inMode;
  if (inMode != Mode::Mode_Trigger) {
    EngineHelper::SetActivity(cutBack, false);
    return;
  }
  EngineHelper::SetActivity(cutBack, true);
  _CutBackEventTrigger = cutBack->gameObject()->GetComponent<engine::EventTrigger>();
  // A trigger already on the button is taken as wired by an earlier call. Adding the handlers
  // again on each change of mode would run them more than once per press.
  if (_CutBackEventTrigger) return;
  engine::EventTrigger* trigger = cutBack->gameObject()->AddComponent<engine::EventTrigger>();
  _CutBackEventTrigger = trigger;
  const engine::Ref<ItemIconControl> self(this);
  EngineHelper::AddEventTrigger(
      trigger, [self](engine::PointerEventData&) { if (self) self->OnPointerDown_CutBack(); },
      engine::EventTriggerType::PointerDown, true);
  EngineHelper::AddEventTrigger(
      trigger, [self](engine::PointerEventData&) { if (self) self->OnPointerUp_CutBack(); },
      engine::EventTriggerType::PointerUp, true);
}

void ItemIconControl::SetCutBackButtonShowHide(bool inShow) {
  // Ends a press on the button as well, since a button hidden under the pointer may not receive
  // its release.
  _IsPointerDown_CutBack = false;
  EngineHelper::SetActivity(CutBackButton.get(), inShow);
}

void ItemIconControl::OnItemClick() {
  const float now = engine::Time::time();
  // LastClickTime starts at minus infinity, so the first click is never a double one. Clicks at
  // 10.0, 10.5 and 11.0 s give one single and two double clicks, because a double click also
  // restarts the window. The first click of a pair has already run _OnClick by then.
  if (OnDoubleClick && now - LastClickTime < DoubleClickTime) {
    LastClickTime = now;
    OnDoubleClick(this);
    return;
  }
  LastClickTime = now;
  // In Mode_Trigger the clicks come from OnPointerUp and ProcessPointerDown, so firing here too
  // would count a tap twice.
  if (_OnClick && _NowMode != Mode::Mode_Trigger) _OnClick(this);
}

void ItemIconControl::SetCutBackRaycast(bool inCatch) {
  engine::Button* cutBack = CutBackButton.get();
  if (!cutBack) return;
  if (engine::Image* image = cutBack->gameObject()->GetComponent<engine::Image>()) image->raycastTarget = inCatch;
}

void ItemIconControl::OnPointerDown(engine::PointerEventData&) {
  OnPointerDown_Icon();
  if (PointDownAction) PointDownAction();
}

void ItemIconControl::OnPointerUp(engine::PointerEventData& eventData) {
  // This is the click of a short tap: held for 0.4 s, the press ends before the first repeat is
  // due at 1 s. A release that ends a drag does not click.
  if (_NowMode == Mode::Mode_Trigger && !eventData.dragging) {
    engine::Log::Info("XXXX" + std::to_string(_PointerDownTime));
    if (_OnClick) _OnClick(this);
  }
  OnPointerUp_Icon();
}

void ItemIconControl::OnPointerDown_Icon() {
  _IsPointerDown_Icon = true;
  _PointerDownTime = 0;
  // The first repeat is due a second after the press, whereas the cut-back button is due at once.
  _NextTriggerTime = TimeHelper::NowTime() + SecondsToTicks(1.0f);
  // The cut-back button takes no raycasts while the icon is held; OnPointerUp_Icon turns them on
  // again.
  SetCutBackRaycast(false);
}

void ItemIconControl::OnPointerUp_Icon() {
  _IsPointerDown_Icon = false;
  _PointerDownTime = 0;
  SetCutBackRaycast(true);
}

void ItemIconControl::OnPointerDown_CutBack() {
  _IsPointerDown_CutBack = true;
  _PointerDownTime = 0;
  // Due immediately, so the next Update fires it. Its release only ends the press and fires
  // nothing.
  _NextTriggerTime = TimeHelper::NowTime();
}

void ItemIconControl::OnPointerUp_CutBack() {
  _IsPointerDown_CutBack = false;
  _PointerDownTime = 0;
}

// The limits belong to the faster step: a press held for exactly 1 s already repeats every 0.5 s.
float ItemIconControl::TriggerInterval(float inHeldSeconds) {
  if (inHeldSeconds < 1.0f) return 1.0f;
  if (inHeldSeconds < 2.0f) return 0.5f;
  if (inHeldSeconds < 3.0f) return 0.1f;
  return 0.02f;
}

void ItemIconControl::ProcessPointerDown() {
  // The flags are set in either mode, but a held press repeats only in Mode_Trigger.
  if (_NowMode != Mode::Mode_Trigger || !(_IsPointerDown_Icon || _IsPointerDown_CutBack)) return;
  _PointerDownTime += engine::Time::unscaledDeltaTime();
  const float interval = TriggerInterval(_PointerDownTime);
  const DateTime now = TimeHelper::NowTime();
  // At most one firing happens per frame, so the 0.02 s step is slower in practice when frames
  // take longer than that.
  if (_NextTriggerTime > now) return;
  // A handler may change the icon; the flags are read before either runs.
  const bool icon = _IsPointerDown_Icon, cutBack = _IsPointerDown_CutBack;
  // A handler may destroy the icon, so the Ref is tested after each call before any member is
  // touched again.
  const engine::Ref<ItemIconControl> self(this);
  if (icon && _OnClick) _OnClick(this);
  if (!self) return;
  if (cutBack && OnCutBackClick) OnCutBackClick(this);
  if (!self) return;
  // Counted from now and not from the time that was due, so a long frame is not followed by a
  // burst of clicks to catch up.
  _NextTriggerTime = now + SecondsToTicks(interval);
}

void ItemIconControl::OnShowItemInfo(ItemIconControl* inIcon) {
  // An icon without an item has no info to open, so the click does nothing.
  if (!inIcon || !inIcon->ItemData()) return;
  ItemControl::ShowItemInfo(*inIcon->ItemData());
}

void ItemIconControl::ShowChangeFragment() {
  if (!_ItemData) return;
  // Played before the kind of item is known, so the effect also runs for an item that is neither
  // pet nor hero and then stays as it is.
  ItemScreens::PlayEffect(MiscSetting::Instance().FX_UI_ItemUP, gameObject());
  const ::ItemStaticData* row = ShownRow();
  if (!row) return;
  std::string fragmentID;
  int32_t fragments = 0;
  if (row->IsPetType()) {
    const PetStaticData* pet = PetStaticData::GetPetStaticData(row->Value);
    if (!pet) return;
    fragmentID = pet->FragmentID;
    fragments = pet->FragmentRoutine;
  } else if (row->IsRoleType()) {
    const CharacterStaticData* hero = CharacterStaticData::GetStaticData(row->Value);
    if (!hero) return;
    fragmentID = hero->FragmentID;
    fragments = hero->FragmentRoutine;
  } else {
    return;
  }
  ::ItemData fragment(::ItemStaticData::GetStaticData(fragmentID));
  // The id is set by hand, as in the grid's SetItems, so it is kept even when the fragment has no
  // row.
  fragment._StaticID = fragmentID;
  fragment.Count = fragments;
  // Goes through the full redraw, so the click returns to the info view and a hero or pet picture
  // still on its way no longer matches the row shown.
  SetItemData(fragment);
}

void ItemIconControl::Start() { AssetBundleControl::ResetFont(gameObject()); }

void ItemIconControl::Update() { ProcessPointerDown(); }
