#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "foundation/ui/UIPanel.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class LanguageSelectItem;

// The settings screen's interface-language picker. It offers the languages
// the server has switched on for the account, in the switch list's order,
// ticks the one chosen and, on OK, applies it and sends the player back to
// the login scene, which signs in again in the new language. OK does this
// also when the choice did not change; Cancel stores nothing.
//
// Main thread only.
class LanguageSelectPanel : public UIPanel<LanguageSelectPanel> {
 public:
  static constexpr std::string_view kTypeName = "LanguageSelectPanel";
  static constexpr std::string_view Name = "UI/Settings/LanguageSelectPanel";

  // Its cells carry LanguageSelectItem.
  engine::Ref<engine::RecyclingScrollList> ScrollList;
  Languages _NowLanguages = Languages::ENG;
  std::vector<Languages> _LanguageList;

  static void ShowSettingPanel();

  void OnOK();
  void OnCancel();
  void DisplayItem(LanguageSelectItem& inItem, int inIndex);
  void OnLanguageClick(Languages inLanguages);

  // The rows shown, in list order.
  std::vector<LanguageSelectItem*> ShownRows() const;

 protected:
  void OnEnable() override;
};
BOOST_DESCRIBE_STRUCT(LanguageSelectPanel, (UIPanel<LanguageSelectPanel>), (ScrollList))
