#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>

struct ActivityStaticData;

// One activity tab of the store hub, on a copy of the hub's tab template: the
// shop's name and icon, its highlight, and the click that opens the shop.
//
// The tab keeps its activity by id and looks the row up when asked, so a
// reload of the activity table never leaves it holding a stale row.
class StoreActivityButtonUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "StoreActivityButtonUI";

  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Image> IconImage;
  engine::Ref<engine::GameObject> OnSelect;
  // No rule of the tabs sets it; the template's state stays.
  engine::Ref<engine::GameObject> Remind;
  // The label becomes the activity's shop name.
  bool IsResetName = true;

  // The bound row; null for none or a row the table no longer has.
  const ::ActivityStaticData* ActivityStaticData() const;
  // Binds the row (null binds none and changes nothing else): its shop name
  // on the label and its store icon, loaded without blocking.
  void SetActivityStaticData(const ::ActivityStaticData* inRow);
  // The tab's button calls the action with the tab's row at each click; a
  // tab without a button but with a toggle calls it at every change, on and
  // off alike. Earlier listeners go.
  void SetOnClick(std::function<void(const ::ActivityStaticData*)> inAction);

 private:
  std::string _ActivityID;
};
BOOST_DESCRIBE_STRUCT(StoreActivityButtonUI, (engine::Behaviour), (NameText, IconImage, OnSelect, Remind, IsResetName))
