#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// A long list shown through a few cells. The screen says how many rows
// there are (totalCount) and how a cell shows a row (fillCell); the list
// keeps at most visibleCount cells, copies of one template made the first
// time they are needed, and hands them from row to row as the view moves.
// A cell therefore shows many rows in its life, and whatever the filler
// leaves in it stays until the next fill.
//
// The view shows visibleCount rows from a first row on. RefillCells asks for
// a first row; the view keeps itself full, so near the end it starts earlier
// (a list shorter than the view always shows every row). There is no
// scrolling motion headless: moving the view is a refill from another row.
//
// The cells are children of content, laid out from the template's own
// position one cellStep apart. Cells beyond the rows are hidden, not
// destroyed. Main thread only.
class RecyclingScrollList : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RecyclingScrollList";

  // The row template, inactive itself; typically a child of content.
  Ref<GameObject> cellTemplate;
  // The cells' parent; the list's own object when unset.
  Ref<GameObject> content;
  int visibleCount = 6;
  // From one cell to the next, in the content's coordinates.
  Vector2 cellStep{0, -100};

  int totalCount = 0;
  // Called for each shown cell with the row it now shows, after it is active.
  std::function<void(Transform* cell, int index)> fillCell;
  // Called once for each new cell, before it first shows a row: where a
  // screen wires the cell's own controls.
  std::function<void(Transform* cell)> cellCreated;

  // Shows the rows from inStartIndex on (kept within the rows) and fills
  // every shown cell.
  void RefillCells(int inStartIndex = 0);
  // Fills the shown cells again with the rows they show.
  void RefreshCells();

  // The first row the view shows, and the one last asked for.
  int firstIndex() const { return first_; }
  int requestedIndex() const { return requested_; }
  // Whether the view reached the last row when it was last filled (true
  // before the first fill and for an empty list). Setting totalCount alone
  // does not move the view, so a list that grew since reads as it stood:
  // a screen that follows new rows asks this after setting the new count.
  bool IsAtEnd() const { return atEnd_; }
  // The shown cells in row order.
  std::vector<Transform*> ShownCells() const;
  // The row a shown cell shows; -1 for anything else.
  int IndexOf(const Transform* inCell) const;

 private:
  Transform* Parent();
  void Place(GameObject& cell, int slot) const;

  std::vector<Ref<GameObject>> cells_;
  int first_ = 0;
  int requested_ = 0;
  int shown_ = 0;
  bool atEnd_ = true;
};
BOOST_DESCRIBE_STRUCT(RecyclingScrollList, (Behaviour), (cellTemplate, content, visibleCount, cellStep))

}  // namespace engine
