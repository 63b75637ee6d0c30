#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>
#include <vector>

// The picture an image shows in one language. Sprites come from code (the
// resource loader), so a template carries only the language.
struct LanguageSpriteSetting {
  ::Languages Languages = ::Languages::CHT;
  std::shared_ptr<engine::Sprite> Sprite;
};
BOOST_DESCRIBE_STRUCT(LanguageSpriteSetting, (), (Languages))

// Swaps an image's picture by language: the first setting of the current
// language wins; without one the picture stays as authored. Applies itself
// when it first runs and each time it is enabled, and again on a language
// change (ChangeLanguage).
class UIImageLocalization : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UIImageLocalization";

  std::vector<LanguageSpriteSetting> Settings;
  // Unset: the image control on this scene object, found when it first runs.
  engine::Ref<engine::Image> TargetImage;

  void ChangeLanguage();

 protected:
  void OnEnable() override;
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(UIImageLocalization, (engine::Behaviour), (Settings, TargetImage))
