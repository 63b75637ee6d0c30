#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The popup that shows what the server has just granted (quests, mail,
// sign-in, events, sweeps, purchases, battle rewards): a title and the items
// revealed one after another with a short effect, on top of everything on
// the top canvas. It closes with OK or the back key, and runs its caller's
// callback then, exactly once.
//
// Every ShowPanel makes a popup of its own, so several can stand at once;
// each closes by itself. Layouts: fewer than 5 items the normal one, up to
// 18 the big one, more the scrolling one. The reveal waits ShowSpeed
// seconds of game time between items; a click on the panel lets the rest
// follow at once, and while the game is paused everything shows at once.
// OK can only be pressed once all are shown, unless the game is paused.
//
// Main thread only.
class ExtraRewardUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ExtraRewardUIControl";
  static constexpr std::string_view Name = "UI/Stage/ExtraRewardUIControl_";
  // The layouts' upper bounds.
  static constexpr std::size_t NormalLimit = 5;
  static constexpr std::size_t BigLimit = 18;

  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Text> TitleBigText;
  engine::Ref<engine::Text> TitleScrollText;
  engine::Ref<engine::GameObject> NormalObject;
  engine::Ref<engine::GameObject> BigObject;
  engine::Ref<engine::GameObject> ScrollObject;
  engine::Ref<engine::Transform> ItemParent;
  engine::Ref<engine::Transform> ItemParent_Big;
  engine::Ref<engine::Transform> ItemParent_Scroll;
  engine::Ref<ItemIconControl> ItemPrefab;
  engine::Ref<engine::Button> OkButton;
  std::vector<engine::Ref<ItemIconControl>> ItemList;
  std::vector<engine::Ref<ItemIconControl>> CacheList;
  std::function<void()> CloseCallback;
  float ShowSpeed = 0.3f;
  float _ShowSpeed = 0.3f;
  engine::Ref<engine::Image> Box;
  engine::Ref<engine::Image> Box_open;
  engine::Ref<engine::Image> Box_close;

  ExtraRewardUIControl() = default;
  // A copy starts with no icons and no callback of its own.
  ExtraRewardUIControl(const ExtraRewardUIControl& other);

  // Shows the granted items. An empty list (after leaving out items the item
  // table does not know, logged) shows nothing and runs the callback at
  // once; so does a template that does not load or a scene without a
  // canvas, logged, so the caller's flow goes on. The caller's items are
  // never changed: merging works on copies.
  static void ShowPanel(const std::string& inTitleName, const std::vector<ItemData>& inItemList,
                        std::function<void()> inCallback, bool isMergeShow = false);
  // A popup is up on the top canvas.
  static bool IsShow();
  // Closes the topmost popup, as its OK button does.
  static void HidePanel();

  // Stackable entries of one table id summed into the first of them;
  // pieces that do not stack stay apart.
  static std::vector<ItemData> MergeItems(const std::vector<ItemData>& inItems);
  // Money first, the best colour first; then the others, the lowest colour
  // first and by table id as text.
  static std::vector<ItemData> DisplayOrder(std::vector<ItemData> inItems);

  void Show(const std::string& inTitleName, const std::vector<ItemData>& inItemList, std::function<void()> inCallback,
            bool isMergeShow);
  // Runs the callback once, then hides and destroys the popup.
  void OnClose();
  void OnPanelClick();
  void OnShowItemInfo(ItemIconControl* inIcon);
  void SetBoxImage(std::shared_ptr<engine::Sprite> inBox, std::shared_ptr<engine::Sprite> inBoxOpen,
                   std::shared_ptr<engine::Sprite> inBoxClose);

  bool IsRevealing() const { return _Revealing; }

 private:
  engine::Task CoShow(std::vector<ItemData> inItems);
  ItemIconControl* TakeIcon(std::size_t inCount);
  void SetOkInteractable(bool inInteractable);

  bool _Closed = false;
  bool _Revealing = false;
};
BOOST_DESCRIBE_STRUCT(ExtraRewardUIControl, (engine::Behaviour),
                      (TitleText, TitleBigText, TitleScrollText, NormalObject, BigObject, ScrollObject, ItemParent,
                       ItemParent_Big, ItemParent_Scroll, ItemPrefab, OkButton, ShowSpeed, Box, Box_open, Box_close))
