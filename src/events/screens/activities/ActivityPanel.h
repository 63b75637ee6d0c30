#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/CenterScrollRect.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ActivityUIControl;
struct ActivityStaticData;

namespace engine {
class Button;
class Transform;
}

// The list of the running timed modes, solo or online: a snap-to-centre row
// of activity tiles in the order the rotations give, each opening its mode's
// window. The two lists are two windows made from one template. A list
// opened before the rotations have arrived shows no tiles; it fills when it
// is opened again. The lobby reopens it after a battle.
//
// Main thread only.
class ActivityPanel : public UIPanel<ActivityPanel> {
 public:
  static constexpr std::string_view kTypeName = "ActivityPanel";
  static constexpr std::string_view Name = "UI/Activity/ActivityPanel";

  engine::Ref<engine::GameObject> ActivityText;
  engine::Ref<engine::GameObject> NetText;
  engine::Ref<::CenterScrollRect> CenterScrollRect;
  std::vector<const ::ActivityStaticData*> AllActivitys;
  bool IsNetActivity = false;

  // The registry's name of the solo (false) or online list.
  static std::string PanelName(bool isNet);
  static void ShowPanel(bool isNet, std::function<void()> inCallback = {});

  void RefreshData();
  // A pressed tile: the list centres on it unless the tile is locked.
  void OnSelected(ActivityUIControl* inTile);

  static void RegisterTypes();

 protected:
  void Awake() override;

 private:
  void OnShowItem(engine::Transform* inCell, int inIndex);
  void OnChangeTarget(engine::Transform* inCell, int inIndex);
  void Refill(int inStartIndex);
  void WireSelect(engine::Transform* inCell);
  bool isSetUp_ = false;
  // The cells' buttons already reporting their presses: cells are reused.
  std::vector<engine::Ref<engine::Button>> selectWired_;
};
BOOST_DESCRIBE_STRUCT(ActivityPanel, (UIPanel<ActivityPanel>), (ActivityText, NetText, CenterScrollRect))
