#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

// The catalogue of dialogue effects that are not templates of their own; an
// effect is found by its template's object name.
class ShowEffectList : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ShowEffectList";
  std::vector<engine::Ref<engine::GameObject>> EffectList;
};
BOOST_DESCRIBE_STRUCT(ShowEffectList, (engine::Behaviour), (EffectList))
