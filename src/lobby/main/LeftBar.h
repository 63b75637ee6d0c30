#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/ui/SelectObj.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A vertical tab bar for the left edge of a screen: a scrollable column of
// named entries of which one is highlighted. The owning screen hands it the
// entry names with a click handler each; the bar builds the entries from
// its templates, selects the default one (running its handler) and keeps
// exactly one highlighted as the player taps.
//
// Every reference comes from the panel template. The scroll bar is a slider
// whose value runs from 0 (bottom) to 1 (top), as the column's scroll bar
// reports it. Entries live until the next Show or until the bar goes with its
// panel. Main thread only.
class LeftBar : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LeftBar";
  // Layout units per entry, by which Show shifts the column.
  static constexpr int kEntryHeight = 100;

  using Handler = std::function<void(SelectObj*)>;
  // Entry names with their handlers, in display order.
  using ShowList = std::vector<std::pair<std::string, Handler>>;

  // Hidden under the column's content; new entries are placed beside it.
  engine::Ref<SelectObj> ObjPrefab;
  // The second style, for the names of the hide list; ObjPrefab without it.
  engine::Ref<SelectObj> HidePrefab;
  engine::Ref<engine::Slider> Scrollbar;
  engine::Ref<engine::GameObject> UpArrow;
  engine::Ref<engine::GameObject> DownArrow;
  engine::Ref<engine::RectTransform> ListParent;
  // The live entries in display order.
  std::vector<engine::Ref<SelectObj>> ObjectList;

  // Rebuilds the column. The default entry is clicked while it is built, so
  // its handler runs before the entries after it exist; a default name that
  // is not in the list selects nothing.
  void Show(const ShowList& inShowList, std::string_view inDefaultSelectName,
            const std::vector<std::string>& inHideList);
  SelectObj* InstantiateObj(const std::string& inName, bool IsHide, Handler inCallback);
  // Adopts the entries already under the bar instead of building them; the
  // highlights stay as they are.
  void ResetObjectList();
  // Highlights inObj alone.
  void OnObjClick(SelectObj* inObj);

 protected:
  void Update() override;

 private:
  void AddSelectHandler(SelectObj& inObj);
};
BOOST_DESCRIBE_STRUCT(LeftBar, (engine::Behaviour),
                      (ObjPrefab, HidePrefab, Scrollbar, UpArrow, DownArrow, ListParent))
