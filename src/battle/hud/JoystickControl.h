#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

// The HUD's on-screen movement stick. A finger on its area shows it and puts
// the knob under the finger, held within `radius` of the centre; in the smart
// mode of the user settings the base follows a finger past the rim. On
// release the stick hides, the base jumps back to its resting place and the
// knob glides back to the centre.
//
// The knob's anchored position inside the stick's own rectangle (pivot at its
// centre) is the stick's state; Coordinates reads it in the unit disc. The
// base (`parent`) holds the stick and gives the plane touches are put on.
// The template owns every object named here. Main thread only.
class JoystickControl : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler {
 public:
  static constexpr std::string_view kTypeName = "JoystickControl";
  static constexpr float kShownAlpha = 1.0f;
  static constexpr float kHiddenAlpha = 0.5f;

  engine::Vector2 InitParentPosition;
  engine::Ref<engine::RectTransform> parent;
  engine::Ref<engine::RectTransform> handle;
  engine::Vector2 autoReturnSpeed{4, 4};
  float radius = 40;
  engine::Vector2 HandlerArea{600, 450};
  std::vector<engine::Ref<engine::GameObject>> ShowHideList;
  std::vector<engine::Ref<engine::Image>> AlphaList;
  // Each raised with Coordinates at that moment.
  engine::UIEvent<engine::Vector2> OnStartJoystickMovement;
  engine::UIEvent<engine::Vector2> OnJoystickMovement;
  engine::UIEvent<engine::Vector2> OnEndJoystickMovement;
  bool _IsShow = false;
  bool _IsReturnHandle = false;

  // Zero while the stick's object is inactive; otherwise the knob's offset
  // over `radius`, of length 1 on and beyond the rim.
  engine::Vector2 Coordinates() const;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  void Show();
  void Hide();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  // Puts the knob under the pointer, within the rim (moving the base by the
  // overshoot in smart mode), and returns its offset.
  engine::Vector2 OffsetHandle(const engine::PointerEventData& eventData);
  void Raise(engine::UIEvent<engine::Vector2>& inEvent);
  engine::RectTransform* Handle() const;
};
BOOST_DESCRIBE_STRUCT(JoystickControl, (engine::Behaviour),
                      (parent, handle, autoReturnSpeed, radius, HandlerArea, ShowHideList, AlphaList,
                       OnStartJoystickMovement, OnJoystickMovement, OnEndJoystickMovement))
