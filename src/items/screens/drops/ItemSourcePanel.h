#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

struct ItemStaticData;

// Where to get a hero or pet fragment: the summon store first when one of
// its summon rows can give it, then the main and side story stages whose
// drops hold it, each once; a tap takes the player there, open or not.
// On the top canvas; the opener shows it through the registry and then
// calls SetData. Main thread only.
class ItemSourcePanel : public UIPanel<ItemSourcePanel> {
 public:
  static constexpr std::string_view kTypeName = "ItemSourcePanel";
  static constexpr std::string_view Name = "UI/Item/ItemSourcePanel";
  static constexpr bool IsPopup = true;
  // The summon rows' store type.
  static constexpr int SummonStoreType = 4;

  engine::Ref<engine::Image> Element;
  engine::Ref<engine::Text> ItemName;
  engine::Ref<engine::GameObject> ActivityOrStore;
  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  // An empty entry is the summon store, any other a stage id.
  std::vector<std::string> _SceneIDList;

  ItemSourcePanel() = default;
  ItemSourcePanel(const ItemSourcePanel& other)
      : UIPanel<ItemSourcePanel>(other),
        Element(other.Element),
        ItemName(other.ItemName),
        ActivityOrStore(other.ActivityOrStore),
        LoopScrollRect(other.LoopScrollRect) {}

  void SetData(const ItemStaticData* inStaticData);
  void DisplayItem(engine::Transform* inTransform, int inIndex);
  void OnClose() { ClosePanel(); }

 private:
  bool _Installed = false;
};
BOOST_DESCRIBE_STRUCT(ItemSourcePanel, (UIPanel<ItemSourcePanel>), (Element, ItemName, ActivityOrStore, LoopScrollRect))

// One source row.
class ItemSourceItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ItemSourceItem";

  engine::Ref<engine::Text> Info;
  engine::Ref<engine::GameObject> Lock;
  engine::Ref<engine::GameObject> StageIcon;
  engine::Ref<engine::GameObject> StoreIcon;
  std::string _SceneID;

  ItemSourceItem() = default;
  ItemSourceItem(const ItemSourceItem& other)
      : Behaviour(other), Info(other.Info), Lock(other.Lock), StageIcon(other.StageIcon), StoreIcon(other.StoreIcon) {}

  // The store for an empty id, else the stage; a stage that is missing or
  // switched off hides the row.
  void SetData(std::string_view inSceneID);
  // Takes the player to the source (the lock is not tested) and hides the
  // source panel.
  void OnGo();
  void OnLockClick();
};
BOOST_DESCRIBE_STRUCT(ItemSourceItem, (engine::Behaviour), (Info, Lock, StageIcon, StoreIcon))
