#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

// Writes a localized text into a text control: the text of Key in the current
// language, or with NotKey one of the three fixed texts (CHT, CHS, EN; any
// other language shows the empty text). Authored on the screen's template.
//
// It writes when it first runs and each time it is enabled; until the first
// language is loaded it keeps trying once per frame, and a language change
// writes it again (ChangeLanguage). A control that cannot be found leaves
// nothing written, and the per-frame step keeps trying.
class UITextLocalization : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UITextLocalization";

  // Where the text goes; unset: the text control on this scene object.
  engine::Ref<engine::Text> TargetText;
  std::string Key;
  // The current text has been written.
  bool IsChanged = false;
  bool NotKey = false;
  std::string CHT;
  std::string CHS;
  std::string EN;

  void ChangeLanguage();
  void Process();

  // The root the localizing components are refreshed under: the main
  // canvas's scene object; null while there is no panel registry.
  static engine::GameObject* PanelRoot();
  // A language change: every active localizing text, then every active
  // localizing image under the panel root writes itself again; nothing
  // while there is no root.
  static void ReapplyAll();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UITextLocalization, (engine::Behaviour), (TargetText, Key, NotKey, CHT, CHS, EN))
