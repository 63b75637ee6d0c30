#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

// A scroll view that keeps cells only for the part of a long list in view
// and hands them over again as the list scrolls: the screen says how many
// cells the list has (totalCount) and draws cell i when asked
// (ItemDisplayAction with the cell's transform and i).
//
// Cells are copies of prefabSource (an object of the list's template, kept
// hidden, or another template), placed one after another under content
// along the scrolling axis (down for a vertical list, right for a
// horizontal one: a list that scrolls only horizontally), one cell size plus
// spacing apart. The view holds the cells that fit into its rectangle plus
// one; a list without sizes holds every cell. Cells that leave the view go
// hidden into a pool, and every cell shown again is drawn again.
//
// RefillCells draws the view from a given cell at once; RefreshCells draws
// the cells in view again where they are. A drag that moves the content
// brings the cells now in view. Main thread only.
class LoopScrollRect : public engine::ScrollRect {
 public:
  static constexpr std::string_view kTypeName = "LoopScrollRect";

  engine::Ref<engine::GameObject> prefabSource;
  float spacing = 0;
  int totalCount = 0;
  std::function<void(engine::Transform*, int)> ItemDisplayAction;

  // Shows the list from cell inOffset (clamped to the list) at the start of
  // the view.
  void RefillCells(int inOffset = 0);
  // Draws the cells in view again.
  void RefreshCells();
  // Hides every cell.
  void ClearCells();

  // The cells in view, in index order, and the index of the first.
  const std::vector<engine::Ref<engine::RectTransform>>& Cells() const { return _Cells; }
  int FirstIndex() const { return _Cells.empty() ? -1 : _First; }

 protected:
  void Awake() override;

 private:
  bool IsVertical() const { return vertical || !horizontal; }
  // Cell size plus spacing along the axis; 0 when the template has no size.
  float Pitch() const;
  // How many cells the view holds.
  int Capacity() const;
  // The first cell the content's current position brings into view.
  int FirstInView() const;
  void ShowFrom(int inFirst);
  engine::RectTransform* TakeCell();
  void OnScrolled();

  std::vector<engine::Ref<engine::RectTransform>> _Cells;
  std::vector<engine::Ref<engine::RectTransform>> _Pool;
  int _First = 0;
  // The content's position along the axis with cell 0 at the start of the
  // view.
  float _ContentStart = 0;
  bool _HasStart = false;
  bool _Listening = false;
};
BOOST_DESCRIBE_STRUCT(LoopScrollRect, (engine::ScrollRect), (prefabSource, spacing, totalCount))
