#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "foundation/ui/UIPanel.h"
#include "store/model/NewStoreDropInfo.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

// The drop-rate list of a drop: one row per rate group, on the main canvas.
// Main thread only.
class DropListPanel : public UIPanel<DropListPanel> {
 public:
  static constexpr std::string_view kTypeName = "DropListPanel";
  static constexpr std::string_view Name = "UI/Store/New/DropListPanel";

  engine::Ref<engine::RecyclingScrollList> DropListScroll;
  // Run when the panel is disabled; set by the opener.
  std::function<void()> onDisable;
  std::vector<NewStoreDropInfo> DropInfoList;

  DropListPanel() = default;
  DropListPanel(const DropListPanel& other) : UIPanel<DropListPanel>(other), DropListScroll(other.DropListScroll) {}

  // Shows the panel, or only fetches it, and hands it over.
  static void ShowPanel(std::function<void(DropListPanel*)> inCallback);
  static void GetPanel(std::function<void(DropListPanel*)> inCallback);

  // The rate groups of the first drop id of the "-" list; an id without a
  // drop manager row leaves the rows shown as they were.
  void SetData(std::string_view inDropID);
  void OnClose() { ClosePanel(); }

 protected:
  void OnDisable() override;

 private:
  bool _Installed = false;
};
BOOST_DESCRIBE_STRUCT(DropListPanel, (UIPanel<DropListPanel>), (DropListScroll))
