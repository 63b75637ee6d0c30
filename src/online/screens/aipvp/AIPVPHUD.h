#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

namespace AIPVP {

class AIPVPControl;

// The AI battle's head-up screen: the round, both fighters' names,
// portraits and HP, the duels each side has won, and the speed toggle;
// dragging on it turns the replay camera. Filled by the director.
// Main thread only.
class AIPVPHUD : public UIPanel<AIPVPHUD>,
                 public engine::IDragHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "AIPVPHUD";
  static constexpr std::string_view Name = "UI/AIPVP/AIPVPHUD";
  // The replay's time scale, and the fast one.
  static constexpr float NormalSpeed = 1.3f;
  static constexpr float AddSpeed = 2.0f;

  // Set by the director; it outlives the screen.
  AIPVP::AIPVPControl* AIPVPControl = nullptr;
  // Portraits by the hero's place among the player's owned heroes.
  std::vector<std::shared_ptr<engine::Sprite>> CharacterSprite;
  engine::Ref<engine::Text> Round;
  engine::Ref<engine::Image> PlayerIcon;
  engine::Ref<engine::Image> EnemyIcon;
  engine::Ref<engine::Text> PlayerName;
  engine::Ref<engine::Text> EnemyName;
  engine::Ref<engine::Slider> PlayerHP;
  engine::Ref<engine::Slider> EnemyHP;
  std::vector<engine::Ref<engine::GameObject>> PlayerWinItems;
  std::vector<engine::Ref<engine::GameObject>> EnemyWinItems;
  engine::Ref<engine::Toggle> Speed;

  static void RegisterTypes();

  // Both sides' account names.
  void InitNames();
  void RefreshData();
  // On: 1.3 becomes 2.0; off: 2.0 becomes 1.3; any other scale stays.
  void OnSpeedToggle(bool isOn);
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
};

BOOST_DESCRIBE_STRUCT(AIPVPHUD, (UIPanel<AIPVPHUD>),
                      (Round, PlayerIcon, EnemyIcon, PlayerName, EnemyName, PlayerHP, EnemyHP,
                       PlayerWinItems, EnemyWinItems, Speed))

}  // namespace AIPVP
