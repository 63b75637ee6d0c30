#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <string_view>
#include <vector>

// A horizontal list in a scroll view that brings the cell nearest its
// centre into the middle: the centred cell is the largest, its neighbours
// shrink step by step, and cells farther than ShowCount / 2 steps vanish
// (zero scale). Each cell carries its own canvas, whose sorting order puts
// the centred cell on top. Cells are copies of one template, named
// "<template>(i)", kept in a cache and reused oldest first when the list is
// refilled.
//
// The screen sets totalCount and the two callbacks and calls RefillCells;
// ProcessCenter with Set true jumps to a cell. Nothing runs per frame before
// the first drag. Afterwards the sizes and the centred-cell callback follow
// the cell nearest the component's own position; once the content has come
// to rest (moving less than one unit in a frame) it eases toward centring
// that cell.
//
// Main thread only.
class CenterScrollRect : public engine::Behaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler,
                         public engine::IPointerExitHandler {
 public:
  static constexpr std::string_view kTypeName = "CenterScrollRect";

  engine::Ref<engine::GameObject> ObjectPrefab;
  // Unset: the template's rectangle.
  engine::Ref<engine::RectTransform> ObjectPrefabRect;
  engine::Vector3 Center;
  engine::Ref<engine::ScrollRect> ScrollRect;
  // Its cell width plus its horizontal spacing is the pitch of the cells.
  engine::Ref<engine::GridLayoutGroup> ListLayout;
  float MoveCenterSpeed = 10;
  std::vector<engine::Ref<engine::GameObject>> LeftEmptyList;
  std::vector<engine::Ref<engine::GameObject>> RightEmptyList;
  std::vector<engine::Ref<engine::RectTransform>> ObjectList;
  std::vector<engine::Ref<engine::RectTransform>> CacheList;
  std::map<int, engine::Ref<engine::Canvas>> CanvasMap;
  float CenterSize = 1;
  float SizeInterval = 0.1f;
  float SizeSpeed = 15;
  int ShowCount = 5;
  int totalCount = 0;
  // Fills cell i.
  std::function<void(engine::Transform*, int)> ItemDisplayAction;
  // Told when another cell becomes the centred one.
  std::function<void(engine::Transform*, int)> ChangeTargetAction;
  bool IsInit = false;
  bool IsDrag = false;
  bool IsMove = false;
  float theLastScrollRectX = 0;
  int _NowTargetIndex = -1;

  // Rebuilds totalCount cells (cached ones first) and centres cell
  // inStartIndex at once.
  void RefillCells(int inStartIndex);
  // Makes the cell the target: with Set, and a cell that exists, the
  // content jumps to centre it; otherwise it moves one frame's blend step.
  // The content stays where the finger or its gliding has it.
  void ProcessCenter(int inTargetIndex, bool Set);
  // Scales and orders the cells around the target, at once with Set.
  void ProcessSize(int inTargetIndex, bool Set);
  // The cell nearest the component's own position (the lower index of two
  // as near); -1 for no cells.
  int GetTargetIndex() const;
  // A hidden cell from the cache, oldest first, or null.
  engine::RectTransform* GetCache();

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

 protected:
  void Update() override;

 private:
  engine::RectTransform* Content() const;

  bool missingCanvasLogged_ = false;
};
BOOST_DESCRIBE_STRUCT(CenterScrollRect, (engine::Behaviour),
                      (ObjectPrefab, ObjectPrefabRect, Center, ScrollRect, ListLayout, MoveCenterSpeed, LeftEmptyList,
                       RightEmptyList, CenterSize, SizeInterval, SizeSpeed, ShowCount, totalCount))
