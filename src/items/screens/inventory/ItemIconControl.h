#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "foundation/ui/IconAsyncControl.h"
#include "foundation/ui/IconStarControl.h"
#include "hero/model/AttributeStaticData.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/IconHoleControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ItemStaticData;
struct RewardItem;

// The square item icon of nearly every screen: the item's picture, the frame
// of its colour, its marks (fragment, lock, new, fitted, exclusive), the
// stack count, the level badge, stars and gem holes, and a tap that opens the
// item's info. Screens and list cells redraw it by giving it an item; giving
// one resets the tap to the info view and lets go of any press.
//
// Pictures arrive through the sprite loader: at once when cached, else in a
// later frame. An answer that comes after the icon moved on to another item
// is dropped, so a recycled cell never shows the picture of the item it
// showed before.
//
// In Mode_Trigger (upgrade materials added or taken back one by one) a
// press repeats like a held key: the icon clicks 1 s into the press, then
// every 0.5 s, 0.1 s and 0.02 s as the press lasts past 1, 2 and 3 s, and
// once more when it is let go without a drag; the small cut-back button
// takes back at once and then at the same pace. The pace follows the held
// time summed from unscaled frame times; the next firing is a game-clock
// instant.
//
// The icon keeps its own copy of the item shown (a shallow one, sharing the
// item's parts). Every sub-object is optional. Main thread only.
class ItemIconControl : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "ItemIconControl";

  enum class Mode : int32_t { Mode_Normal = 0, Mode_Trigger = 1 };
  enum class EmptyItemType : int32_t { Weapon = 0, Clothes = 1, Jewelry_1 = 2, Jewelry_2 = 3, Pet = 4 };

  using Handler = std::function<void(ItemIconControl*)>;
  using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;
  using RowSpriteCallback = std::function<void(const ::ItemStaticData*, std::shared_ptr<engine::Sprite>)>;

  // Seconds within which a second click is a double click.
  static constexpr float DoubleClickTime = 0.7f;

  Mode _NowMode = Mode::Mode_Normal;
  EmptyItemType NowEmptyItemType = EmptyItemType::Weapon;
  engine::Ref<engine::GameObject> IconStarAnchor;
  engine::Ref<engine::GameObject> HoleAnchor;
  engine::Ref<engine::GameObject> IconStarControlPrefab;
  engine::Ref<engine::GameObject> IconHoleControlPrefab;
  engine::Ref<::IconStarControl> IconStarControl;
  engine::Ref<::IconHoleControl> IconHoleControl;
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Button> CutBackButton;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::GameObject> FragmentIcon;
  engine::Ref<engine::Image> RuneIcon;
  engine::Ref<engine::Image> ColorFrame;
  engine::Ref<engine::Text> Count;
  engine::Ref<engine::GameObject> CountObject;
  engine::Ref<engine::Image> ElementImage;
  engine::Ref<engine::GameObject> LevelObject;
  engine::Ref<engine::Image> NewImage;
  engine::Ref<engine::GameObject> LockObject;
  engine::Ref<engine::Animator> FlashAnimator;
  bool IsAlwaysShowCount = false;
  engine::Ref<engine::Image> Remind;
  engine::Ref<engine::Image> Remind_Card;
  engine::Ref<engine::GameObject> Compare;
  engine::Ref<engine::Text> CompareValue;
  engine::Ref<engine::Text> ItemLvText;
  engine::Ref<engine::GameObject> NameObject;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::GameObject> Select;
  engine::Ref<engine::GameObject> Disable;
  engine::Ref<engine::GameObject> Equiping;
  engine::Ref<engine::GameObject> Exclusive;
  std::vector<engine::Ref<engine::GameObject>> BgList;
  std::function<void()> PointDownAction;
  Handler OnCutBackClick;
  Handler OnDoubleClick;
  engine::Ref<engine::EventTrigger> _CutBackEventTrigger;
  float LastClickTime = -std::numeric_limits<float>::infinity();
  bool _IsPointerDown_Icon = false;
  bool _IsPointerDown_CutBack = false;
  float _PointerDownTime = 0;
  DateTime _NextTriggerTime;

  // Static loaders, usable without an icon. Each calls back once, with the
  // sprite or null (a missing row, an empty path or no such picture).
  static void GetItemIcon(const ::ItemStaticData* inRow, SpriteCallback inCallback);
  // Puts the row's picture into the image when it arrives; a missing row,
  // image or sprite, or an image gone by then, changes nothing.
  static void GetItemIcon(const ::ItemStaticData* inRow, engine::Image* inImage);
  // Passes the row back with the sprite, so the caller can tell which
  // request answered.
  static void GetItemIconSprite(const ::ItemStaticData* inRow, RowSpriteCallback inCallback);
  // Any sprite path into an image. With an IconAsyncControl the image waits
  // for this path from now on, and a sprite for a path it no longer waits
  // for is dropped; without one the last sprite to arrive wins. Nothing for a
  // missing image or an empty path; an empty sprite is never put in.
  static void GetIconSrpite(const std::string& inPath, engine::Image* inImage, IconAsyncControl* inAsync);

  // "Icon/Item/UI00_IconBox_01BG_01" .. "_06" for the colours 0..5; "" else.
  static std::string GetIconBackgroundPath(int32_t inColor);
  static void GetIconBackgroundSprites(int32_t inColor, SpriteCallback inCallback);
  static void GetIconBackgroundSprites(int32_t inColor, engine::Image* inImage);
  // The element's icon path; "" for None and anything unknown.
  static std::string GetIconElementSprites(AttributeStaticData::Element inElement);
  static void GetIconElementSprites(AttributeStaticData::Element inElement, engine::Image* inImage,
                                    IconAsyncControl* inAsync);
  static void GetIconElementSprites(AttributeStaticData::Element inElement,
                                    std::function<void(AttributeStaticData::Element, std::shared_ptr<engine::Sprite>)>
                                        inCallback);
  // "Icon/Icon_Menu/UI21_Equip_T01" .. "T05"; "" for anything else.
  static std::string GetEmptyIconPath(EmptyItemType inType);
  static void GetEmptyIconSprites(EmptyItemType inType, SpriteCallback inCallback);
  static void GetEmptyIconSprites(EmptyItemType inType, engine::Image* inImage);

  // The item shown, or null.
  const ::ItemData* ItemData() const { return _ItemData ? &*_ItemData : nullptr; }
  // Shows the item (null: none) and redraws the whole icon.
  void SetItemData(const ::ItemData* inItemData);
  void SetItemData(const ::ItemData& inItemData) { SetItemData(&inItemData); }

  // A reward entry: a fresh item of its row with the entry's own picture,
  // name and count. An entry whose id has no row leaves the icon as it is.
  void SetRewardItemIcon(const RewardItem& inRewardItem);
  void ShowLevel();
  // The item's count as a plain decimal, whatever it is.
  void RefreshCount();
  void ShowHideItemCount(bool inShow);
  // The lock mark follows the item's IsLock; screens pass it as the
  // callback of a lock change.
  void OnLockStageChange();
  bool IsDisable() const;
  void SetIsDisable(bool inDisable);
  void SetShowBg(bool inShow);

  const Handler& OnClick() const { return _OnClick; }
  // The button is enabled exactly while a handler is set.
  void SetOnClick(Handler inHandler);

  // An empty equipment slot of that kind: its picture (put in as it comes,
  // even empty), no frame, no reminders; the item and the handlers stay.
  void SetEmptyType(EmptyItemType inType);
  // Needs the cut-back button: without one nothing changes.
  void SetMode(Mode inMode);
  void SetCutBackButtonShowHide(bool inShow);

  // The button's action (wired in the template).
  void OnItemClick();
  void OnCutBackItemClick() {}
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerDown_Icon();
  void OnPointerUp_Icon();
  void OnPointerDown_CutBack();
  void OnPointerUp_CutBack();
  // The default click: the info view of the icon's item.
  static void OnShowItemInfo(ItemIconControl* inIcon);
  // Turns a hero or pet shown into the fragments it gives instead, with the
  // item-up effect.
  void ShowChangeFragment();

  // The repeat interval for a press held that long.
  static float TriggerInterval(float inHeldSeconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  // The row of the item shown, or null.
  const ::ItemStaticData* ShownRow() const;
  void Redraw();
  void ShowStars(const ::ItemStaticData& inRow);
  void ShowHoles(const ::ItemStaticData& inRow);
  void ShowElement(const ::ItemStaticData& inRow);
  // Creates a strip from its template under the anchor, once.
  template <class Strip>
  Strip* EnsureStrip(engine::Ref<Strip>& ioStrip, const engine::Ref<engine::GameObject>& inAnchor,
                     const engine::Ref<engine::GameObject>& inPrefab);
  void ProcessPointerDown();
  void SetCutBackRaycast(bool inCatch);

  std::optional<::ItemData> _ItemData;
  Handler _OnClick;
  // A reward entry's own picture: the path asked for since the last redraw,
  // and whether it has come.
  std::string _OwnPicturePath;
  bool _OwnPictureShown = false;
};
BOOST_DESCRIBE_ENUM(ItemIconControl::Mode, Mode_Normal, Mode_Trigger)
BOOST_DESCRIBE_ENUM(ItemIconControl::EmptyItemType, Weapon, Clothes, Jewelry_1, Jewelry_2, Pet)
BOOST_DESCRIBE_STRUCT(ItemIconControl, (engine::Behaviour),
                      (IconStarAnchor, HoleAnchor, IconStarControlPrefab, IconHoleControlPrefab, IconStarControl,
                       IconHoleControl, Button, CutBackButton, Icon, FragmentIcon, RuneIcon, ColorFrame, Count,
                       CountObject, ElementImage, LevelObject, NewImage, LockObject, FlashAnimator, IsAlwaysShowCount,
                       Remind, Remind_Card, Compare, CompareValue, ItemLvText, NameObject, Name, Select, Disable,
                       Equiping, Exclusive, BgList))
