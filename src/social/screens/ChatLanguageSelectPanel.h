#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

// The chat's language picker, an object inside the chat panel: all
// languages, then each language whose feature switch is on. OK hands the
// ticked language to the chat panel; Cancel goes back to the language
// ticked when the picker opened, leaving the panel's filter alone.
//
// Main thread only.
class ChatLanguageSelectPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ChatLanguageSelectPanel";
  // Its template path; the chat panel shows the picker it holds instead.
  static constexpr std::string_view Name = "UI/Settings/ChatLanguageSelectPanel";

  engine::Ref<engine::RecyclingScrollList> LanguageScroll;
  Languages _NowLanguages = Languages::COMPLEX;
  Languages _BeforeLanguages = Languages::COMPLEX;
  std::vector<Languages> _LanguageList;

  void DisplayItem(engine::Transform* inItem, int inIndex);
  void OnLanguageClick(Languages inLanguages);
  void OnOK();
  void OnCancel();

 protected:
  void OnEnable() override;
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(ChatLanguageSelectPanel, (engine::Behaviour), (LanguageScroll))
