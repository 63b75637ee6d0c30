#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hero/screens/training/AttrItem.h"
#include "items/model/ItemData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/runes/RuneUIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rune info view: a rune's name and level, its experience, main and sub
// attributes with the rows that open at later levels, its fight value
// parts, its set bonuses lit by the runes worn with it, and its lock. The
// rune screen shows two of them; the full-screen item info host one.
//
// onCancel runs when the view closes, once per show. Main thread only.
class RuneInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RuneInfoUI";

  static constexpr engine::Color InactiveSetColor{0.59f, 0.54f, 0.48f, 1.0f};
  static constexpr engine::Color ActiveSetColor{0.0f, 0.62f, 0.0f, 1.0f};

  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> ItemSourceText;
  engine::Ref<engine::Image> ExpBar;
  engine::Ref<engine::Text> ExpBarText;
  engine::Ref<AttrItem> MainAttr;
  std::vector<engine::Ref<AttrItem>> AttrItemList;
  engine::Ref<engine::Text> FightValue;
  engine::Ref<engine::Text> AliveValue;
  engine::Ref<engine::Text> SetEffect_2;
  engine::Ref<engine::Text> SetEffect_4;
  engine::Ref<ItemIconControl> Icon;
  engine::Ref<engine::GameObject> UsingObject;
  // The insert button.
  engine::Ref<engine::GameObject> Button_Mosaic;
  engine::Ref<engine::GameObject> Button_Upgrade;
  engine::Ref<engine::GameObject> Button_Remove;
  engine::Ref<engine::GameObject> Button_Decompose;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> UnLock;
  engine::Ref<engine::Text> TotalCount;

  std::function<void()> onCancel;
  std::function<void()> onSell;
  std::function<void()> onLockStageChange;

  // The rune shown, kept even when null, and the hero it is shown for ("" from
  // the backpack).
  std::optional<ItemData> _RuneItemData;
  std::string _NowRoleGenre;
  // The older copy of the rune it was last compared with.
  std::optional<ItemData> CompareItem;
  RuneUIPanel::eOperationMode Mode = RuneUIPanel::eOperationMode::Normal;

  RuneInfoUI() = default;
  RuneInfoUI(const RuneInfoUI& other)
      : Behaviour(other),
        Title(other.Title),
        ItemSourceText(other.ItemSourceText),
        ExpBar(other.ExpBar),
        ExpBarText(other.ExpBarText),
        MainAttr(other.MainAttr),
        AttrItemList(other.AttrItemList),
        FightValue(other.FightValue),
        AliveValue(other.AliveValue),
        SetEffect_2(other.SetEffect_2),
        SetEffect_4(other.SetEffect_4),
        Icon(other.Icon),
        UsingObject(other.UsingObject),
        Button_Mosaic(other.Button_Mosaic),
        Button_Upgrade(other.Button_Upgrade),
        Button_Remove(other.Button_Remove),
        Button_Decompose(other.Button_Decompose),
        Lock(other.Lock),
        UnLock(other.UnLock),
        TotalCount(other.TotalCount) {}

  // Fills the view for the hero in the screen's mode; with a comparison the
  // values that changed from it carry their difference.
  void SetData(const ItemData* inItem, std::string_view inHeroGenre, RuneUIPanel::eOperationMode inMode,
               const ItemData* inCompare);
  void SetData(const ItemData& inItem, std::string_view inHeroGenre, RuneUIPanel::eOperationMode inMode,
               const ItemData* inCompare) {
    SetData(&inItem, inHeroGenre, inMode, inCompare);
  }
  // Redraws the stored rune in another mode, without a comparison.
  void Refresh(RuneUIPanel::eOperationMode inMode);
  // Hides the insert, upgrade, remove and decompose buttons.
  void HideAllButton();
  // How many items of the shown kind the account owns; hidden for an item
  // that cannot be got.
  void SetTotalCount(int inCount);
  // The lock switch: flips the rune's lock on the server. A failed request
  // leaves the view as it was.
  void OnLockChange();
  // The sell button: after a Yes, sells the bag rune for its price; a locked
  // rune is refused with a message.
  void OnDecompose();
  // The insert button: puts the bag rune into the hero's slot of its part,
  // taking off first the rune worn there; when that take-off is refused
  // nothing is inserted and the server's refusal shows in a box.
  void OnMosaic();
  // The feed button: the rune screen's feeding mode for this rune.
  void OnUpgrade();
  // The remove button: takes the worn rune off its hero and closes; a
  // refused take-off keeps the view open and shows the server's refusal.
  void OnRemove();
  // After an insert: the rune screen redraws, plays its insert sound and
  // closes both its views.
  static void ProcessMosaicResult();
  // The unlocked effect on a changed attribute row, a little after it was
  // drawn; run on the application object, so it ends even when the view
  // closes meanwhile.
  static engine::Task ProcessAddAttrEffect(engine::Ref<engine::GameObject> inRow);
  void ProcessItemNew() {}
  // The close button.
  void OnClose();

 protected:
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(RuneInfoUI, (engine::Behaviour),
                      (Title, ItemSourceText, ExpBar, ExpBarText, MainAttr, AttrItemList, FightValue, AliveValue,
                       SetEffect_2, SetEffect_4, Icon, UsingObject, Button_Mosaic, Button_Upgrade, Button_Remove,
                       Button_Decompose, Lock, UnLock, TotalCount))
