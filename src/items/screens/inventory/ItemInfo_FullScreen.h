#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "items/screens/equipment/EquipmentInfo.h"
#include "items/screens/inventory/ItemInfoProps.h"
#include "items/screens/runes/RuneInfoUI.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

struct ItemData;
struct SkillStaticData;

// The one host of the full-screen item info views, above every panel of the
// top canvas: it makes the equipment, rune or generic view on first need,
// shows exactly one of them and hides itself when that view closes.
//
// One host per scene: made on the first request, kept hidden between uses,
// destroyed with its canvas and made again on the next request. Every show
// replaces the views' callbacks, so a later show never calls an earlier
// caller's. Main thread only.
class ItemInfo_FullScreen : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ItemInfo_FullScreen";
  static constexpr std::string_view Name = "UI/ItemInfo_FullScreen";

  enum class eInitUI { None = 0, Equip = 1, Skill = 2, Item = 3, Rune = 4 };

  using Callback = std::function<void()>;

  static inline engine::Ref<ItemInfo_FullScreen> s_ItemInfo_FullScreen;

  engine::Ref<::EquipmentInfo> EquipInfo;
  engine::Ref<::ItemInfoProps> ItemInfoProps;
  engine::Ref<::RuneInfoUI> RuneInfoUI;
  engine::Ref<::EquipmentInfo> EquipmentInfoPrefab;
  engine::Ref<::ItemInfoProps> ItemInfoPropsPrefab;
  engine::Ref<::RuneInfoUI> RuneInfoUIPrefab;
  engine::Ref<engine::GameObject> Anchor;
  eInitUI _Inited = eInitUI::None;

  ItemInfo_FullScreen() = default;
  // A copy has no views of its own yet.
  ItemInfo_FullScreen(const ItemInfo_FullScreen& other);

  // Each shows nothing for a missing item and leaves the host as it was.
  static void ShowEquipInfo(const ItemData* inItem, const ItemData* inCompare, bool isUpgrade, bool isBackpack,
                            Callback inCloseCallback, Callback inSellCallback);
  static void ShowItemInfo(const ItemData* inItem, Callback inCloseCallback);
  // The compare item counts only when its rune level differs from the shown
  // rune's. With isBackpack the view offers its decompose button.
  static void ShowRuneInfo(const ItemData* inItem, std::string_view inHeroGenre, Callback inCloseCallback,
                           const ItemData* inCompare, bool isBackpack);
  // The host has no skill view: this raises the host and shows nothing new.
  static void ShowSkillInfo(const SkillStaticData* inSkill, Callback inCloseCallback);
  // The host, made and put on the top canvas when there is none; always
  // moved above its siblings. Null without a top canvas or template.
  static ItemInfo_FullScreen* CreateItemInfoUI();

  void EquipInfoInit();
  void ItemInfoInit();
  void RuneInfoInit();
  void SkillInfoInit() { _Inited = eInitUI::Skill; }
  void ShowUI();
  // Hides the host.
  void onDisable();
  void OnSetReview() { onDisable(); }

 private:
  template <class View>
  void ViewInit(eInitUI inKind, engine::Ref<View>& ioView, const engine::Ref<View>& inPrefab);
};
BOOST_DESCRIBE_STRUCT(ItemInfo_FullScreen, (engine::Behaviour),
                      (EquipmentInfoPrefab, ItemInfoPropsPrefab, RuneInfoUIPrefab, Anchor))
