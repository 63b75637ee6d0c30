#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "store/model/CustomStoreProduct.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

// An offer pop-up: one offer group's name, slogan and background above its
// offer cells. Pop-ups go on the top canvas without being registered, so
// several can be open at once; each lives until the player closes it.
// Main thread only.
class CustomStoreADUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CustomStoreADUIControl";
  static constexpr std::string_view Name = "UI/Store/New/CustomStoreADUIControl";

  // The template, kept after its first load for every later pop-up.
  static inline engine::Ref<engine::GameObject> _CustomStoreADUIControlPrefab;

  engine::Ref<engine::RecyclingScrollList> LoopScrollRect;
  engine::Ref<engine::Text> GroupName;
  engine::Ref<engine::Text> GroupSlogan;
  engine::Ref<engine::RawImage> BG;

  // One pop-up per offer group of the offers, each told to the server
  // ("NewStoreHandler.ShowProductAD"); nothing while the tutorial panel is
  // up, with the custom store switched off, or without store data.
  static void ShowPanel(const std::vector<std::string>& inStoreIDs);
  // The same pop-ups with no gate and no report.
  static void ShowLimitPanel(const std::vector<std::string>& inStoreIDs);

  const std::vector<CustomStoreProduct>& ProductList() const { return _ProductList; }
  void SetData(const CustomStoreGroup& inGroup, const std::vector<CustomStoreProduct>& inProducts);
  void DisplayItem(engine::Transform* inCell, int inIndex);
  engine::Task LoadImage(CustomStoreGroup inGroup);
  void OnClose();

 private:
  // Groups the offers and opens their pop-ups, reporting them when asked.
  static void Open(const std::vector<std::string>& inStoreIDs, bool inReport);

  std::vector<CustomStoreProduct> _ProductList;
};
BOOST_DESCRIBE_STRUCT(CustomStoreADUIControl, (engine::Behaviour), (LoopScrollRect, GroupName, GroupSlogan, BG))
