#pragma once

#include "battle/model/SceneData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>
#include <vector>

struct ItemStaticData;

// One stage row of the stage-only source list, with the stars earned there.
class GetSourceItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "GetSourceItem";

  std::vector<engine::Ref<engine::GameObject>> Stars;
  engine::Ref<engine::Text> SceneName;
  std::optional<SceneData> _SceneData;

  GetSourceItem() = default;
  GetSourceItem(const GetSourceItem& other) : Behaviour(other), Stars(other.Stars), SceneName(other.SceneName) {}

  void SetData(const SceneData& inSceneData);
  void GoToStage();
};
BOOST_DESCRIBE_STRUCT(GetSourceItem, (engine::Behaviour), (Stars, SceneName))

// The stages whose drops hold an item, in catalogue order, each with the
// stars the player earned there. Main thread only.
class GetSourceUI : public UIPanel<GetSourceUI> {
 public:
  static constexpr std::string_view kTypeName = "GetSourceUI";
  static constexpr std::string_view UIName = "UI/Item/NewEquip/GetSourceUI";
  static constexpr std::string_view Name = UIName;

  engine::Ref<engine::GameObject> ItemAnchor;
  engine::Ref<GetSourceItem> GetSourceItemPrefab;
  std::vector<engine::Ref<GetSourceItem>> _Items;
  const ItemStaticData* _ItemStaticData = nullptr;

  GetSourceUI() = default;
  GetSourceUI(const GetSourceUI& other)
      : UIPanel<GetSourceUI>(other), ItemAnchor(other.ItemAnchor), GetSourceItemPrefab(other.GetSourceItemPrefab) {}

  void SetData(const ItemStaticData* inItemStaticData);
  void Init();
  // Destroys every child of the object, last first.
  static void RemoveAllChild(engine::GameObject* inParent);
  // The tool bar's Back.
  void OnClose();

  // The chapter list at the stage and, once it is open, the stage's list.
  static void OpenStageList(std::string_view inSceneID);
};
BOOST_DESCRIBE_STRUCT(GetSourceUI, (UIPanel<GetSourceUI>), (ItemAnchor, GetSourceItemPrefab))
