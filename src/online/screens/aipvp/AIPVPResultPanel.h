#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace AIPVP {

// The end of an AI battle: both names, the outcome, the four duel rows with
// each side's portrait and lose tag, and the challenge's rewards. Its exit
// returns to the lobby. Main thread only.
class AIPVPResultPanel : public UIPanel<AIPVPResultPanel> {
 public:
  static constexpr std::string_view kTypeName = "AIPVPResultPanel";
  static constexpr std::string_view Name = "UI/AIPVP/AIPVPResultPanel";

  engine::Ref<engine::Text> PlayerName;
  engine::Ref<engine::Text> EnemyName;
  engine::Ref<engine::Text> ResultText;
  engine::Ref<engine::Image> PlayerWinTag;
  engine::Ref<engine::Image> EnemyWinTag;
  std::vector<engine::Ref<engine::GameObject>> RoleInfos;
  std::vector<engine::Ref<engine::Image>> PlayerIcons;
  std::vector<engine::Ref<engine::Image>> EnemyIcons;
  std::vector<engine::Ref<engine::Image>> PlayerLoseTags;
  std::vector<engine::Ref<engine::Image>> EnemyLoseTags;
  // Portraits by hero id.
  std::vector<std::shared_ptr<engine::Sprite>> CharacterIconSprites;
  std::shared_ptr<engine::Sprite> NoCharacterSprite;

  static void RegisterTypes();
  // Loads or finds the window; the callback gets it, or none.
  static void ShowPanel(std::function<void(AIPVPResultPanel*)> inCallback);
  void OnExit();

  // The window's rows from the latest script; shown once after creation.
  void Refresh();

 protected:
  void Start() override;

 private:
  std::shared_ptr<engine::Sprite> Portrait(int inHeroID) const;
};

BOOST_DESCRIBE_STRUCT(AIPVPResultPanel, (UIPanel<AIPVPResultPanel>),
                      (PlayerName, EnemyName, ResultText, PlayerWinTag, EnemyWinTag, RoleInfos, PlayerIcons, EnemyIcons,
                       PlayerLoseTags, EnemyLoseTags))

}  // namespace AIPVP
