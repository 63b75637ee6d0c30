#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>

// The tutorial overlay on the dialog canvas. Its focus mask and steps come
// with the tutorial; the back key only needs to know the overlay's object.
class TeachingUIPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TeachingUIPanel";

  // The loaded overlay; null when none.
  static TeachingUIPanel* Instance();

  // The pet's speech bubble, which the pet viewer shows and hides.
  engine::Ref<engine::GameObject> PetDilaog;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
BOOST_DESCRIBE_STRUCT(TeachingUIPanel, (engine::Behaviour), (PetDilaog))
